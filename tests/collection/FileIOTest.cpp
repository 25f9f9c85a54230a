/*
 * Checks the file layer against a scratch folder. readWholeFile must return every byte that
 * writeFileSafely wrote, both with its usual split size and with a split size of 1 that forces the
 * two-half path. It must throw FileError for a folder or a missing file. writeFileSafely must give
 * a new file owner-only permissions and keep an existing file's mode. It must either write through
 * a symbolic link or replace it, depending on the SaveTarget. No descriptor it opens may lack
 * close-on-exec while a write is under way.
 */
#include "collection/FileIO.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>

namespace {

TEST(ReadWholeFile, BringsBackEveryByteOfFilesOfEverySize) {
    ScratchFolder folder("fileio");
    // Sizes at and around the page the buffer is rounded to, beyond a huge page, and at and around
    // the size from which a file is read in two halves; each read in order and in two halves.
    for (std::size_t size :
         {std::size_t{0}, std::size_t{1}, std::size_t{2}, std::size_t{4095}, std::size_t{4096}, std::size_t{4097},
          std::size_t{8192}, (std::size_t{3} << 20) + 5, kReadInTwoFrom - 1, kReadInTwoFrom, kReadInTwoFrom + 4097}) {
        // The fill mixes the index, its 4096-byte page and the file size. A page returned twice or
        // in the wrong place, or bytes from another file, therefore do not compare equal.
        std::string bytes(size, '\0');
        for (std::size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<char>(i * 7 + i / 4096 + size);
        const std::string path = (folder.path() / ("f" + std::to_string(size))).string();
        writeFileSafely(path, {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
        // A split size of 1 sends every size, even 0 and 1, through the two-half read, so both
        // read paths are compared against the same bytes.
        for (std::size_t readInTwoFrom : {kReadInTwoFrom, std::size_t{1}}) {
            const FileBytes read = readWholeFile(path, readInTwoFrom);
            ASSERT_EQ(read.size(), size) << readInTwoFrom;
            EXPECT_TRUE(std::string_view(reinterpret_cast<const char*>(read.data()), read.size()) == bytes)
                << size << " read in two from " << readInTwoFrom;
        }
    }
}

TEST(ReadWholeFile, AFolderOrAMissingFileIsAFileError) {
    ScratchFolder folder("fileio");
    // The first path names the folder itself; the second names a file that was never created.
    EXPECT_THROW(readWholeFile(folder.path().string()), FileError);
    EXPECT_THROW(readWholeFile((folder.path() / "missing.goto").string()), FileError);
}

TEST(WriteFileSafely, ANewFileIsItsOwnersAloneAndAnExistingOneKeepsItsMode) {
    ScratchFolder folder("fileio");
    const std::uint8_t bytes[] = {1, 2, 3};
    const std::string created = (folder.path() / "new.goto").string();
    writeFileSafely(created, bytes);
    EXPECT_EQ(std::filesystem::status(created).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    const std::string shared = (folder.path() / "shared.goto").string();
    writeFileSafely(shared, bytes);
    const auto groupReadable = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                               std::filesystem::perms::group_read | std::filesystem::perms::others_read;
    // Widening the mode after the first write sets up an existing file whose mode the second write
    // must keep, rather than reset to owner-only.
    std::filesystem::permissions(shared, groupReadable);
    writeFileSafely(shared, bytes);
    EXPECT_EQ(std::filesystem::status(shared).permissions(), groupReadable);
}

TEST(WriteFileSafely, APrivateFileReplacesALinkInItsPlaceAndIsItsOwnersAlone) {
    ScratchFolder folder("fileio");
    namespace fs = std::filesystem;
    const std::string other = (folder.path() / "someone else's.txt").string();
    const std::uint8_t theirs[] = {'t'};
    writeFileSafely(other, theirs);
    fs::permissions(other, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    struct Case {
        SaveTarget target;
        bool linkKept;
    };
    // Collection writes through the link into the file it points to. PrivateFile puts a fresh
    // owner-only file in the link's place and leaves the target's single byte untouched.
    for (const Case& c : {Case{SaveTarget::Collection, true}, Case{SaveTarget::PrivateFile, false}}) {
        const std::string planted = (folder.path() / "planted.goto").string();
        // Clears whatever the previous case left at this name; on the first pass nothing is there
        // and remove just returns false.
        fs::remove(planted);
        fs::create_symlink(other, planted);
        const std::uint8_t bytes[] = {1, 2, 3};
        writeFileSafely(planted, bytes, c.target);
        EXPECT_EQ(fs::is_symlink(planted), c.linkKept);
        EXPECT_EQ(fs::file_size(other), c.linkKept ? 3u : 1u) << "written through the link";
        if (!c.linkKept) {
            EXPECT_EQ(fs::status(planted).permissions(), fs::perms::owner_read | fs::perms::owner_write);
        }
        // Puts the link's target back to its single byte, so the next case can tell whether it was
        // written through.
        writeFileSafely(other, theirs);
    }
}

// A program launched while a save runs on another thread inherits none of its descriptors. The save
// is stopped inside its write (the file size limit raises SIGXFSZ there), and every descriptor open
// at that moment that was not open before must be closed on exec.
int descriptorsOpenBefore[1024];
int inheritedDescriptors = 0;
// Runs inside the write that passes the size limit and only queries descriptor flags with fcntl.
// It counts each descriptor from 3 up that is open, lacks FD_CLOEXEC and was not open when the
// test began.
void onFileTooLarge(int) {
    for (int fd = 3; fd < 1024; ++fd) {
        const int flags = ::fcntl(fd, F_GETFD);
        if (flags >= 0 && !(flags & FD_CLOEXEC) && !descriptorsOpenBefore[fd])
            ++inheritedDescriptors;
    }
}

TEST(WriteFileSafely, NoDescriptorOfASaveIsInheritedByAProgramLaunchedMeanwhile) {
    ScratchFolder folder("fileio");
    // Records the descriptors that were already open, so only those opened by the save itself are
    // counted.
    for (int fd = 3; fd < 1024; ++fd)
        descriptorsOpenBefore[fd] = ::fcntl(fd, F_GETFD) >= 0;
    struct sigaction action {
    }, previous{};
    action.sa_handler = onFileTooLarge;
    ::sigaction(SIGXFSZ, &action, &previous);
    rlimit limit{}, limited{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limited = limit;
    // With a 10-byte limit the 100-byte write passes it and raises SIGXFSZ while the save's
    // descriptors are open. The write then fails, and writeFileSafely throws FileError.
    limited.rlim_cur = 10;
    ::setrlimit(RLIMIT_FSIZE, &limited);
    const std::vector<std::uint8_t> bytes(100, 7);
    EXPECT_THROW(writeFileSafely((folder.path() / "links.goto").string(), bytes), FileError);
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::sigaction(SIGXFSZ, &previous, nullptr);
    // The handler's count; zero means every descriptor the save had open when the signal arrived
    // carried close-on-exec.
    EXPECT_EQ(inheritedDescriptors, 0);
}

} // namespace

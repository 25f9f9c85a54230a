/*
 * Makes a private, self-consistent copy of an SQLite database and its write-ahead log. The
 * constructor creates a new folder under the temporary directory with mkdtemp. It then copies the
 * database and, if present, its "-wal" file. The copies are repeated while either source's size or
 * modification time changed during copying, up to kAttempts rounds. copyFile tries the kernel's
 * copy_file_range and falls back to read and write. The destructor deletes the folder and its
 * contents.
 */
#include "DatabaseCopy.h"

#include "exchange/BookmarkTree.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// At most five rounds are made. After the fifth, the copy is kept even if the sources changed
// during it.
constexpr int kAttempts = 5;

// What tells a file that changed from one that did not: its size and the time of its last change.
struct FileState {
    bool exists = false;
    off_t size = 0;
    timespec changed{};

    bool operator==(const FileState& o) const {
        return exists == o.exists && size == o.size && changed.tv_sec == o.changed.tv_sec &&
               changed.tv_nsec == o.changed.tv_nsec;
    }
};

FileState stateOf(const std::string& path) {
    // A file that cannot be stat-ed counts as absent, so two failed checks compare equal.
    struct stat s {};
    if (::stat(path.c_str(), &s) != 0)
        return {};
    return {true, s.st_size, s.st_mtim};
}

// Both descriptors are closed on exec (std::filesystem::copy_file's are not): a program launched
// while an import runs must not inherit them.
void copyFile(const std::string& from, const std::string& to) {
    // fail reads errno at the moment it runs, so callers restore errno after any close that could
    // change it.
    auto fail = [] {
        throw ExchangeError(std::string("it cannot be copied to be read (") + std::strerror(errno) + ")");
    };
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        fail();
    // O_NOFOLLOW refuses a symbolic link in place of the target. 0600 leaves the copy readable by
    // the user alone.
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (out < 0) {
        const int error = errno;
        ::close(in);
        errno = error;
        fail();
    }
    ssize_t copied = 0;
    // Null offsets use and advance each descriptor's own position, 16 MiB at a time, until 0 at
    // the end or -1 on error.
    while ((copied = ::copy_file_range(in, nullptr, out, nullptr, 1 << 24, 0)) > 0) {
    }
    // Only these errors mean the kernel copy is unsupported. Any other error skips the fallback
    // and is reported.
    if (copied < 0 && (errno == EXDEV || errno == ENOSYS || errno == EOPNOTSUPP || errno == EINVAL)) {
        // A file system the kernel cannot copy between: byte by byte, from where it stopped.
        std::vector<char> buffer(1 << 20);
        // write may take fewer bytes than asked, so the loop keeps writing until the whole chunk
        // is written or a write fails.
        auto writeAll = [out](const char* bytes, ssize_t size) {
            for (ssize_t n = 0; size > 0; bytes += n, size -= n)
                if ((n = ::write(out, bytes, static_cast<std::size_t>(size))) < 0)
                    return false;
            return true;
        };
        while ((copied = ::read(in, buffer.data(), buffer.size())) > 0)
            if (!writeAll(buffer.data(), copied)) {
                copied = -1;
                break;
            }
    }
    // errno is saved before the two closes, which may overwrite it.
    const int error = errno;
    ::close(in);
    ::close(out);
    if (copied < 0) {
        errno = error;
        fail();
    }
}

} // namespace

DatabaseCopy::DatabaseCopy(const std::string& path) {
    std::error_code ec;
    const fs::path temporary = fs::temp_directory_path(ec);
    // When no temporary directory can be determined, "/tmp" is used.
    std::string pattern = ((ec ? fs::path("/tmp") : temporary) / "wendelmoor-places-XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!::mkdtemp(name.data())) // made for the user alone (0700)
        throw ExchangeError(std::string("no private folder can be made to read it in (") + std::strerror(errno) + ")");
    folder_ = name.data();
    path_ = folder_ + "/places.sqlite";
    const std::string log = path + "-wal";
    for (int attempt = 1;; ++attempt) {
        const FileState database = stateOf(path), before = stateOf(log);
        copyFile(path, path_);
        if (before.exists)
            copyFile(log, path_ + "-wal");
        else
            fs::remove(path_ + "-wal", ec);
        // The copy is kept only when neither the database nor the log changed between the state
        // taken before copying and the one taken after it.
        if ((stateOf(path) == database && stateOf(log) == before) || attempt == kAttempts)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

DatabaseCopy::~DatabaseCopy() {
    std::error_code ec;
    // Removal errors are swallowed through ec, so destruction never throws.
    fs::remove_all(folder_, ec);
}

/*
 * Checks the backups Documents makes when a save overwrites a collection file. It covers when the
 * first backup of a run is taken and how later ones are spaced an hour apart on the steady clock.
 * It also checks that a symbolic link planted at a backup's path is replaced rather than written
 * through, and that makeBackup keeps only the newest thirty backups of each collection. The
 * fixture pins both clocks Documents reads through setBackupClock, so backup names, which carry
 * the wall time, can be compared exactly.
 */
#include "collection/Backups.h"
#include "collection/Documents.h"
#include "collection/NodeStream.h"
#include "support/ScratchProgramFolder.h"
#include "support/TestOutlines.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;
using ::testing::ElementsAre;

namespace {

// Reads the file at path as a collection and returns the outline's shape, so a test can check what
// a file holds by its item names.
std::vector<std::string> namesIn(const std::string& path) {
    Outline outline;
    readOutline(outline, readWholeFile(path));
    return shape(outline);
}

// Backups are compared by their last path component only, without the folder they sit in.
std::string fileName(const std::string& path) { return fs::path(path).filename().string(); }

// Documents over a program folder whose clock the test sets: 2026-03-04 05:06:07 local time.
struct BackupsFixture : ::testing::Test {
    ScratchProgramFolder scratch{"backups"};
    Outline outline;
    Documents documents{outline, scratch.programFolder()};
    // wall feeds the time that backup names are made from, running feeds the steady clock that
    // decides when the next backup is due; tests move them by hand, together where both matter.
    std::time_t wall = 0;
    std::chrono::steady_clock::time_point running{};

    BackupsFixture() {
        std::tm local{};
        local.tm_year = 126;
        local.tm_mon = 2;
        local.tm_mday = 4;
        local.tm_hour = 5;
        local.tm_min = 6;
        local.tm_sec = 7;
        // A tm_isdst of -1 lets mktime decide whether daylight saving applies, so the result is
        // the intended local time in either season.
        local.tm_isdst = -1;
        wall = std::mktime(&local);
        // Both clocks capture this, so every later change to wall and running is seen by the next
        // save.
        documents.setBackupClock({[this] { return wall; }, [this] { return running; }});
    }
    std::string path(const std::string& name) const { return (scratch.path() / name).string(); }
    std::vector<std::string> backupNames() const {
        std::vector<std::string> names;
        // listBackups gives the newest backup first, which the expected name lists below rely on.
        for (const Backup& b : listBackups(path("links.goto")))
            names.push_back(fileName(b.path));
        return names;
    }
};

TEST_F(BackupsFixture, TheFirstSaveOfARunOverAnExistingFileKeepsItAsItWasThenOneAnHour) {
    documents.LoadTree(path("links.goto"));
    addNamed(outline, nullptr, "first");
    documents.Save(); // a new file: nothing to back up
    EXPECT_THAT(backupNames(), ElementsAre());

    // This save overwrites a file that now exists, so the file as the first save left it is kept
    // as a backup named after the wall time.
    addNamed(outline, nullptr, "second");
    documents.Save();
    ASSERT_THAT(backupNames(), ElementsAre("links 2026-03-04 05.06.07.goto"));
    const std::string backup = listBackups(path("links.goto")).front().path;
    EXPECT_THAT(namesIn(backup), ElementsAre("first"));
    // A backup is readable and writable by its owner only.
    EXPECT_EQ(fs::status(backup).permissions(), fs::perms::owner_read | fs::perms::owner_write);

    // Fifty-nine minutes after the first backup is too soon for another. One more minute reaches
    // the hour, and by the time SaveTree returns a second, newer backup is listed first.
    running += std::chrono::minutes(59);
    wall += 59 * 60;
    documents.Save();
    EXPECT_EQ(backupNames().size(), 1u);
    running += std::chrono::minutes(1);
    wall += 60;
    documents.saveInBackground();
    documents.SaveTree(path("links.goto")); // waits for the automatic save first
    EXPECT_THAT(backupNames(), ElementsAre("links 2026-03-04 06.06.07.goto", "links 2026-03-04 05.06.07.goto"));
}

TEST_F(BackupsFixture, ABackupNeverWritesThroughALinkPlantedInItsPlace) {
    documents.LoadTree(path("links.goto"));
    addNamed(outline, nullptr, "first");
    documents.Save();
    const std::string elsewhere = path("elsewhere.txt");
    writeFileSafely(elsewhere, std::vector<std::uint8_t>{'x'});
    fs::permissions(elsewhere, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    fs::create_directories(path("Backups"));
    // A link to a file outside the backup folder now sits exactly where the next save, at the same
    // wall time, puts its backup.
    fs::create_symlink(elsewhere, backupPathFor(path("links.goto"), wall));
    documents.Save();
    const std::string backup = backupPathFor(path("links.goto"), wall);
    // The save put a real file where the link was, and the link's target still holds its single
    // byte.
    EXPECT_FALSE(fs::is_symlink(backup));
    EXPECT_THAT(namesIn(backup), ElementsAre("first"));
    EXPECT_EQ(fs::status(backup).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(fs::file_size(elsewhere), 1u);
}

TEST_F(BackupsFixture, TheNewestThirtyOfEachCollectionAreKept) {
    documents.LoadTree(path("links.goto"));
    documents.Save();
    documents.SaveTree(path("other.goto"));
    // Thirty-five backups, one second apart, are made, and then one of another collection. Only
    // the newest thirty of links.goto remain, so the five oldest go, and the other collection's
    // backup neither counts against them nor is dropped.
    for (int i = 0; i < 35; ++i) {
        wall += 1;
        makeBackup(path("links.goto"), wall);
    }
    makeBackup(path("other.goto"), wall);
    const std::vector<std::string> kept = backupNames();
    ASSERT_EQ(kept.size(), 30u);
    EXPECT_EQ(kept.front(), "links 2026-03-04 05.06.42.goto");
    EXPECT_EQ(kept.back(), "links 2026-03-04 05.06.13.goto");
    EXPECT_EQ(listBackups(path("other.goto")).size(), 1u);
}

} // namespace

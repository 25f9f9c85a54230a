/*
 * Checks how Firefox places databases become a BookmarkTree. readFirefoxPlaces reads from a path,
 * readFirefoxPlacesBytes reads from memory, and readBookmarkFile tells the format by content. Each
 * test builds a profile with FirefoxPlacesFixture in a scratch folder, then compares treeLines
 * output or ExchangeError messages. The cases cover the order of the fixed folders, tags and
 * descriptions, dropped queries and separators, and a database locked by another connection. They
 * also cover rows still only in the write-ahead log, and files that are not a places database.
 */
#include "exchange/FirefoxPlaces.h"
#include "exchange/BookmarkFile.h"
#include "exchange/BookmarkText.h"
#include "exchange/FirefoxPlacesFixture.h"
#include "support/ScratchFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Each test gets its own scratch folder, and path names places.sqlite inside it.
struct FirefoxPlaces : ::testing::Test {
    ScratchFolder scratch{"places"};
    std::string path = (scratch.path() / "places.sqlite").string();

    void writeProfile() {
        using F = FirefoxPlacesFixture;
        // The fixture commits when it goes out of scope at the end of this function, so the rows
        // are in the file before any reader opens it.
        F places(path);
        places.bookmark(F::Menu, "In the menu", "https://menu.example/");
        places.separator(F::Menu);
        const auto work = places.folder(F::Toolbar, "Work");
        places.describe(work, "Things for work");
        const auto tracker = places.bookmark(work, "Tracker", "https://tracker.example/");
        places.describe(tracker, "Where the bugs are");
        places.annotate(tracker, "other/annotation", "not a description");
        const auto deeper = places.folder(work, "Deeper");
        places.bookmarkWithoutTitle(deeper, "https://untitled.example/");
        // A place: address is a query, which the reader is expected to leave out.
        places.bookmark(F::Toolbar, "Most Visited", "place:sort=8&maxResults=10");
        places.bookmark(F::Toolbar, "Läsning", "https://read.example/");
        places.bookmark(F::Unfiled, "Bookmarklet", "javascript:alert(1)");
        // Six tags make six tag folders. The expected line lists them in the order they were made.
        for (const char* tag : {"one", "two", "three", "four", "five", "six"})
            places.tag("https://tracker.example/", tag);
    }
};

} // namespace

// Descriptions come from the annotations older versions kept; other annotations are not descriptions.
TEST_F(FirefoxPlaces, TheFixedFoldersComeInTheBrowsersOrderWithTagsDescriptionsAndWithoutQueriesOrSeparators) {
    writeProfile();
    // The order is toolbar, then menu, then unfiled as Other Bookmarks. The empty mobile folder,
    // the tags folder, the separator and the query do not appear.
    EXPECT_THAT(
        treeLines(readFirefoxPlaces(path)),
        ElementsAre("+ Bookmarks Toolbar", "  + Work {Things for work}",
                    "    - Tracker <https://tracker.example/> [one,two,three,four,five,six] {Where the bugs are}",
                    "    + Deeper", "      - <https://untitled.example/>", "  - Läsning <https://read.example/>",
                    "+ Bookmarks Menu", "  - In the menu <https://menu.example/>", "+ Other Bookmarks",
                    "  - Bookmarklet <javascript:alert(1)>"));
}

// Newer versions of Firefox keep no annotations at all.
TEST_F(FirefoxPlaces, ADatabaseWithoutAnnotationsIsReadWithoutDescriptions) {
    writeProfile();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // Both annotation tables are dropped after writing, so the reader must cope with their
    // absence, not just with empty tables.
    ASSERT_EQ(
        sqlite3_exec(db, "DROP TABLE moz_items_annos; DROP TABLE moz_anno_attributes;", nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);
    const std::vector<std::string> lines = treeLines(readFirefoxPlaces(path));
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[1], "  + Work");
    EXPECT_EQ(lines[2], "    - Tracker <https://tracker.example/> [one,two,three,four,five,six]");
}

TEST_F(FirefoxPlaces, TheDatabaseIsRecognisedByContentAndReadFromMemoryAlike) {
    writeProfile();
    // The copy has a different name and extension, so only its content can reveal the format.
    const std::string renamed = (scratch.path() / "backup.dat").string();
    std::filesystem::copy_file(path, renamed);
    const BookmarkFileContent content = readBookmarkFile(renamed);
    EXPECT_EQ(content.format, BookmarkFormat::FirefoxPlaces);
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The same bytes read from memory must give the same tree as the copy read from its path.
    EXPECT_EQ(treeLines(readFirefoxPlacesBytes(bytes)), treeLines(content.tree));
}

TEST_F(FirefoxPlaces, ADatabaseHeldOpenForWritingByTheBrowserIsStillRead) {
    writeProfile();
    sqlite3* browser = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &browser), SQLITE_OK);
    // Another connection holds an exclusive lock inside an open transaction. The read must still
    // return 10 items: the three roots shown, Work, Tracker, Deeper, the untitled link, Läsning,
    // In the menu and Bookmarklet.
    ASSERT_EQ(sqlite3_exec(browser, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    EXPECT_EQ(readFirefoxPlaces(path).items.size(), 10u);
    sqlite3_exec(browser, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(browser);
}

TEST_F(FirefoxPlaces, FilesThatAreNoPlacesDatabaseAreRefusedNamingTheFile) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    std::string truncatedDatabase;
    {
        writeProfile();
        std::ifstream in(path, std::ios::binary);
        truncatedDatabase.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // Only the first 4196 bytes of a real database are kept, so the file starts as SQLite but
        // the rest is missing.
        truncatedDatabase.resize(4096 + 100);
    }
    std::string encrypted = "SQLite format 3";
    encrypted += '\0';
    // The 16-byte SQLite header is followed by filler up to 4096 bytes, so the file starts like a
    // database but holds none.
    encrypted += std::string(4080, '\x5a');
    const Case cases[] = {
        {"other database", "", "it is not a Firefox bookmarks database"},
        {"encrypted", encrypted, "it is not a database, or it is encrypted"},
        {"truncated", truncatedDatabase, "the database is damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = (scratch.path() / (std::string(c.name) + ".sqlite")).string();
        // Empty bytes mark the case that needs a real SQLite database holding an unrelated table.
        if (c.bytes.empty()) {
            sqlite3* db = nullptr;
            sqlite3_open(file.c_str(), &db);
            sqlite3_exec(db, "CREATE TABLE notes (text TEXT); INSERT INTO notes VALUES ('x');", nullptr, nullptr,
                         nullptr);
            sqlite3_close(db);
        } else {
            std::ofstream(file, std::ios::binary) << c.bytes;
        }
        try {
            readBookmarkFile(file);
            ADD_FAILURE() << "read";
        } catch (const ExchangeError& e) {
            EXPECT_THAT(e.what(), HasSubstr("The bookmarks file \"" + file + "\" cannot be read: "));
            EXPECT_THAT(e.what(), HasSubstr(c.reason));
        }
    }
}

// A running Firefox keeps its newest writes in places.sqlite-wal and holds the database locked; one
// killed (or shut down uncleanly) leaves them there. Either way the import sees them, and Firefox's
// files are only read.
TEST_F(FirefoxPlaces, TheNewestWritesInTheBrowsersLogComeInAndItsFilesStayAsTheyWere) {
    // EXCLUSIVE locking keeps the connection's lock. Turning off automatic checkpoints keeps the
    // committed rows in places.sqlite-wal rather than the main file. The rows add a toolbar
    // bookmark at position 99 after the existing children, a tag folder "fresh" under Tags, and
    // that folder's untitled entry for the same place.
    constexpr const char* kNewest =
        "PRAGMA locking_mode=EXCLUSIVE; PRAGMA wal_autocheckpoint=0; BEGIN;"
        "INSERT INTO moz_places (id, url, guid, last_visit_date) VALUES (100, 'https://new.example/', 'pnew', "
        "1700000000000000);"
        "INSERT INTO moz_bookmarks (id, type, fk, parent, position, title, guid) VALUES (100, 1, 100, 3, 99, "
        "'Added while running', 'bnew');"
        "INSERT INTO moz_bookmarks (id, type, parent, position, title, guid) VALUES (101, 2, 4, 99, 'fresh', 'tnew');"
        "INSERT INTO moz_bookmarks (id, type, fk, parent, position, guid) VALUES (102, 1, 100, 101, 0, 'tbnew');"
        "COMMIT;";
    auto bytesOf = [](const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    // TMPDIR points at an empty scratch folder, so the reader's private copy lands there and its
    // removal can be checked. The old value is restored after the loop.
    const std::string temporary = (scratch.path() / "tmp").string();
    std::filesystem::create_directory(temporary);
    const char* savedTmp = std::getenv("TMPDIR");
    const std::string saved = savedTmp ? savedTmp : "";
    setenv("TMPDIR", temporary.c_str(), 1);
    for (const bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "killed" : "running");
        // Each round starts with no files, so the log and shared-memory file of the previous round
        // do not carry over.
        for (const char* suffix : {"", "-wal", "-shm"})
            std::filesystem::remove(path + suffix);
        writeProfile();
        sqlite3* browser = nullptr;
        if (killed) {
            // The browser's process ends without closing the database.
            const pid_t child = fork();
            if (child == 0) {
                sqlite3_open(path.c_str(), &browser);
                _exit(sqlite3_exec(browser, kNewest, nullptr, nullptr, nullptr) == SQLITE_OK ? 0 : 1);
            }
            int status = 0;
            waitpid(child, &status, 0);
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        } else {
            ASSERT_EQ(sqlite3_open(path.c_str(), &browser), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(browser, kNewest, nullptr, nullptr, nullptr), SQLITE_OK);
        }
        ASSERT_GT(std::filesystem::file_size(path + "-wal"), 0u) << "the newest rows are in the log";
        // Copies taken before reading, to compare with the files afterwards.
        const std::string database = bytesOf(path), log = bytesOf(path + "-wal");

        const BookmarkTree tree = readFirefoxPlaces(path);
        const std::vector<std::string> lines = treeLines(tree);
        ASSERT_GE(lines.size(), 7u);
        // The toolbar's five earlier lines come first, so the new bookmark at position 99 is the
        // seventh line, carrying the tag found only in the log.
        EXPECT_EQ(lines[6], "  - Added while running <https://new.example/> [fresh]");
        // last_visit_date is in microseconds: 1700000000000000 / 1000000 gives 1700000000 seconds.
        EXPECT_EQ(tree.items[6].visited, 1700000000);
        EXPECT_EQ(bytesOf(path), database);
        EXPECT_EQ(bytesOf(path + "-wal"), log);
        EXPECT_TRUE(std::filesystem::is_empty(temporary)) << "the private copy is removed";
        // In the killed round the parent never opened a connection, so browser is still null.
        if (browser)
            sqlite3_close(browser);
    }
    if (savedTmp)
        setenv("TMPDIR", saved.c_str(), 1);
    else
        unsetenv("TMPDIR");
}

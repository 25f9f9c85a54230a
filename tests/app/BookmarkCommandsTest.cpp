// The import and export commands once chosen, with recording dialogs and background work that can
// be cancelled, on files the tests write.
#include "app/BookmarkCommands.h"
#include "app/BookmarkOptions.h"

#include "collection/FileIO.h"
#include "collection/ItemType.h"
#include "collection/NodeStream.h"
#include "fakes/RecordingBackgroundWork.h"
#include "fakes/RecordingDialogs.h"
#include "fakes/StoppedClock.h"
#include "support/ScratchFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using ::testing::AllOf;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

namespace {

// One folder holding three links: one whose address matches the collection's item apart from case
// and trailing slash, one new, and one javascript: link that the import leaves out.
constexpr const char* kBookmarksHtml =
    "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<DL><p>\n<DT><H3>Reading</H3>\n<DL><p>\n"
    "<DT><A HREF=\"https://known.example/\">Known</A>\n<DT><A HREF=\"https://new.example/\">New</A>\n"
    "<DT><A HREF=\"javascript:go()\">Go</A>\n</DL><p>\n</DL><p>\n";

// Each test starts with a scratch folder, an outline holding one URL item, and recording fakes for
// dialogs and background work so that their messages and captions can be checked.
struct BookmarkCommands : ::testing::Test {
    ScratchFolder scratch{"bookmark-commands"};
    Outline tree;
    RecordingDialogs dialogs;
    RecordingBackgroundWork work;
    StoppedClock clock;

    // Writes the bytes unchanged (binary mode) and returns the full path for the command under
    // test.
    std::string file(const std::string& name, const std::string& bytes) const {
        const std::string path = (scratch.path() / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // Two spaces per level, so an item at level 2 prints with four leading spaces.
    std::vector<std::string> names() const {
        std::vector<std::string> lines;
        tree.forEach([&](const Node* n) {
            lines.push_back(std::string(static_cast<std::size_t>(tree.level(n)) * 2, ' ') +
                            std::string(std::string_view(n->data.Name)));
        });
        return lines;
    }
    void SetUp() override {
        Node* known = tree.addChild(nullptr);
        known->data.ItemType = ItemType::Url;
        known->data.Name = "Mine";
        known->data.URL = "https://KNOWN.example";
    }
};

} // namespace

TEST_F(BookmarkCommands, AnImportAddsOneFocusedGroupAndSaysWhatCameIn) {
    const std::string path = file("bookmarks.html", kBookmarksHtml);
    // The last argument goes straight into the new group's name.
    Node* group = importBookmarks(tree, {path, "", true}, work, dialogs, clock, "2026-12-10");
    EXPECT_EQ(tree.focused(), group);
    // Only the new link lands in the group; the known link and the bookmarklet are counted in the
    // message instead.
    EXPECT_THAT(names(), ElementsAre("Mine", "Bookmarks file bookmarks.html 2026-12-10", "  Reading", "    New"));
    EXPECT_THAT(dialogs.messages, ElementsAre("message: Imported 1 bookmark in 1 folder; 1 already in the collection, "
                                              "1 bookmarklet left out."));
    // Read beside the window, compared with the collection in slices, then made into the group: each step
    // under the same caption.
    EXPECT_THAT(work.captions, AllOf(SizeIs(3), Each("Importing bookmarks from " + path + "…")));
}

TEST_F(BookmarkCommands, ACancelledImportLeavesTheCollectionAsItWas) {
    const std::string path = file("bookmarks.html", kBookmarksHtml);
    // The written bytes serve as a snapshot that proves the outline did not change.
    const Bytes before = writeOutline(tree);
    work.cancelNext = true;
    EXPECT_EQ(importBookmarks(tree, {path, "Firefox (default)", false}, work, dialogs, clock, "2026-12-10"), nullptr);
    EXPECT_EQ(writeOutline(tree), before);
    EXPECT_THAT(dialogs.messages, IsEmpty());
}

TEST_F(BookmarkCommands, EachBadSourceShowsAnErrorNamingTheFileAndAddsNothing) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    // Three sources: JSON cut off inside an array, a file with a database header followed by
    // filler, and HTML that is no bookmark list; each must give its own reason.
    const Case cases[] = {
        {"Bookmarks", R"({"roots": {"bookmark_bar": {"children": [)", "it is damaged or cut short"},
        {"places.sqlite", std::string("SQLite format 3\0", 16) + std::string(2000, 'x'),
         "it is not a database, or it is encrypted"},
        {"page.html", "<html><body><h1>Hello</h1></body></html>", "it is not a bookmark file"},
    };
    const Bytes before = writeOutline(tree);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared on each case so that the single-message check holds for each source alone.
        dialogs.messages.clear();
        const std::string path = file(c.name, c.bytes);
        EXPECT_EQ(importBookmarks(tree, {path, "", true}, work, dialogs, clock, "2026-12-10"), nullptr);
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_THAT(dialogs.messages[0], HasSubstr("error: The bookmarks file \"" + path + "\" cannot be read: "));
        EXPECT_THAT(dialogs.messages[0], HasSubstr(c.reason));
        EXPECT_EQ(writeOutline(tree), before);
    }
}

TEST_F(BookmarkCommands, AnExportWritesTheFileAndACancelledOneLeavesTheOldFile) {
    const std::string path = file("out.html", "old bytes");
    // The first export is cancelled, so the old contents must survive; only their first 9 bytes
    // are compared.
    work.cancelNext = true;
    EXPECT_FALSE(exportBookmarks(tree, {path, false}, work, dialogs));
    EXPECT_EQ(std::string(std::string_view(reinterpret_cast<const char*>(readWholeFile(path).data()), 9)), "old bytes");
    EXPECT_TRUE(exportBookmarks(tree, {path, false}, work, dialogs));
    // The single URL item counts as one bookmark, and there are no folders.
    EXPECT_THAT(dialogs.messages, ElementsAre("message: Exported 1 bookmark in 0 folders."));
    const FileBytes written = readWholeFile(path);
    EXPECT_THAT(std::string(reinterpret_cast<const char*>(written.data()), written.size()),
                HasSubstr("<DT><A HREF=\"https://KNOWN.example\">Mine</A>"));
    // A path inside a folder that does not exist must fail and show an error.
    EXPECT_FALSE(exportBookmarks(tree, {(scratch.path() / "missing/out.html").string(), false}, work, dialogs));
    EXPECT_THAT(dialogs.messages.back(), HasSubstr("error: "));
}

TEST_F(BookmarkCommands, TheCommandLineExportsTheSavedCollectionAndReportsErrors) {
    const std::string folder = scratch.path().string() + "/";
    // The command line reads the collection saved in the folder, not the outline in memory.
    writeFileSafely(folder + "links.goto", writeOutline(tree));
    const std::string out = folder + "exported.html";
    const std::string html = file("bookmarks.html", kBookmarksHtml);
    struct Case {
        std::vector<std::string> args;
        std::optional<int> status;
        const char* error;
    };
    // Status 0 is a finished export, 2 a usage error, 1 a failed file; nullopt means the program
    // goes on to start, as with an import or with no options at all.
    const Case cases[] = {
        {{"--export", out}, 0, ""},
        {{"--export=" + out}, 0, ""},
        {{"--export"}, 2, "wendelmoor: --export needs a file name.\n"},
        {{"--import", html}, std::nullopt, ""},
        {{"--import", folder + "missing.html"}, 1, "does not exist"},
        {{"--export", folder + "no/such/folder.html"}, 1, "folder.html"},
        {{}, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        // The first argument stands for the program name; const_cast is needed because
        // bookmarkOptions takes char pointers.
        std::vector<char*> argv{const_cast<char*>("wendelmoor")};
        for (const std::string& a : c.args)
            argv.push_back(const_cast<char*>(a.c_str()));
        std::ostringstream errors;
        BookmarkOptions options = bookmarkOptions(static_cast<int>(argv.size()), argv.data());
        EXPECT_EQ(runBookmarkOptions(options, folder, errors), c.status) << ::testing::PrintToString(c.args);
        // An import result is kept only for two arguments starting with --import that left no
        // status.
        EXPECT_EQ(options.imported.has_value(), c.args.size() == 2 && c.args[0] == "--import" && !c.status);
        // An empty expected error is a substring of any output, so those cases check nothing here.
        EXPECT_THAT(errors.str(), HasSubstr(c.error));
    }
    // Both successful export cases wrote the same file, which must exist at the end.
    EXPECT_TRUE(fs::exists(out));
}

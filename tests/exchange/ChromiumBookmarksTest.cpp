/*
 * Checks that readChromiumBookmarks turns a Chromium bookmarks JSON file into a BookmarkTree,
 * shown through treeLines, and refuses damaged or foreign input with an ExchangeError whose
 * message gives the reason. The sample file mixes the parts the reader has to keep with those it
 * has to drop.
 */
#include "exchange/ChromiumBookmarks.h"
#include "exchange/BookmarkText.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

namespace {

// The shape Chromium writes: keys in alphabetical order, so a folder's children come before its
// name and type; an empty synced root; meta_info and sync data that mean nothing here.
constexpr const char* kBookmarks = R"json({
   "checksum": "0123456789abcdef",
   "roots": {
      "bookmark_bar": {
         "children": [ {
            "date_added": "13340000000000000",
            "guid": "00000000-0000-4000-a000-000000000001",
            "id": "5",
            "meta_info": { "power_bookmark_meta": "" },
            "name": "Chromium \u00fcber \"alles\"",
            "type": "url",
            "url": "https://www.chromium.org/"
         }, {
            "children": [ {
               "id": "7", "name": "", "type": "url", "url": "https://example.org/untitled"
            }, {
               "children": [], "id": "8", "name": "Empty", "type": "folder"
            } ],
            "id": "6",
            "name": "Nested",
            "type": "folder"
         }, {
            "id": "9", "name": "Something new", "type": "unknown_kind", "children": [ { "type": "url", "url": "https://gone.example/" } ]
         } ],
         "id": "1",
         "name": "Bookmarks bar",
         "type": "folder"
      },
      "other": {
         "children": [ { "id": "10", "name": "Run", "type": "url", "url": "javascript:void(0)" } ],
         "id": "2", "name": "Other bookmarks", "type": "folder"
      },
      "synced": { "children": [], "id": "3", "name": "Mobile bookmarks", "type": "folder" }
   },
   "sync_metadata": "abc",
   "version": 1
})json";

} // namespace

TEST(ChromiumBookmarks, TheRootsKeepTheirFoldersInTheFilesOrder) {
    const BookmarkTree tree = readChromiumBookmarks(kBookmarks);
    EXPECT_THAT(treeLines(tree),
                ElementsAre("+ Bookmarks bar", "  - Chromium über \"alles\" <https://www.chromium.org/>", "  + Nested",
                            "    - <https://example.org/untitled>", "    + Empty", "+ Other bookmarks",
                            "  - Run <javascript:void(0)>"));
    // items[1] is the first link, since the bar folder is items[0]. Its date_added, in
    // microseconds, is divided down to seconds and shifted by the fixed offset, which is how the
    // reader must derive added.
    EXPECT_EQ(tree.items[1].added, 13340000000000000 / 1000000 - 11644473600);
}

TEST(ChromiumBookmarks, DamagedOrForeignJsonIsRefusedWithTheReason) {
    // The file is cut to 300 bytes. The expected message counts bytes from one, so the end of the
    // input is reported as byte 301.
    const std::string cut = std::string(kBookmarks).substr(0, 300);
    struct Case {
        std::string bytes;
        const char* reason;
    };
    // Five thousand opening brackets must hit the nesting limit. A top-level array and an object
    // without roots both count as foreign.
    const Case cases[] = {
        {"", "it is empty"},
        {cut, "it is damaged or cut short (at byte 301)"},
        {R"({"version": 1, "tabs": []})", "it is not a bookmarks file of the Chromium family"},
        {"[1, 2, 3]", "it is not a bookmarks file of the Chromium family"},
        {std::string(5000, '['), "its folders are nested too deeply"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.substr(0, 40));
        // A reader that returns instead of throwing fails the case. An exception of another type
        // escapes the loop and fails the test.
        try {
            readChromiumBookmarks(c.bytes);
            ADD_FAILURE() << "read";
        } catch (const ExchangeError& e) {
            EXPECT_STREQ(e.what(), c.reason);
        }
    }
}

/*
 * Tests importing a bookmark tree into an outline. A source is a flat list of folders and links,
 * each with a depth. PreparedImport builds from it one new top-level group named for the source.
 * It leaves out bookmarklets, links without an address and, when given known addresses, links
 * already in the collection, and it counts each of these in a summary. attachTo adds the group to
 * the outline, and importSummaryText turns the counts into one sentence. addressKey decides which
 * addresses count as the same, and a Clock, if given, turns a last visit into a stamp.
 */
#include "exchange/BookmarkImport.h"
#include "exchange/KnownAddressWalk.h"

#include "collection/ItemType.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

using ::testing::ElementsAre;

namespace {

// depth is the nesting level; the items that follow a folder with a greater depth end up inside
// it.
Bookmark folder(int depth, std::string title) {
    Bookmark b;
    b.kind = Bookmark::Kind::Folder;
    b.depth = depth;
    b.title = std::move(title);
    return b;
}

// kind is left at its default, which these tests rely on to make a link.
Bookmark link(int depth, std::string title, std::string url, std::vector<ItemText> tags = {}) {
    Bookmark b;
    b.depth = depth;
    b.title = std::move(title);
    b.url = std::move(url);
    b.tags = std::move(tags);
    return b;
}

// The outline as lines: two spaces per level, "G" or "U" for the type, the name and the address.
std::vector<std::string> outlineLines(const Outline& tree) {
    std::vector<std::string> lines;
    tree.forEach([&](const Node* n) {
        std::string line(static_cast<std::size_t>(tree.level(n)) * 2, ' ');
        line += n->data.ItemType == ItemType::Group ? "G " : n->data.ItemType == ItemType::Url ? "U " : "? ";
        line += std::string_view(n->data.Name);
        if (!std::string_view(n->data.URL).empty())
            line += " <" + std::string(std::string_view(n->data.URL)) + ">";
        lines.push_back(line);
    });
    return lines;
}

// Counts what the listeners hear.
struct Announcements : OutlineListener {
    int insertions = 0, resets = 0;
    void nodesInserted(Node*, int, int) override { ++insertions; }
    void reset() override { ++resets; }
};

} // namespace

// "Known again" matches Mine's address once the case of the scheme and host and the trailing slash
// are ignored, so it is left out. The untitled link differs in the case of its path, so it stays
// and takes its address as its name. The bookmarklet and the link without an address are dropped,
// which leaves 3 bookmarks in 2 folders, Toolbar and Inner.
TEST(BookmarkImport, TheSourceBecomesOneNewTopLevelGroupInOneInsertion) {
    Outline tree;
    Node* existing = tree.addChild(nullptr);
    existing->data.ItemType = ItemType::Url;
    existing->data.Name = "Mine";
    existing->data.URL = "HTTPS://Example.ORG/Known/";

    BookmarkTree source;
    source.items = {folder(0, "Toolbar"),
                    link(1, "Known again", "https://example.org/Known"),
                    link(1, "", "https://example.org/known"), // the path keeps its letter case
                    folder(1, "Inner"),
                    link(2, "Tagged", "https://tagged.example/", {"a", "b", "c", "d", "e", "f", "g"}),
                    link(1, "Marklet", "JavaScript:void(0)"),
                    link(1, "No address", ""),
                    link(0, "Top", "https://top.example")};
    const KnownAddresses known = knownAddressesOf(tree, source);
    PreparedImport prepared(source, importGroupName("Firefox (default-release)", "2026-12-10"), &known);

    Announcements heard;
    tree.addListener(&heard);
    Node* group = prepared.attachTo(tree);
    tree.removeListener(&heard);
    // The whole group arrives in a single nodesInserted notice, with no reset.
    EXPECT_EQ(heard.insertions, 1);
    EXPECT_EQ(heard.resets, 0);
    EXPECT_EQ(group, tree.root()->child(1));
    EXPECT_THAT(outlineLines(tree),
                ElementsAre("U Mine <HTTPS://Example.ORG/Known/>", "G Firefox (default-release) 2026-12-10",
                            "  G Toolbar", "    U https://example.org/known <https://example.org/known>", "    G Inner",
                            "      U Tagged <https://tagged.example/>", "  U Top <https://top.example>"));
    // Four steps in tree order from the group reach Tagged: Toolbar, the kept link, Inner, then
    // Tagged. Of its seven tags, the first four fill Keyword1 to Keyword4 and the rest are joined
    // with ", " in Keyword5.
    const LinkItem& tagged = tree.next(tree.next(tree.next(tree.next(group))))->data;
    EXPECT_EQ(std::string_view(tagged.Keyword1), "a");
    EXPECT_EQ(std::string_view(tagged.Keyword4), "d");
    EXPECT_EQ(std::string_view(tagged.Keyword5), "e, f, g");
    EXPECT_EQ(importSummaryText(prepared.summary()), "Imported 3 bookmarks in 2 folders; 1 already in the collection, "
                                                     "1 bookmarklet, 1 without an address left out.");
}

// With no known addresses, the same address comes in again, so the outline holds the old item, the
// new group and its link: 3 in all.
TEST(BookmarkImport, WithoutTheDuplicateRuleEveryAddressComesIn) {
    Outline tree;
    tree.addChild(nullptr)->data.URL = "https://example.org/";
    BookmarkTree source;
    source.items = {link(0, "Again", "https://EXAMPLE.org")};
    PreparedImport prepared(source, "Bookmarks file b.html 2026-12-10", nullptr);
    EXPECT_EQ(prepared.summary().bookmarks, 1u);
    prepared.attachTo(tree);
    EXPECT_EQ(tree.totalCount(), 3);
}

// The scheme and the host compare without case and a trailing slash is ignored, but the case of a
// path, web or local, still counts.
TEST(BookmarkImport, TheDuplicateRuleIgnoresTheCaseOfSchemeAndHostAndATrailingSlash) {
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    const Case cases[] = {
        {"HTTPS://Example.ORG/", "https://example.org", true},
        {"https://example.org/Path/", "https://example.org/Path", true},
        {"https://example.org/Path", "https://example.org/path", false},
        {"https://user@HOST.example:8080?q=A", "https://user@host.example:8080?q=A", true},
        {"MAILTO:Someone@Example.org", "mailto:Someone@Example.org", true},
        {"/home/User/file", "/home/user/file", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(addressKey(c.a) == addressKey(c.b), c.same) << c.a << " / " << c.b;
}

// The summary fields are, in order: bookmarks, folders, already present, bookmarklets and without
// an address. Numbers are grouped by three with a space, a count of one takes the singular, and
// zero counts after the folders are left out.
TEST(BookmarkImport, SummariesCountInGroupsOfThreeAndSayOnlyWhatHappened) {
    struct Case {
        ImportSummary summary;
        const char* text;
    };
    const Case cases[] = {
        {{4512, 213, 37, 3, 0},
         "Imported 4 512 bookmarks in 213 folders; 37 already in the collection, 3 bookmarklets left out."},
        {{1, 1, 0, 0, 0}, "Imported 1 bookmark in 1 folder."},
        {{1234567, 0, 2, 0, 0}, "Imported 1 234 567 bookmarks in 0 folders; 2 already in the collection."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(importSummaryText(c.summary), c.text);
}

// A last visit becomes the stamp a launch would have written then, in the clock's form of dates.
TEST(BookmarkImport, ALastVisitBecomesTheLastVisitedStampInTheClocksForm) {
    struct MonthFirstClock : Clock {
        std::string timeText() const override { return "12:00:00"; }
        std::string dateText() const override { return "12/10/2026"; }
        std::string dateTextAt(std::int64_t) const override { return "11/14/2023"; }
    };
    struct DayFirstClock : Clock { // the form every clock has unless it has its own
        std::string timeText() const override { return "12:00:00"; }
        std::string dateText() const override { return "10.12.2026"; }
    };
    const char* zone = std::getenv("TZ");
    const std::string savedZone = zone ? zone : "";
    // TZ is set to UTC so the visit's time of day comes out the same on every machine; the old
    // value is restored at the end.
    setenv("TZ", "UTC", 1);
    tzset();
    const MonthFirstClock monthFirst;
    const DayFirstClock dayFirst;
    struct Case {
        const Clock* clock;
        const char* stamp;
    } cases[] = {{&dayFirst, "Last visited: [14.11.2023] [22:13]"},
                 {&monthFirst, "Last visited: [11/14/2023] [22:13]"},
                 {nullptr, ""}};
    // The day-first clock formats the visit with the base Clock's dateTextAt, the month-first
    // clock with its own. Without a clock no stamp is written, and the link that was never visited
    // gets no stamp in any case.
    for (const Case& c : cases) {
        BookmarkTree source;
        source.items = {link(0, "Visited", "https://visited.example/"), link(0, "Never", "https://never.example/")};
        source.items[0].visited = 1700000000; // 2023-11-14 22:13:20 UTC
        Outline tree;
        PreparedImport(std::move(source), "Import", nullptr, c.clock).attachTo(tree);
        EXPECT_EQ(std::string_view(tree.first()->child(0)->data.AccessInfo), c.stamp);
        EXPECT_EQ(std::string_view(tree.first()->child(1)->data.AccessInfo), "");
    }
    if (zone)
        setenv("TZ", savedZone.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

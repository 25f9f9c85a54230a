// Finding items over every field: the table of queries, the ranking, the most recent launch first
// among equals, and a result that outlives an item.
#include "find/Finder.h"
#include "collection/ItemType.h"
#include "collection/UndoHistory.h"
#include "find/FoldedText.h"
#include "find/FoundItems.h"
#include "launch/LaunchFixture.h"
#include "notes/StoredNote.h"
#include "support/TestOutlines.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

Node* add(Outline& outline, Node* parent, std::int32_t type, const std::string& name, const std::string& url = {}) {
    Node* n = addNamed(outline, parent, name);
    n->data.ItemType = type;
    n->data.URL = url;
    return n;
}

// A small collection with a word in each field, accents, and a name stored in Windows-1252.
struct Collection {
    Outline outline;
    Node* work = add(outline, nullptr, ItemType::Group, "Work");
    Node* tools = add(outline, work, ItemType::Group, "Tools");
    Node* compiler = add(outline, tools, ItemType::Url, "Compiler Explorer", "https://godbolt.org");
    Node* wiki = add(outline, tools, ItemType::Url, "Z\xC3\xBCrich Wiki", "https://wiki.example.ch");
    Node* projects = add(outline, work, ItemType::Folder, "Projects", "/home/me/projects");
    Node* shopping = add(outline, nullptr, ItemType::Note, "Shopping");
    Node* anna = add(outline, nullptr, ItemType::Email, "Anna", "anna@example.org");
    Node* editor = add(outline, nullptr, ItemType::Application, "Editor", "/usr/bin/editor");
    Node* cafe = add(outline, nullptr, ItemType::Url, "Caf\xE9 Cr\xE8me", "https://cafe.example.fr");

    Collection() {
        compiler->data.Keyword2 = "asm";
        // a formatted note: found by its text, never by its markup
        wiki->data.Note = std::string(Notes::kFormattedMark) + "<p style=\"font-weight:700\">Stadtplan der Stadt</p>";
        projects->data.Dir = "/srv/build";
        shopping->data.Text = "milk and bread";
        anna->data.Contact = "Anna Berg";
        anna->data.Email = "anna.berg@example.org";
        editor->data.Params = "--new-window notes.txt";
    }
};

struct QueryCase {
    const char* query;
    std::vector<std::string> found; // names, best first
};

const std::string kWiki = "Z\xC3\xBCrich Wiki";
const std::string kCafe = "Caf\xE9 Cr\xE8me";

class FindQueries : public ::testing::TestWithParam<QueryCase> {};

TEST_P(FindQueries, FindTheItemsWhoseFieldsHoldEveryWord) {
    Collection c;
    for (const bool indexed : {false, true}) {
        Finder finder(c.outline, DateOrder::DayMonthYear, indexed);
        ASSERT_TRUE(finder.buildIndex(std::chrono::seconds(60)));
        const FindResult result = finder.find(GetParam().query);
        EXPECT_THAT(names(result.items), ElementsAreArray(GetParam().found)) << GetParam().query << indexed;
        EXPECT_EQ(result.total, GetParam().found.size()) << indexed;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fields, FindQueries,
    ::testing::Values(
        // one word in each field
        QueryCase{"compiler", {"Compiler Explorer"}}, QueryCase{"godbolt", {"Compiler Explorer"}},
        QueryCase{"asm", {"Compiler Explorer"}}, QueryCase{"stadtplan", {kWiki}}, QueryCase{"milk", {"Shopping"}},
        QueryCase{"notes.txt", {"Editor"}}, QueryCase{"/srv/build", {"Projects"}}, QueryCase{"berg", {"Anna"}},
        // case and accents, both ways, and a name stored in Windows-1252
        QueryCase{"ZURICH", {kWiki}}, QueryCase{"z\xC3\xBCrich", {kWiki}}, QueryCase{"cafe creme", {kCafe}},
        QueryCase{"CAF\xC3\x89", {kCafe}},
        // field prefixes
        QueryCase{"name:anna", {"Anna"}}, QueryCase{"url:anna", {"Anna"}}, QueryCase{"name:godbolt", {}},
        QueryCase{"url:compiler", {}}, QueryCase{"tag:asm", {"Compiler Explorer"}}, QueryCase{"tag:compiler", {}},
        QueryCase{"note:stadtplan", {kWiki}}, QueryCase{"note:milk", {}}, QueryCase{"weight", {}},
        QueryCase{"type:folder", {"Projects"}}, QueryCase{"type:group", {"Work", "Tools"}},
        QueryCase{"type:printjob", {}}, QueryCase{"TYPE:Email anna", {"Anna"}}, QueryCase{"name:", {}},
        // several words across fields, in any order
        QueryCase{"wiki zurich", {kWiki}}, QueryCase{"asm explorer", {"Compiler Explorer"}},
        QueryCase{"explorer milk", {}},
        // no match, nothing typed, and text that only looks like a prefix
        QueryCase{"nothing-here", {}}, QueryCase{"   ", {}}, QueryCase{"https://cafe", {kCafe}}));

TEST(FindRanking, NameStartThenWordOfNameThenNameThenAddressThenOtherFieldsTiesInDocumentOrder) {
    Outline outline;
    add(outline, nullptr, ItemType::Url, "Keep", "https://keep.example")->data.Note = "a note to self";
    add(outline, nullptr, ItemType::Url, "Sticky", "https://notes.example");
    add(outline, nullptr, ItemType::Url, "Footnotes", "https://f.example");
    add(outline, nullptr, ItemType::Url, "My notes", "https://m.example");
    add(outline, nullptr, ItemType::Url, "Notebook", "https://n.example");
    add(outline, nullptr, ItemType::Url, "Notepad", "https://p.example");
    const Finder finder(outline);
    EXPECT_THAT(names(finder.find("note").items),
                ElementsAre("Notebook", "Notepad", "My notes", "Footnotes", "Sticky", "Keep"));
    // Each word counts: "my" begins the name of "My notes" only.
    EXPECT_THAT(names(finder.find("note my").items), ElementsAre("My notes"));
}

TEST(FindRanking, TheResultHoldsTheBestUpToItsLimitAndCountsThemAll) {
    Outline outline;
    for (int i = 0; i < 30; ++i)
        add(outline, nullptr, ItemType::Url, "Link " + std::to_string(i), "https://example.org/" + std::to_string(i));
    add(outline, nullptr, ItemType::Url, "Example", "https://example.org");
    const Finder finder(outline);
    const FindResult result = finder.find("example", {5, false});
    EXPECT_EQ(result.total, 31u);
    EXPECT_THAT(names(result.items), ElementsAre("Example", "Link 0", "Link 1", "Link 2", "Link 3"));
}

TEST(FindRanking, CollapsedAndHiddenItemsAreFoundAndAChangeIsFoundAtOnce) {
    Collection c;
    c.outline.setExpanded(c.work, false);
    c.outline.setVisible(c.tools, false);
    c.outline.setVisible(c.compiler, false);
    const Finder finder(c.outline);
    EXPECT_THAT(names(finder.find("godbolt").items), ElementsAre("Compiler Explorer"));
    c.editor->data.Note = "godbolt too";
    c.outline.recordChanged(c.editor);
    Node* added = add(c.outline, c.tools, ItemType::Url, "Godbolt mirror", "https://mirror.example");
    EXPECT_THAT(finder.find("godbolt").items, ElementsAre(added, c.compiler, c.editor));
}

TEST(FindRanking, EditsMovesAndManyChangesAtOnceAreFoundAtTheNextFind) {
    Collection c;
    const Finder finder(c.outline);
    EXPECT_THAT(finder.find("kestrel").items, IsEmpty());
    c.shopping->data.Keyword1 = "Kestrel"; // one record changed
    c.outline.recordChanged(c.shopping);
    EXPECT_THAT(finder.find("tag:kestrel").items, ElementsAre(c.shopping));
    c.outline.moveNode(c.shopping, c.work, AttachMode::Before); // document order changed
    c.cafe->data.Note = "kestrel";
    c.outline.recordChanged(c.cafe);
    EXPECT_THAT(finder.find("kestrel").items, ElementsAre(c.shopping, c.cafe));
    std::vector<Node*> all;
    c.outline.forEach([&](Node* n) { all.push_back(n); });
    for (int round = 0; round < 20; ++round) // more changes than are worth folding one by one
        for (Node* n : all) {
            n->data.Contact = "Kestrel " + std::to_string(round);
            c.outline.recordChanged(n);
        }
    EXPECT_EQ(finder.find("kestrel 19").total, all.size());
    EXPECT_EQ(finder.find("kestrel 18").total, 0u);
}

struct RecentLaunches : LaunchFixture {
    Node* one = add(outline, nullptr, ItemType::Url, "Radio One", "https://one.example");
    Node* two = add(outline, nullptr, ItemType::Url, "Radio Two", "https://two.example");
    Node* three = add(outline, nullptr, ItemType::Url, "Radio Three", "https://three.example");
    Finder finder{outline, DateOrder::DayMonthYear};

    std::vector<Node*> recentFirst() { return finder.find("radio", {10, true}).items; }
};

TEST_F(RecentLaunches, TheMostRecentlyLaunchedComesFirstAmongEquals) {
    three->data.AccessInfo = "Last visited: [30.11.2026] [09:00]";
    EXPECT_THAT(recentFirst(), ElementsAre(three, one, two));
    EXPECT_THAT(finder.find("radio").items, ElementsAre(one, two, three)) << "the find bar keeps document order";

    launchFoundItem(launcher, finder, two); // stamped 08.12.2026 01:13 by the stopped clock
    EXPECT_EQ(std::string_view(two->data.AccessInfo), "Last visited: [08.12.2026] [01:13]");
    ASSERT_EQ(shell.requests.size(), 1u);
    EXPECT_EQ(shell.requests[0].file, "IEXPLORE.EXE");
    EXPECT_EQ(shell.requests[0].parameters, " -new https://two.example");
    EXPECT_THAT(recentFirst(), ElementsAre(two, three, one));

    launchFoundItem(launcher, finder, one); // the same minute: the later launch first
    EXPECT_THAT(recentFirst(), ElementsAre(one, two, three));
    // A better rank still wins over a recent launch.
    EXPECT_THAT(finder.find("radio three", {10, true}).items, ElementsAre(three));
}

TEST_F(RecentLaunches, AResultIsNoLongerCurrentOnceAnItemLeavesTheOutline) {
    launchFoundItem(launcher, finder, two);
    const FindResult before = finder.find("radio", {10, true});
    EXPECT_TRUE(finder.isCurrent(before));
    outline.deleteNode(two);
    EXPECT_FALSE(finder.isCurrent(before));
    Node* again = add(outline, nullptr, ItemType::Url, "Radio Again", "https://again.example");
    EXPECT_THAT(recentFirst(), ElementsAre(one, three, again)) << "the removed item's launch is forgotten";
    outline.clear();
    EXPECT_THAT(recentFirst(), IsEmpty());
}

TEST(FindRanking, AWordLongerFoldedThanTheStoredBytesOfAWindows1252FieldIsFound) {
    Outline outline;
    // Four stored bytes: "’" is one byte in Windows-1252 and three in the folded UTF-8.
    add(outline, nullptr, ItemType::Note, "Quotes")->data.Text = "\x92\x92\x92s";
    for (const bool indexed : {false, true}) {
        const Finder finder(outline, DateOrder::DayMonthYear, indexed);
        EXPECT_THAT(names(finder.find("\xE2\x80\x99\xE2\x80\x99s").items), ElementsAre("Quotes")) << indexed;
    }
}

TEST(FoundItems, ShowingAnItemShowsItsHiddenAndCollapsedBranchAndSelectsItAlone) {
    Collection c;
    c.outline.setExpanded(c.work, false);
    c.outline.setExpanded(c.tools, false);
    c.outline.setVisible(c.tools, false); // as a level view hides it
    c.outline.setVisible(c.wiki, false);
    c.outline.setSelected(c.anna, true);
    focusFoundItem(c.outline, c.wiki);
    EXPECT_TRUE(c.outline.isDisplayed(c.wiki));
    EXPECT_EQ(c.outline.focused(), c.wiki);
    EXPECT_THAT(c.outline.selectedNodes(), ElementsAre(c.wiki));
    EXPECT_EQ(groupPath(c.outline, c.wiki), "Work \u203A Tools");
    EXPECT_EQ(groupPath(c.outline, c.cafe), "");
}

TEST(FoldedText, LowerCaseWithoutAccentsInUtf8AndWindows1252) {
    const std::pair<std::string, std::string> cases[] = {
        {"Z\xC3\xBCrich", "zurich"},
        {"Z\xFCrich", "zurich"}, // UTF-8, Windows-1252
        {"STRA\xC3\x9F"
         "E",
         "strasse"},
        {"\xC5\x92uvre \xC3\x86on", "oeuvre aeon"},
        {"Ze\xCC\x81nith", "zenith"}, // a decomposed accent
        {"\x8A"
         "koda",
         "skoda"}, // Windows-1252 0x8A is "Š"
        {"\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0", "\xD0\xBC\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0"},
        {"\xE2\x82\xAC 5", "\xE2\x82\xAC 5"}, // other characters stay
    };
    for (const auto& [stored, folded] : cases)
        EXPECT_EQ(foldedText(stored), folded) << stored;
}

TEST(FoldedText, FindsWordsBeforeAndAfterAccentsInLongTexts) {
    const std::string prefix = "A long prefix, longer than one block: ";
    const struct {
        std::string text;
        const char* word;
        bool found, atStart, atWordStart;
    } cases[] = {
        {prefix + "Z\xC3\xBCrich", "zurich", true, false, true},
        {prefix + "Z\xFCrich", "zurich", true, false, true},      // Windows-1252
        {"Z\xC3\xBCrich " + prefix, "prefix", true, false, true}, // after an accent
        {prefix + "M\xC3\xBCnchen", "block", true, false, true},  // before one
        {prefix + "ending", "nding", true, false, false},
        {prefix + "ending", "ENDING", false, false, false}, // needles are folded first
        {prefix + "LONGER", "longer", true, false, true},
        {prefix, "a long", true, true, true},
        {prefix, "prefix,x", false, false, false},
        {std::string(100, 'a') + "b", "aab", true, false, false},
    };
    std::string scratch;
    for (const auto& c : cases) {
        const FoldedHit hit = findFolded(c.text, c.word, scratch);
        EXPECT_EQ(hit.found, c.found) << c.text << " / " << c.word;
        EXPECT_EQ(hit.atStart, c.atStart) << c.text << " / " << c.word;
        EXPECT_EQ(hit.atWordStart, c.atWordStart) << c.text << " / " << c.word;
        EXPECT_EQ(containsFolded(c.text, c.word, scratch), c.found) << c.text << " / " << c.word;
    }
}

} // namespace

namespace {

// A collection large enough for blocks to split and for a search on two threads: groups of links with
// names, addresses, notes and keywords made of a few words, some of them with accents.
struct LargeCollection {
    static constexpr const char* kWords[] = {"river", "kernel", "guide",  "Z\xC3\xBCrich", "caf\xE9", "moorland",
                                             "notes", "garden", "report", "wiki",          "example", "linux"};
    Outline outline;
    std::vector<Node*> groups;

    explicit LargeCollection(int items) {
        OutlineUpdate update(outline);
        Node* group = nullptr;
        for (int i = 0; i < items; ++i) {
            const std::string a = kWords[i % 12], b = kWords[(i / 12) % 12], c = kWords[(i / 144) % 12];
            if (i % 50 == 0) {
                group = add(outline, nullptr, ItemType::Group, a + " " + b);
                groups.push_back(group);
                continue;
            }
            Node* n =
                add(outline, group, i % 7 ? ItemType::Url : ItemType::Folder, b + " " + c + " " + std::to_string(i),
                    "https://" + c + ".example.org/" + a + "/" + std::to_string(i * 7));
            if (i % 5 == 0)
                n->data.Note = a + " and " + c;
            if (i % 11 == 0)
                n->data.Keyword3 = b;
        }
    }
};

struct Step {
    const char* typed;                            // typed key by key
    std::function<void(LargeCollection&)> change; // made before typing
};

} // namespace

TEST(FindIndex, KeysTypedAfterEveryKindOfChangeFindWhatReadingEveryRecordFinds) {
    LargeCollection c(70000);
    Finder indexed(c.outline);
    const Finder reading(c.outline, DateOrder::DayMonthYear, false);
    UndoHistory undo(c.outline);
    ASSERT_TRUE(indexed.buildIndex(std::chrono::seconds(60)));
    const Step steps[] = {
        {"river guide", nullptr},
        {"zurich caf", nullptr},
        {"url:moorland.example", nullptr},
        {"kernel",
         [](LargeCollection& c) {
             LinkItem record;
             record.Name = "Kernel!";
             c.outline.setRecord(c.groups[3]->child(4), record);
         }},
        {"wiki 12", [](LargeCollection& c) { c.outline.deleteNode(c.groups[10]); }},
        {"garden notes",
         [](LargeCollection& c) { c.outline.moveNode(c.groups[20], c.groups[900], AttachMode::After); }},
        {"notes river",
         [](LargeCollection& c) {
             // A hundred groups moved together into another one, as a command over many items moves them.
             const std::vector<Node*> run(c.groups.begin() + 100, c.groups.begin() + 200);
             c.outline.moveNodes(run, c.groups[30], AttachMode::FirstChild);
         }},
        {"linux type:folder",
         [](LargeCollection& c) { c.outline.copyNode(c.groups[5], c.groups[1000], AttachMode::LastChild); }},
        {"report",
         [](LargeCollection& c) {
             // A large subtree inserted in one piece: its block is split.
             Node* big = c.outline.insertNode(c.groups[40], AttachMode::After);
             for (int i = 0; i < 5000; ++i)
                 c.outline.copyNode(c.groups[41]->child(1), big, AttachMode::LastChild);
         }},
        {"warpzone",
         [](LargeCollection& c) {
             // Two items one after the other whose texts, side by side, would hold the word: neither does.
             Node* first = c.outline.insertNode(c.groups[60]->child(3), AttachMode::After);
             first->data.Email = "qqw";
             Node* second = c.outline.insertNode(first, AttachMode::After);
             second->data.Name = "arpzone";
         }},
        {"moorla",
         [](LargeCollection& c) {
             // The longer word first occurs after the shorter one's first place.
             LinkItem record;
             record.Name = "Moormoorland";
             c.outline.setRecord(c.groups[61]->child(2), record);
         }},
        {"qj",
         [](LargeCollection& c) {
             // Short items side by side, holding the word at their starts and ends, or only in one field,
             // or only across two items.
             const std::pair<const char*, const char*> items[] = {
                 {"Qj", ""}, {"Qj", ""}, {"aqj", "q"}, {"j", "qj"}, {"Qj qj", "x.qj"}, {"", "q"}, {"jq", ""}};
             Node* after = c.groups[70]->child(2);
             for (const auto& [name, url] : items) {
                 after = c.outline.insertNode(after, AttachMode::After);
                 after->data.Name = name;
                 after->data.URL = url;
             }
         }},
        {"xy",
         [](LargeCollection& c) {
             // Every address holds an x, so the list fills with addresses, then with names holding an x
             // inside a word; from then on only names where a word begins with x rank: at the start,
             // after a space or a sign, but not after a digit or a letter beyond ASCII.
             Node* after = c.groups[1200]->child(1);
             for (int i = 0; i < 300; ++i) {
                 after = c.outline.insertNode(after, AttachMode::After);
                 after->data.Name = "Boxes " + std::to_string(i);
             }
             after = c.groups[1300]->child(1);
             for (const char* name : {"Zed xylo", "Boxy xylo", "Ð¶xylo", "X-ray", "a.xen", "9x", "Box"}) {
                 after = c.outline.insertNode(after, AttachMode::After);
                 after->data.Name = name;
             }
         }},
        {"url:qj", nullptr},
        {"name:qj", nullptr},
        {"/7", nullptr}, // a sign, then a sign and a digit: looked for in every byte of the texts
        {"url:m", nullptr},
        {"tag:report example",
         [](LargeCollection& c) {
             c.groups[7]->child(2)->data.Keyword1 = "Report";
             c.outline.recordChanged(c.groups[7]->child(2));
         }},
        {"moorland wiki",
         [&undo](LargeCollection& c) {
             // Two hundred groups deleted together, then put back together by undo.
             {
                 UndoStepScope step(undo, "Delete Items");
                 c.outline.removeNodes({c.groups.begin() + 300, c.groups.begin() + 500});
             }
             undo.undo();
         }},
        {"river kernel", [&undo](LargeCollection&) { undo.redo(); }},
    };
    for (const Step& step : steps) {
        if (step.change)
            step.change(c);
        const std::string typed = step.typed;
        for (std::size_t keys = 1; keys <= typed.size(); ++keys) {
            const std::string query = typed.substr(0, keys);
            const FindResult got = indexed.find(query);
            const FindResult expected = reading.find(query);
            EXPECT_EQ(got.items, expected.items) << query;
            EXPECT_EQ(got.total, expected.total) << query;
            // The same query typed over one it does not narrow: the whole index searched.
            indexed.find("\x01");
            const FindResult afresh = indexed.find(query);
            EXPECT_EQ(afresh.items, expected.items) << query << " afresh";
            EXPECT_EQ(afresh.total, expected.total) << query << " afresh";
        }
    }
}

TEST(FindIndex, ItemsWaitingToBeFoldedAreFoldedInSlicesAndFoundAtAnyPoint) {
    LargeCollection c(70000);
    Finder indexed(c.outline);
    const Finder reading(c.outline, DateOrder::DayMonthYear, false);
    int requests = 0;
    indexed.setIndexBuildRequest([&requests] { ++requests; });
    Node* imported = c.outline.insertNode(c.groups[40], AttachMode::After);
    imported->data.Name = "Kestrel import";
    for (int i = 0; i < 6000; ++i)
        c.outline.copyNode(c.groups[41]->child(i % 40 + 1), imported, AttachMode::LastChild);
    ASSERT_TRUE(indexed.buildIndex(std::chrono::seconds(60)));
    struct Change {
        const char* name;
        std::function<void(LargeCollection&)> make;
        const char* typed;
        bool severalBlocks; // its items wait in more than one block
    };
    const Change changes[] = {
        {"a group of 6000 items inserted in one piece",
         [imported](LargeCollection& c) { c.outline.copyNode(imported, c.groups[700], AttachMode::After); },
         "kestrel import", true},
        {"records edited all over the outline",
         [](LargeCollection& c) {
             int i = 0;
             c.outline.forEach([&](Node* n) {
                 if (++i % 10 == 0) {
                     n->data.Contact = "Moorhen " + std::to_string(i % 7);
                     c.outline.recordChanged(n);
                 }
             });
         },
         "moorhen 3", true},
        {"a group moved far on, or back",
         [](LargeCollection& c) {
             const bool moved = c.groups[100]->index() == c.groups[1300]->index() + 1;
             c.outline.moveNode(c.groups[100], moved ? c.groups[99] : c.groups[1300], AttachMode::After);
         },
         "garden notes", false},
    };
    // Found with slices still to fold (the search folds the rest), and found once every slice is done.
    for (const bool slicesLeft : {true, false}) {
        for (const Change& change : changes) {
            const int before = requests;
            change.make(c);
            EXPECT_GT(requests, before) << change.name; // someone is asked to fold them
            if (slicesLeft) {
                EXPECT_EQ(indexed.buildIndex(std::chrono::microseconds(0)), !change.severalBlocks) << change.name;
            } else {
                int slices = 1;
                while (!indexed.buildIndex(std::chrono::microseconds(0)))
                    ++slices;
                EXPECT_EQ(slices > 1, change.severalBlocks) << change.name;
            }
            const std::string typed = change.typed;
            for (std::size_t keys = 1; keys <= typed.size(); ++keys) {
                const std::string query = typed.substr(0, keys);
                const FindResult got = indexed.find(query);
                const FindResult expected = reading.find(query);
                EXPECT_EQ(got.items, expected.items) << change.name << ": " << query;
                EXPECT_EQ(got.total, expected.total) << change.name << ": " << query;
            }
            EXPECT_TRUE(indexed.buildIndex(std::chrono::microseconds(0))) << change.name; // none left
        }
    }
}

/*
 * Tests the health-check helpers on a small outline: choosing the items a check covers, writing
 * one report line per checked item, and the mending commands (update addresses, mark, delete).
 * Each command runs as one undo step while a CheckedItems list follows the outline's changes. The
 * fixture builds the outline and then clears the undo history, so building it leaves no step. Each
 * command is wrapped in an UndoStepScope through step. The last test runs without a history and
 * shows which rows stay absent after deletions, moves and a swap of the whole collection.
 */
#include "health/Mending.h"
#include "health/CheckedItems.h"

#include "collection/ItemType.h"
#include "collection/UndoHistory.h"
#include "support/TestOutlines.h"

#include <gtest/gtest.h>

namespace {

// Adds a named node under parent and gives it an address and item type. The type defaults to a URL
// item; the fixture passes Note and Application for the items that are not web links.
Node* link(Outline& outline, Node* parent, const std::string& name, const std::string& url,
           std::int32_t type = ItemType::Url) {
    Node* n = addNamed(outline, parent, name);
    n->data.URL = url;
    n->data.ItemType = type;
    return n;
}

// Work › (Old site, Docs › (Manual, Note), Tool); Home › Bank
struct MendingFixture : ::testing::Test {
    // Members initialize in declaration order, so the outline and its history exist before any
    // node is added, and each parent pointer is set before its children use it.
    Outline outline;
    UndoHistory history{outline};
    Node* work = addNamed(outline, nullptr, "Work");
    Node* oldSite = link(outline, work, "Old site", "http://old.example/");
    Node* docs = link(outline, work, "Docs", "https://docs.example/");
    Node* manual = link(outline, docs, "Manual", "https://docs.example/manual");
    Node* note = link(outline, docs, "Note", "", ItemType::Note);
    Node* tool = link(outline, work, "Tool", "/opt/tool/run", ItemType::Application);
    Node* home = addNamed(outline, nullptr, "Home");
    Node* bank = link(outline, home, "Bank", "https://bank.example/");

    // The node additions made by the member initializers are cleared from the history, which is
    // why undoCount reads 1 after one command and 0 after its undo.
    MendingFixture() { history.clear(); }

    // The scope lives for the whole call to change, so everything the command does is grouped
    // under name and one undo reverts all of it.
    template <class F> void step(const char* name, F&& change) {
        UndoStepScope scope(history, name);
        change();
    }
};

TEST_F(MendingFixture, TheScopeIsTheGivenSubtreesEachOnceOrTheWholeOutline) {
    // An empty subtree list takes the whole outline. Of its eight nodes, five carry addresses (Old
    // site, Docs, Manual, Tool, Bank) and become items; Work, Home and Note are counted as not
    // checked.
    const CheckScope all = checkScopeOf(outline, {});
    EXPECT_EQ(all.items.size(), 5u);
    EXPECT_EQ(all.notChecked, 3u); // two groups and a note
    // Manual lies inside Docs, so it is listed only once, and the items keep document order: Docs,
    // Manual, Bank. The one unchecked node is Note, reached through Docs.
    const CheckScope some = checkScopeOf(outline, {manual, docs, bank});
    std::vector<std::string> keys;
    for (const ScopeItem& item : some.items)
        keys.push_back(item.target.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"https://docs.example/", "https://docs.example/manual",
                                              "https://bank.example/"}));
    EXPECT_EQ(some.notChecked, 1u);
    // The path joins the names from the top level down, separated by a single-angle quotation mark
    // (U+203A) with a space on each side.
    EXPECT_EQ(itemPath(outline, manual), "Work \u203A Docs \u203A Manual");
    EXPECT_EQ(itemPath(outline, home), "Home");
}

TEST_F(MendingFixture, TheCommandLineWritesOneTabSeparatedLinePerItem) {
    // Times are in seconds, so day is 86400.
    const std::int64_t t = 1'800'000'000, day = 24 * 60 * 60;
    // Targets are derived from the item data; web comes from a URL item and program from an
    // Application item.
    const CheckTarget web = checkTargetOf(oldSite->data), program = checkTargetOf(tool->data);
    struct Line {
        const CheckTarget& target;
        std::string path;
        HealthRecord record;
        std::string expected;
    } lines[] = {
        {web,
         "Work \u203A Old site",
         {LinkResult::Moved, 301, "Moved Permanently", "https://new.example/", t, t, 0},
         "Moved\t301\tWork \u203A Old site\thttp://old.example/\thttps://new.example/\t-"},
        {web,
         "Work \u203A Old site",
         {LinkResult::Dead, 404, "Not Found", "", t + day, t, t},
         "Dead\t404\tWork \u203A Old site\thttp://old.example/\t-\tconfirmed"},
        {program,
         "A\tname\nwith breaks",
         {LinkResult::Missing, 0, "No such program", "", t, t, t},
         "Missing\t-\tA name with breaks\t/opt/tool/run\t-\t-"},
    };
    // Each expected line has six tab-separated columns: result word, status or "-" when it is 0,
    // the path with tabs and line breaks turned to spaces, the item's key, the final address or
    // "-", and a last column that only the Dead record here fills with "confirmed".
    for (const Line& l : lines)
        EXPECT_EQ(reportLine(l.path, l.target, l.record), l.expected);
    // Only some results call for attention: Moved and Missing do, Failing and Blocked do not.
    EXPECT_TRUE(needsAttention(LinkResult::Moved));
    EXPECT_TRUE(needsAttention(LinkResult::Missing));
    EXPECT_FALSE(needsAttention(LinkResult::Failing));
    EXPECT_FALSE(needsAttention(LinkResult::Blocked));
}

// Each command is one step that one undo takes back, and the list follows the outline through it.
TEST_F(MendingFixture, EachCommandIsOneUndoStepAndTheListFollowsTheOutline) {
    // The list holds the five items of the whole outline in document order: rows 0 to 4 are Old
    // site, Docs, Manual, Tool and Bank. The callback keeps the first row of each range it is told
    // about.
    CheckedItems list(outline);
    list.reset(checkScopeOf(outline, {}).items);
    std::vector<std::size_t> told;
    list.setOnRowsChanged([&](std::size_t first, std::size_t) { told.push_back(first); });
    const std::vector<std::string> before = shape(outline);

    step("Update Moved Addresses", [&] {
        // Bank is given the address it already has, so only Old site changes and the count is 1.
        EXPECT_EQ(updateAddresses(outline, {{oldSite, "https://new.example/"}, {bank, "https://bank.example/"}}), 1u);
    });
    EXPECT_EQ(oldSite->data.URL, "https://new.example/");
    // The row's key follows the item's new address, and a lookup by the old address finds no row.
    EXPECT_EQ(list.row(0).target.key, "https://new.example/");
    EXPECT_EQ(list.rowsOf("https://new.example/"), std::vector<std::size_t>{0});
    EXPECT_TRUE(list.rowsOf("http://old.example/").empty());
    // Undo restores the address through the outline, and the list row follows it back.
    history.undo();
    EXPECT_EQ(oldSite->data.URL, "http://old.example/");
    EXPECT_EQ(list.row(0).target.key, "http://old.example/");

    // Tool is named twice but is counted once, giving two marked items.
    step("Mark Items", [&] { EXPECT_EQ(markItems(outline, {oldSite, tool, tool}, 0x0080C0FF), 2u); });
    EXPECT_EQ(tool->data.BkColor, 0x0080C0FF);
    history.undo();
    EXPECT_EQ(oldSite->data.BkColor, 0);
    EXPECT_EQ(tool->data.BkColor, 0);

    told.clear();
    // Four entries name three distinct nodes. Docs takes Manual and Note with it, so Docs, Manual,
    // Note and Bank make the 4 deleted nodes.
    step("Delete Items", [&] { EXPECT_EQ(deleteItems(outline, {manual, docs, bank, docs}), 4u); });
    EXPECT_EQ(shape(outline), (std::vector<std::string>{"Work", "  Old site", "  Tool", "Home"}));
    EXPECT_FALSE(list.row(1).present); // Docs
    EXPECT_FALSE(list.row(2).present); // Manual, below it
    EXPECT_FALSE(list.row(4).present); // Bank
    EXPECT_TRUE(list.row(3).present);
    // told was cleared just before the delete, so all three notices come from that one command.
    EXPECT_EQ(told.size(), 3u);
    // The delete is a single undo step even though it removed several nodes.
    EXPECT_EQ(history.undoCount(), 1u);
    history.undo();
    EXPECT_EQ(shape(outline), before);
    for (std::size_t i = 0; i < list.size(); ++i)
        EXPECT_TRUE(list.row(i).present) << i;
    // Undo brings back the very node that was deleted, so the row points at it again and rowOf
    // maps it back to row 2.
    EXPECT_EQ(list.row(2).node, manual);
    EXPECT_EQ(list.rowOf(manual), 2);
    EXPECT_EQ(history.undoCount(), 0u);
}

// Without an undo history deleted items are freed: a new item made in a freed place is not taken
// for the deleted one. Another collection leaves nothing listed.
TEST(CheckedItems, OnlyTheDeletedItemItselfComesBackAndAnotherCollectionEmptiesTheList) {
    Outline outline;
    Node* group = addNamed(outline, nullptr, "Group");
    std::vector<Node*> links;
    for (int i = 0; i < 3; ++i)
        links.push_back(link(outline, group, "Link " + std::to_string(i), "https://example.org/" + std::to_string(i)));
    CheckedItems list(outline);
    list.reset(checkScopeOf(outline, {}).items);
    // With no undo history, the deleted node is freed and its row is marked absent.
    deleteItems(outline, {links[1]});
    EXPECT_FALSE(list.row(1).present);
    for (int i = 0; i < 3; ++i)
        link(outline, group, "New " + std::to_string(i), "https://example.org/new");
    EXPECT_FALSE(list.row(1).present);
    EXPECT_TRUE(list.row(2).present);
    // Both moved items keep their rows, and rows keep their original order, so links[2] is still
    // found at row 2.
    outline.moveNodes({links[2], links[0]}, nullptr, AttachMode::FirstChild); // as a command over many items
    EXPECT_TRUE(list.row(0).present);
    EXPECT_TRUE(list.row(2).present);
    EXPECT_EQ(list.rowOf(links[2]), 2);

    Outline another;
    addNamed(another, nullptr, "Elsewhere");
    outline.swapContents(another);
    for (std::size_t i = 0; i < list.size(); ++i)
        EXPECT_FALSE(list.row(i).present) << i;
}

} // namespace

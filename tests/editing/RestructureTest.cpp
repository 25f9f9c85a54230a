/*
 * Tests the restructuring commands: moving the selected items up, down, right or left, grouping
 * them and setting their type. The table cases build an outline from lines indented two spaces per
 * level, select items by name, run one command and compare the resulting shape, selection and
 * focus. A larger test moves big selections with each command and compares the result, down to the
 * saved bytes, with an outline where the same items were moved one at a time by moveNode. It then
 * checks that one undo step brings back the earlier bytes and that redo brings back the result.
 */
#include "editing/Restructure.h"
#include "EditingFixtures.h"
#include "collection/NodeStream.h"
#include "collection/UndoHistory.h"
#include "editing/BulkChange.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::UnorderedElementsAreArray;

namespace {

// One table row: a label for the trace, the command to run (null in the grouping table, which
// calls GroupItems itself), the starting outline, the names to select and the expected shape.
struct MoveCase {
    const char* what;
    void (*command)(Outline&);
    std::vector<std::string> outline;
    std::vector<std::string> selected;
    std::vector<std::string> after;
};

// As the expected shapes show, every selected item is placed against one anchor found from the
// first item, so the order is kept or reversed. In "Up keeps the order", B comes first and its
// previous sibling A is the anchor: B and then C go before A, giving B, C, A. In "Up without
// anchor reverses", A has no previous sibling, so each item goes to the top in turn and B ends
// before A.
TEST(MoveItems, EveryItemMovesAgainstTheAnchorOfTheFirstItem) {
    const MoveCase cases[] = {
        {"Up keeps the order", MoveItemsUp, {"A", "B", "C"}, {"B", "C"}, {"B", "C", "A"}},
        {"Up on the first child of a branch goes to the top",
         MoveItemsUp,
         {"A", "B", "  B1", "  B2"},
         {"B1"},
         {"B1", "A", "B", "  B2"}},
        {"Up without anchor reverses", MoveItemsUp, {"A", "B", "C"}, {"A", "B"}, {"B", "A", "C"}},
        {"Up with different parents",
         MoveItemsUp,
         {"A", "  A0", "  A1", "B", "  B1"},
         {"A1", "B1"},
         {"A", "  A1", "  B1", "  A0", "B"}},
        {"Down of two adjacent siblings: the anchor stays",
         MoveItemsDown,
         {"A", "B", "C"},
         {"A", "B"},
         {"B", "A", "C"}},
        {"Down reverses", MoveItemsDown, {"A", "M", "B", "C"}, {"A", "B"}, {"M", "B", "A", "C"}},
        {"Down on the last child of a branch goes to the top",
         MoveItemsDown,
         {"A", "B", "  B1", "  B2"},
         {"B2"},
         {"B2", "A", "B", "  B1"}},
        {"Right indents under the previous sibling",
         MoveItemsRight,
         {"A", "  A1", "B", "C"},
         {"B", "C"},
         {"A", "  A1", "  B", "  C"}},
        {"Right without previous sibling goes to the top",
         MoveItemsRight,
         {"A", "  A1", "  A2"},
         {"A1"},
         {"A1", "A", "  A2"}},
        {"Left follows the former parent; later siblings stay",
         MoveItemsLeft,
         {"A", "  A1", "  A2", "  A3", "B"},
         {"A1", "A2"},
         {"A", "  A3", "A1", "A2", "B"}},
        {"Left on a top-level item goes to the top, in order",
         MoveItemsLeft,
         {"A", "B", "C"},
         {"B", "C"},
         {"B", "C", "A"}},
        {"A selected child travels inside its parent",
         MoveItemsUp,
         {"A", "B", "  B1"},
         {"B", "B1"},
         {"B", "  B1", "A"}},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.what);
        Outline o;
        build(o, c.outline);
        select(o, c.selected);
        // The first item is focused before the command, so the check below shows that the command
        // leaves focus on the same node, even when that node moves.
        o.setFocused(o.first());
        Node* focused = o.focused();
        c.command(o);
        EXPECT_THAT(shape(o), ElementsAreArray(c.after));
        // The selection is compared without order because a move may reverse the selected items,
        // as in "Down reverses".
        EXPECT_THAT(selectedNames(o), UnorderedElementsAreArray(c.selected)) << "the moved items stay selected";
        EXPECT_EQ(o.focused(), focused);
    }
}

// Only the selection chooses what moves: with nothing selected, the focused item stays where it is
// for every command.
TEST(MoveItems, NothingSelectedMovesNothing) {
    for (auto command : {MoveItemsUp, MoveItemsDown, MoveItemsRight, MoveItemsLeft}) {
        Outline o;
        build(o, {"A", "B"});
        o.setFocused(named(o, "B"));
        command(o);
        EXPECT_THAT(shape(o), ElementsAre("A", "B"));
    }
}

// GroupItems inserts a group with default data before the first item of the reduced selection and
// makes each item its last child. With nothing selected, the group still appears at the top. In
// "items of different parents" the group lands inside A before A1, so its empty name shows as two
// spaces of indent. A1 and B1 sit under the group, and B is left without children.
TEST(GroupItems, PutsTheReducedSelectionUnderANewUntitledGroupBeforeTheFirstItem) {
    const MoveCase cases[] = {
        {"nothing selected", nullptr, {"A", "B"}, {}, {"", "A", "B"}},
        {"parent and child once",
         nullptr,
         {"A", "B", "  B1", "C"},
         {"B", "B1", "C"},
         {"A", "", "  B", "    B1", "  C"}},
        {"items of different parents",
         nullptr,
         {"A", "  A1", "B", "  B1"},
         {"A1", "B1"},
         {"A", "  ", "    A1", "    B1", "B"}},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.what);
        Outline o;
        build(o, c.outline);
        select(o, c.selected);
        Node* group = GroupItems(o);
        EXPECT_THAT(shape(o), ElementsAreArray(c.after));
        EXPECT_EQ(group->data, LinkItem{});
        EXPECT_FALSE(group->isSelected());
        // The selection keeps the same items in tree order, and the new group is not added to it.
        EXPECT_THAT(selectedNames(o), ElementsAreArray(c.selected));
    }
}

// Many items are moved together, checked against what moving them one by one gave.
namespace many {

// P with p0 to p199 (p20 with d0 to d4), Q with q0 to q99, R, then t0 to t69 at the top level.
std::vector<std::string> largeOutline() {
    return joined({{"P"},
                   numbered("  p", 0, 20),
                   numbered("    d", 0, 4),
                   numbered("  p", 21, 199),
                   {"Q"},
                   numbered("  q", 0, 99),
                   {"R"},
                   numbered("t", 0, 69)});
}

// What the commands did when every item moved on its own.
struct Command {
    const char* name;
    void (*command)(Outline&);
    // Gives the node every item is placed against, found from the first item of the reduced
    // selection; null marks Group Items.
    Node* (*anchorOf)(const Outline&, const Node* first);
    AttachMode mode;
    // When set, the items are moved last to first, so placing each one After the same anchor
    // leaves them in their original order.
    bool reverse;
};

// Builds the expected result by moving the reduced selection one item at a time with moveNode. The
// anchor is taken once, before anything moves, so every item goes against the same node. Before
// keeps the order, while After puts each later item nearer the anchor and so reverses it, as in
// "Down reverses". Without an anchor, each item becomes the first child at the top, which also
// reverses the order unless reverse is set.
void oneByOne(Outline& tree, const Command& c) {
    std::vector<Node*> items = tree.reducedSelection();
    if (!c.anchorOf) { // "Group Items"
        Node* group = tree.insertNode(items.front(), AttachMode::Before);
        for (Node* item : items)
            tree.moveNode(item, group, AttachMode::LastChild);
        return;
    }
    Node* anchor = c.anchorOf(tree, items.front());
    if (c.reverse)
        std::reverse(items.begin(), items.end());
    for (Node* item : items)
        tree.moveNode(item, anchor, anchor ? c.mode : AttachMode::FirstChild);
}

// Checks each node's stored index against its place in its parent's child list, so a stale index
// after a bulk move, undo or redo shows up. Once one node fails, the && skips the lookups for the
// rest.
bool everyIndexTrue(const Outline& tree) {
    bool all = true;
    tree.forEach([&](const Node* n) { all = all && n->parent()->child(n->index()) == n; });
    return all;
}

} // namespace many

TEST(MoveItems, ManyItemsEndAsMovedOneByOneAndUndoAndRedoTakeThemBackAndForth) {
    using namespace many;
    const Command commands[] = {
        {"Up", MoveItemsUp, [](const Outline& t, const Node* f) { return t.previousSibling(f); }, AttachMode::Before,
         false},
        {"Down", MoveItemsDown, [](const Outline& t, const Node* f) { return t.nextSibling(f); }, AttachMode::After,
         false},
        {"Right", MoveItemsRight, [](const Outline& t, const Node* f) { return t.previousSibling(f); },
         AttachMode::LastChild, false},
        {"Left", MoveItemsLeft, [](const Outline& t, const Node* f) { return t.parentOf(f); }, AttachMode::After, true},
        {"Group Items", [](Outline& t) { GroupItems(t); }, nullptr, AttachMode::LastChild, false},
    };
    // The sixth selection also holds d0 to d4, which lie inside the selected p20 and so must
    // travel with it rather than on their own.
    const std::pair<const char*, std::vector<std::string>> selections[] = {
        {"a run at the start of its parent", numbered("p", 0, 99)},
        {"a run in the middle", numbered("p", 50, 149)},
        {"a run at the end", numbered("p", 100, 199)},
        {"spread over a parent", numbered("p", 0, 199, 3)},
        {"over two parents", joined({numbered("p", 150, 199), numbered("q", 0, 49)})},
        {"with items inside selected ones", joined({numbered("p", 10, 90), numbered("d", 0, 4)})},
        {"top-level items", numbered("t", 0, 69)},
    };
    for (const Command& command : commands)
        for (const auto& [shapeName, selected] : selections) {
            SCOPED_TRACE(std::string(command.name) + ", " + shapeName);
            Outline reference;
            build(reference, largeOutline());
            select(reference, selected);
            oneByOne(reference, command);

            Outline tree;
            build(tree, largeOutline());
            select(tree, selected);
            tree.setFocused(named(tree, "R")); // top-level: undo and redo open no branch to show it
            // Makes sure every case takes the path for more items than kItemsAnnouncedOneByOne.
            ASSERT_GT(tree.reducedSelection().size(), kItemsAnnouncedOneByOne);
            UndoHistory undo(tree);
            const Bytes before = writeOutline(tree);
            {
                // The scope records what the command does as one undo step named after it and
                // closes that step at the end of the block, before undo() is called.
                UndoStepScope step(undo, command.name);
                command.command(tree);
            }
            // The shape alone would miss differences in records or node states, so the saved bytes
            // are compared as well.
            EXPECT_THAT(shape(tree), ElementsAreArray(shape(reference)));
            EXPECT_EQ(writeOutline(tree), writeOutline(reference)) << "the saved bytes";
            EXPECT_TRUE(everyIndexTrue(tree));
            EXPECT_THAT(selectedNames(tree), ElementsAreArray(selectedNames(reference)));
            EXPECT_EQ(focusedName(tree), "R");
            const Bytes after = writeOutline(tree);
            // If the undo step was not applied, this ASSERT ends the whole test, not just this
            // case.
            ASSERT_TRUE(undo.undo().applied);
            EXPECT_EQ(writeOutline(tree), before);
            EXPECT_TRUE(everyIndexTrue(tree));
            ASSERT_TRUE(undo.redo().applied);
            EXPECT_EQ(writeOutline(tree), after);
            EXPECT_TRUE(everyIndexTrue(tree));
        }
}

// SetItemType changes every selected item, a child of a selected item included, unlike the moves,
// which act on the reduced selection. With nothing selected, only the focused item changes, and
// with no focus nothing does.
TEST(SetItemType, ChangesTheSelectedItemsOrElseTheFocusedOne) {
    struct Case {
        std::vector<std::string> selected;
        const char* focused;
        std::vector<std::int32_t> typesAfter; // A, A1, B, C
    } cases[] = {
        {{"A", "A1", "C"}, "B", {9, 9, 8, 9}}, // a selected child of a selected item too
        {{}, "B", {8, 8, 9, 8}},
        {{}, nullptr, {8, 8, 8, 8}},
    };
    for (const Case& c : cases) {
        Outline o;
        build(o, {"A", "  A1", "B", "C"});
        // Every item starts at type 8, so only the items the command reached show 9.
        o.forEach([](Node* n) { n->data.ItemType = 8; });
        select(o, c.selected);
        if (c.focused)
            o.setFocused(named(o, c.focused));
        SetItemType(o, 9);
        std::vector<std::int32_t> types;
        o.forEach([&](Node* n) { types.push_back(n->data.ItemType); });
        EXPECT_THAT(types, ElementsAreArray(c.typesAfter));
        EXPECT_EQ(named(o, "A")->data.Name, "A") << "no other field changes";
    }
}

} // namespace

/*
 * Tests the Outline tree of Node items holding LinkItem data: walking in document order,
 * inserting, moving, copying and deleting, selection and clipboard marks, child flags, visibility,
 * listener announcements, batched updates, moving, removing and putting back several nodes at
 * once, sorting, very deep trees and building on two threads. Most tests start from a small built
 * tree, change it through the Outline API, then compare the result with text from the shape, names
 * or layout helpers. Tests that check announcements register a listener before the changes,
 * compare its whole event log, and remove the listener before the outline is destroyed.
 */
#include "collection/Outline.h"
#include "support/TestOutlines.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <thread>
#include <utility>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

// Records every announcement as a line of text.
struct RecordingListener : OutlineListener {
    // One line per callback, in call order; tests compare the whole list, so any extra, missing or
    // reordered announcement fails.
    std::vector<std::string> events;
    // A null node prints "-". A top-level row's parent is the root, whose name is empty, so it
    // prints as "#row", for example "will insert #1".
    static std::string name(const Node* n) { return n ? n->data.Name : "-"; }
    // Only the first row is recorded; the last row of the range is ignored here.
    void nodesAboutToBeInserted(Node* p, int f, int) override {
        events.push_back("will insert " + name(p) + "#" + std::to_string(f));
    }
    void nodesInserted(Node* p, int f, int) override {
        events.push_back("inserted " + name(p) + "#" + std::to_string(f));
    }
    void nodesAboutToBeRemoved(Node* p, int f, int) override {
        events.push_back("will remove " + name(p) + "#" + std::to_string(f));
    }
    void nodesRemoved(Node* p, int f, int) override {
        events.push_back("removed " + name(p) + "#" + std::to_string(f));
    }
    // The row is the target place under the new parent p.
    void nodeAboutToBeMoved(Node* n, Node* p, int row) override {
        events.push_back("will move " + name(n) + " to " + name(p) + "#" + std::to_string(row));
    }
    void nodeMoved(Node* n) override { events.push_back("moved " + name(n)); }
    void statesChanged(Node* n) override { events.push_back("states " + name(n)); }
    void allStatesChanged() override { events.push_back("all states"); }
    // a is the node losing focus and b the node gaining it: "focus ->n" means no focus before, and
    // "focus n>-" means the focus was dropped.
    void focusChanged(Node* a, Node* b) override { events.push_back("focus " + name(a) + ">" + name(b)); }
    void aboutToReset() override { events.push_back("will reset"); }
    void reset() override { events.push_back("reset"); }
};

// A
//   A1
//     A1a
//   A2
// B
struct OutlineFixture : ::testing::Test {
    // Declared first so it is built before the node members below, which use it in their
    // initialisers; members are initialised in declaration order.
    Outline outline;
    // A null parent puts the node at the top level; each later call appends after the siblings
    // added earlier.
    Node* A = addNamed(outline, nullptr, "A");
    Node* A1 = addNamed(outline, A, "A1");
    Node* A1a = addNamed(outline, A1, "A1a");
    Node* A2 = addNamed(outline, A, "A2");
    Node* B = addNamed(outline, nullptr, "B");
};

TEST_F(OutlineFixture, WalksFollowDocumentOrderIncludingCollapsedBranches) {
    EXPECT_EQ(outline.first(), A);
    // A1a is the deepest node under A1, so the next node is A2, even though A is collapsed.
    EXPECT_EQ(outline.next(A1a), A2);
    EXPECT_EQ(outline.next(A2), B);
    EXPECT_EQ(outline.next(B), nullptr);
    EXPECT_EQ(outline.previous(B), A2);
    // Going back from A2 lands on the deepest last descendant of its previous sibling A1, which is
    // A1a.
    EXPECT_EQ(outline.previous(A2), A1a);
    EXPECT_EQ(outline.previous(A1), A);
    EXPECT_EQ(outline.previous(A), nullptr);
    EXPECT_EQ(outline.lastDeepest(), B);
    EXPECT_EQ(outline.parentOf(A1), A);
    EXPECT_EQ(outline.parentOf(A), nullptr);
    EXPECT_EQ(outline.nextSibling(A1), A2);
    EXPECT_EQ(outline.previousSibling(A1), nullptr);
    // Levels count from 0 at the top level, so A1a, two steps down, is 2.
    EXPECT_EQ(outline.level(A1a), 2);
    EXPECT_EQ(outline.level(B), 0);
    // totalCount counts all five nodes; rootCount counts only the two top-level ones.
    EXPECT_EQ(outline.totalCount(), 5);
    EXPECT_EQ(outline.rootCount(), 2);
}

TEST_F(OutlineFixture, NewNodesAreEmptyVisibleCollapsedAndUnselected) {
    // The new top-level node gets a default LinkItem, row height 20 and alignment 50, and the
    // focus stays empty because nothing in the fixture sets it.
    Node* n = outline.addChild(nullptr);
    EXPECT_EQ(n->data, LinkItem{});
    EXPECT_TRUE(n->isVisible());
    EXPECT_FALSE(n->isExpanded());
    EXPECT_FALSE(n->isSelected());
    EXPECT_EQ(n->rowHeight(), 20);
    EXPECT_EQ(n->alignment(), 50);
    EXPECT_EQ(outline.focused(), nullptr);
}

TEST_F(OutlineFixture, InsertBeforeAndAfterPlaceSiblings) {
    // Appending x first shows that the inserts below place siblings next to their reference node
    // and not at the end.
    addNamed(outline, nullptr, "x");
    Node* before = outline.insertBefore(A2);
    before->data.Name = "before A2";
    // A sibling after A1a stays under A1, one level below the node inserted before A2.
    Node* after = outline.insertAfter(A1a);
    after->data.Name = "after A1a";
    EXPECT_THAT(shape(outline), ElementsAre("A", "  A1", "    A1a", "    after A1a", "  before A2", "  A2", "B", "x"));
}

TEST_F(OutlineFixture, MoveAndCopyCarryTheSubtree) {
    // A1 takes its child A1a along as it becomes the last child of B.
    outline.moveNode(A1, B, AttachMode::LastChild);
    EXPECT_THAT(shape(outline), ElementsAre("A", "  A2", "B", "  A1", "    A1a"));
    // Before A puts A1 at the top level at row 0.
    outline.moveNode(A1, A, AttachMode::Before);
    EXPECT_THAT(shape(outline), ElementsAre("A1", "  A1a", "A", "  A2", "B"));
    // The copy duplicates A1's whole subtree and leaves A1 in place; only the copy is renamed, so
    // its child is still named A1a.
    Node* copy = outline.copyNode(A1, A2, AttachMode::FirstChild);
    copy->data.Name = "copy";
    EXPECT_THAT(shape(outline), ElementsAre("A1", "  A1a", "A", "  A2", "    copy", "      A1a", "B"));
}

TEST_F(OutlineFixture, ASubtreeTakenFromAnotherOutlineMovesWithOneAnnouncementOnEachSide) {
    Outline aside;
    Node* built = addNamed(aside, nullptr, "built");
    addNamed(aside, built, "inner");
    // Focus and selection sit inside the subtree that leaves, to show that both are dropped on the
    // way.
    aside.setFocused(built->child(0));
    aside.setSelected(built->child(0), true);
    RecordingListener here, there;
    outline.addListener(&here);
    aside.addListener(&there);
    // takeNode returns the same node, not a copy, now placed after A.
    EXPECT_EQ(outline.takeNode(aside, built, A, AttachMode::After), built);
    EXPECT_THAT(shape(outline), ElementsAre("A", "  A1", "    A1a", "  A2", "built", "  inner", "B"));
    EXPECT_TRUE(aside.isEmpty());
    EXPECT_EQ(aside.focused(), nullptr);
    EXPECT_EQ(aside.selectedCount(), 0);
    EXPECT_EQ(outline.selectedCount(), 0);
    EXPECT_FALSE(built->child(0)->isSelected());
    // Each side hears one insert or one removal for the whole subtree; nothing is announced for
    // inner on its own, and the focus loss in aside comes before the removal.
    EXPECT_THAT(here.events, ElementsAre("will insert #1", "inserted #1"));
    EXPECT_THAT(there.events, ElementsAre("focus inner>-", "will remove #0", "removed #0"));
    outline.removeListener(&here);
    aside.removeListener(&there);
}

TEST_F(OutlineFixture, MoveIntoOwnSubtreeIsRefusedAndOntoItselfDoesNothing) {
    try {
        // A1a lies under A, so placing A below it is refused with an OutlineError.
        outline.moveNode(A, A1a, AttachMode::LastChild);
        FAIL() << "move into own subtree accepted";
    } catch (const OutlineError& e) {
        EXPECT_STREQ(e.what(), "Target node cannot be a child node of the node to be moved.");
    }
    // Moving a node next to itself leaves the shape unchanged.
    outline.moveNode(A, A, AttachMode::After);
    EXPECT_THAT(shape(outline), ElementsAre("A", "  A1", "    A1a", "  A2", "B"));
}

TEST_F(OutlineFixture, SelectionIsCountedAndTakenInDocumentOrder) {
    outline.setSelected(B, true);
    outline.setSelected(A1a, true);
    outline.setSelected(A, true);
    EXPECT_EQ(outline.selectedCount(), 3);
    // The nodes were selected in the order B, A1a, A, but they come back in document order.
    EXPECT_THAT(names(outline.selectedNodes()), ElementsAre("A", "A1a", "B"));
    // A1a is dropped from the reduced selection because its ancestor A is also selected.
    EXPECT_THAT(names(outline.reducedSelection()), ElementsAre("A", "B"));
    // Deleting A also removes the selected A1a, so only B stays selected.
    outline.deleteNode(A);
    EXPECT_EQ(outline.selectedCount(), 1);
    // Only B is left in the outline, so selecting all still gives a count of 1.
    outline.selectAll();
    EXPECT_EQ(outline.selectedCount(), 1);
    outline.clearSelection();
    EXPECT_EQ(outline.firstSelected(), nullptr);
}

// The lists of selected and of marked nodes are kept by every road that selects, marks, removes or
// brings back a node: they always hold exactly the selected and the marked nodes in the outline.
TEST_F(OutlineFixture, TheSelectionAndMarkListsFollowEveryRoadThatChangesThem) {
    // A selected, cut-marked node in a second outline lets the take steps carry selection and
    // marks between outlines.
    Outline other;
    Node* elsewhere = addNamed(other, nullptr, "elsewhere");
    other.setSelected(elsewhere, true);
    other.setMark(elsewhere, ClipboardMark::Cut);
    // The order of selection() is not checked here, so both lists are sorted before they are
    // compared.
    auto sorted = [](std::vector<std::string> result) {
        std::sort(result.begin(), result.end());
        return result;
    };
    // A full forEach walk gives the marked nodes in document order; markedNodes must match it
    // exactly, order included.
    auto walkedMarks = [](const Outline& o) {
        std::vector<std::string> result;
        o.forEach([&](const Node* n) {
            if (n->mark() != ClipboardMark::None)
                result.push_back(n->data.Name);
        });
        return result;
    };
    // Deleted nodes are kept so that A1 can be put back by reattach in a later step.
    outline.setKeepsRemovedNodes(true);
    // The steps run in order and each one builds on the state the previous one left.
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"select and mark three",
         [&] {
             for (Node* n : {B, A1a, A}) {
                 outline.setSelected(n, true);
                 outline.setMark(n, ClipboardMark::Copy);
             }
         }},
        {"unselect and unmark the first listed",
         [&] {
             outline.setSelected(B, false);
             outline.setMark(B, ClipboardMark::None);
         }},
        {"mark one again", [&] { outline.setMark(A, ClipboardMark::Cut); }},
        {"delete a subtree holding selected and marked nodes", [&] { outline.deleteNode(A1); }},
        {"put it back", [&] { outline.reattach(A1, A, 0); }},
        {"select all", [&] { outline.selectAll(); }},
        {"states from the file", [&] { outline.setBase(A2, NodeBase{}); }},
        {"take a node from another outline",
         [&] { outline.takeNode(other, elsewhere, nullptr, AttachMode::LastChild); }},
        {"give a selected and marked subtree to another outline",
         [&] { other.takeNode(outline, A1, nullptr, AttachMode::LastChild); }},
        {"clear the selection and the marks",
         [&] {
             outline.clearSelection();
             outline.clearMarks();
         }},
        {"select and mark again, then clear the outline",
         [&] {
             outline.setKeepsRemovedNodes(false);
             outline.setSelected(B, true);
             outline.setMark(B, ClipboardMark::Copy);
             outline.clear();
         }},
    };
    // Each step is followed by the same three checks on both outlines.
    for (const auto& [name, step] : steps) {
        step();
        // Declared after the step, so the trace labels only the checks below it.
        SCOPED_TRACE(name);
        for (const Outline* o : {&outline, &other}) {
            EXPECT_EQ(sorted(names(o->selection())), sorted(names(o->selectedNodes())));
            EXPECT_EQ(names(o->markedNodes()), walkedMarks(*o));
            // The count kept by the outline must equal the size of its list.
            EXPECT_EQ(o->selectedCount(), static_cast<int>(o->selection().size()));
        }
    }
    // Both marked nodes left other: elsewhere moved into outline, and A1's subtree, taken from
    // outline, arrived without its marks.
    EXPECT_THAT(walkedMarks(other), ElementsAre()) << "the subtree taken in arrived unmarked";
}

TEST_F(OutlineFixture, DeleteSelectedRemovesSubtreesAndForgetsFocusInside) {
    outline.setFocused(A1a);
    outline.setSelected(A1, true);
    outline.setSelected(A1a, true);
    outline.setSelected(B, true);
    // A1a lies inside the selected A1, and B is selected too; the two subtrees go, leaving A with
    // A2.
    outline.deleteSelected();
    EXPECT_THAT(shape(outline), ElementsAre("A", "  A2"));
    // The focused A1a was deleted, so the focus is empty.
    EXPECT_EQ(outline.focused(), nullptr);
    EXPECT_EQ(outline.selectedCount(), 0);
}

// A parent's child bits say whether it has children and whether all of them are hidden, after each
// way its children come, go, hide and show.
TEST_F(OutlineFixture, ChildFlagsFollowTheStructure) {
    // Adds a node under parent and hides it straight away.
    auto hidden = [this](Node* parent, const char* name) {
        Node* n = addNamed(outline, parent, name);
        outline.setVisible(n, false);
        return n;
    };
    // Kept so that a later step can show it and then hide it again.
    Node* shownLater = hidden(A1, "hidden 1");
    hidden(A1, "hidden 2");
    // Set by the step that adds a visible child and used by the later move steps, so the steps
    // must run in order.
    Node* visible = nullptr;
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"as built", [] {}},
        {"its visible child hidden", [&] { outline.setVisible(A1a, false); }},
        {"a hidden child added", [&] { hidden(A1, "hidden 3"); }},
        {"a visible child added", [&] { visible = addNamed(outline, A1, "visible"); }},
        {"the visible child moved away", [&] { outline.moveNode(visible, B, AttachMode::LastChild); }},
        {"a hidden child shown", [&] { outline.setVisible(shownLater, true); }},
        {"it is hidden again", [&] { outline.setVisible(shownLater, false); }},
        {"a hidden child added to an item without children", [&] { hidden(A2, "under A2"); }},
        {"a visible child put first", [&] { outline.moveNode(visible, A1, AttachMode::FirstChild); }},
        {"every child deleted",
         [&] {
             // Deleting child 0 shifts the others down, so the loop ends when the count reaches 0.
             while (A1->childCount() > 0)
                 outline.deleteNode(A1->child(0));
         }},
    };
    for (const auto& [name, step] : steps) {
        step();
        SCOPED_TRACE(name);
        // The flags are checked on every node after every step. For example, once A1a is hidden,
        // A1's children A1a, hidden 1 and hidden 2 are all hidden, so AllChildrenHidden must be
        // set.
        outline.forEach([](const Node* n) {
            const bool anyVisible = n->hasVisibleChild();
            EXPECT_EQ(n->has(NodeState::HasChildren), n->childCount() > 0) << n->data.Name;
            EXPECT_EQ(n->has(NodeState::AllChildrenHidden), n->childCount() > 0 && !anyVisible) << n->data.Name;
        });
    }
}

TEST_F(OutlineFixture, DisplayedMeansVisibleUnderExpandedVisibleAncestors) {
    EXPECT_TRUE(outline.isDisplayed(A));
    // New nodes start collapsed, so A1 is not displayed until A is expanded.
    EXPECT_FALSE(outline.isDisplayed(A1));
    outline.setExpanded(A, true);
    EXPECT_TRUE(outline.isDisplayed(A1));
    outline.setVisible(A, false);
    // A1 is visible and A is expanded, yet hiding A takes A1 off the display.
    EXPECT_FALSE(outline.isDisplayed(A1));
}

TEST_F(OutlineFixture, ChangesAreAnnouncedBeforeAndAfter) {
    RecordingListener rec;
    outline.addListener(&rec);
    Node* n = addNamed(outline, A, "n");
    outline.moveNode(n, nullptr, AttachMode::FirstChild);
    outline.setFocused(n);
    outline.setSelected(n, true);
    outline.deleteNode(n);
    // n is inserted under A at row 2 (after A1 and A2) and moved to the top at row 0. Selecting it
    // is announced as a state change. Deleting it announces the focus loss before the removal.
    EXPECT_THAT(rec.events, ElementsAre("will insert A#2", "inserted A#2", "will move n to #0", "moved n", "focus ->n",
                                        "states n", "focus n>-", "will remove #0", "removed #0"));
    outline.removeListener(&rec);
}

TEST_F(OutlineFixture, BulkChangesAreAnnouncedOnce) {
    RecordingListener rec;
    outline.addListener(&rec);
    {
        // While this guard is alive, the 100 inserts and the clear are not announced one by one;
        // when it goes out of scope, listeners hear a single reset pair.
        OutlineUpdate update(outline);
        for (int i = 0; i < 100; ++i)
            outline.addChild(B);
        outline.clear();
    }
    outline.selectAll();
    // selectAll and setExpandedAll each announce one "all states".
    outline.setExpandedAll(true);
    EXPECT_THAT(rec.events, ElementsAre("will reset", "reset", "all states", "all states"));
    outline.removeListener(&rec);
}

TEST_F(OutlineFixture, AStatesBatchEndsWithOneAllStatesAndCountsShapeChanges) {
    RecordingListener rec;
    outline.addListener(&rec);
    const std::uint64_t before = outline.shapeChanges();
    {
        // State changes inside the batch are announced once, as "all states", when the batch ends.
        OutlineStatesUpdate batch(outline);
        outline.setSelected(A, true);
        outline.setMark(B, ClipboardMark::Copy);
        outline.selectAll();
        Node* n = addNamed(outline, B, "n"); // not a state: announced as it happens
        outline.setSelected(n, true);
    }
    // Selecting and marking do not change which rows are displayed, so the counter stays put.
    EXPECT_EQ(outline.shapeChanges(), before) << "selection and marks leave the displayed rows as they are";
    { OutlineStatesUpdate nothingChanges(outline); }
    {
        OutlineStatesUpdate batch(outline);
        // Expanding A and hiding A2 change the displayed rows, and together they raise the counter
        // by 2.
        outline.setExpanded(A, true);
        outline.setVisible(A2, false);
    }
    EXPECT_EQ(outline.shapeChanges(), before + 2);
    // The insert under B is announced at once. The first and third batches each give one "all
    // states", and the empty batch gives none.
    EXPECT_THAT(rec.events, ElementsAre("will insert B#0", "inserted B#0", "all states", "all states"));
    outline.removeListener(&rec);
}

TEST_F(OutlineFixture, SwapContentsExchangesNodesFocusAndSelection) {
    Outline other;
    Node* x = addNamed(other, nullptr, "x");
    other.setSelected(x, true);
    other.setFocused(x);
    // Nodes, focus and selection are exchanged as a whole; other receives the fixture tree with
    // nothing selected.
    outline.swapContents(other);
    EXPECT_THAT(shape(outline), ElementsAre("x"));
    EXPECT_EQ(outline.focused(), x);
    EXPECT_EQ(outline.selectedCount(), 1);
    EXPECT_THAT(shape(other), ElementsAre("A", "  A1", "    A1a", "  A2", "B"));
    EXPECT_EQ(other.selectedCount(), 0);
}

// Several nodes moved together end as moved one by one, whatever their parents and the place.
namespace placing {

// A (A1 to A4), B (B1, B2 with B2a, B3), C (C1 hidden, C2), D.
const std::vector<std::string> kOutline = {"A",    "  A1",    "  A2", "  A3", "  A4", "B",    "  B1",
                                           "  B2", "    B2a", "  B3", "C",    "  C1", "  C2", "D"};

// Walks in document order and returns the first node with that name, or nullptr; every name in
// kOutline is unique.
Node* node(const Outline& outline, const std::string& name) {
    for (Node* n = outline.first(); n; n = outline.next(n))
        if (n->data.Name == name)
            return n;
    return nullptr;
}

std::vector<Node*> nodes(const Outline& outline, const std::vector<std::string>& names) {
    std::vector<Node*> result;
    for (const std::string& name : names)
        result.push_back(node(outline, name));
    return result;
}

// C1 is hidden, so C starts with a visible and a hidden child for the tests that move C2 away.
void buildOutline(Outline& outline) {
    build(outline, kOutline);
    outline.setVisible(node(outline, "C1"), false);
}

// Each node with its level, its row as it knows it and its child flags.
std::vector<std::string> layout(const Outline& outline) {
    std::vector<std::string> lines;
    outline.forEach([&](const Node* n) {
        lines.push_back(std::string(2 * outline.level(n), ' ') + n->data.Name + " #" + std::to_string(n->index()) +
                        (n->has(NodeState::HasChildren) ? " children" : "") +
                        (n->has(NodeState::AllChildrenHidden) ? " all hidden" : ""));
    });
    return lines;
}

// Hears every change, as the undo history does.
struct EveryChange : OutlineListener {
    std::vector<std::string> events;
    // Returning true makes moves and removals reach this listener place by place, while views
    // receive only resets.
    bool hearsEveryChange() const override { return true; }
    void nodesAboutToBePlaced(const std::vector<NodePlace>& places) override {
        for (const NodePlace& p : places)
            events.push_back("will place " + p.node->data.Name + " (now #" + std::to_string(p.node->index()) +
                             ") at #" + std::to_string(p.row));
    }
    void nodesPlaced(const std::vector<NodePlace>& places) override {
        for (const NodePlace& p : places)
            events.push_back("placed " + p.node->data.Name + " #" + std::to_string(p.node->index()));
    }
    void nodeAboutToBeMoved(Node* n, Node*, int) override { events.push_back("will move " + n->data.Name); }
    void nodesAboutToBeRemoved(Node* p, int f, int l) override { events.push_back("will remove " + rows(p, f, l)); }
    void nodesRemoved(Node* p, int f, int l) override { events.push_back("removed " + rows(p, f, l)); }
    void nodesAboutToBeInserted(Node* p, int f, int l) override { events.push_back("will insert " + rows(p, f, l)); }
    void nodesInserted(Node* p, int f, int l) override { events.push_back("inserted " + rows(p, f, l)); }
    // The root has an empty name and prints as "top"; a range of more than one row prints as
    // "first-last".
    static std::string rows(const Node* parent, int first, int last) {
        return (parent->data.Name.empty() ? std::string("top") : parent->data.Name.str()) + " #" +
               std::to_string(first) + (last > first ? "-" + std::to_string(last) : "");
    }
};

} // namespace placing

// Every case is applied with moveNode, once per node in the listed order, and with a single
// moveNodes call; the two results must match in names, rows and flags.
TEST(OutlineMoveNodes, NodesMovedTogetherEndAsMovedOneByOne) {
    using namespace placing;
    struct Case {
        const char* what;
        std::vector<std::string> nodes; // in the order they move
        const char* target;             // nullptr: the top level
        AttachMode mode;
    } cases[] = {
        {"a run at the start of its parent, before a later sibling", {"A1", "A2"}, "A4", AttachMode::Before},
        {"a run in the middle after one of its own, which stays", {"A2", "A3", "A4"}, "A3", AttachMode::After},
        {"a run at the end, first into an earlier sibling", {"A3", "A4"}, "A1", AttachMode::FirstChild},
        {"spread over two parents, last into a third", {"A1", "A3", "B2", "B3"}, "C", AttachMode::LastChild},
        {"from two parents, before an item of one", {"A4", "B1"}, "A2", AttachMode::Before},
        {"to the top", {"B1", "C2"}, nullptr, AttachMode::FirstChild},
        {"to the end of the top level", {"A2", "B2"}, nullptr, AttachMode::LastChild},
        {"the only visible child leaves its hidden sibling", {"C2", "D"}, "A", AttachMode::Before},
        {"top-level items after a later one", {"A", "B"}, "C", AttachMode::After},
        {"in reverse order, after the parent", {"B3", "B1"}, "B", AttachMode::After},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Outline oneByOne, together;
        buildOutline(oneByOne);
        buildOutline(together);
        for (Node* n : nodes(oneByOne, c.nodes))
            oneByOne.moveNode(n, c.target ? node(oneByOne, c.target) : nullptr, c.mode);
        together.moveNodes(nodes(together, c.nodes), c.target ? node(together, c.target) : nullptr, c.mode);
        EXPECT_EQ(layout(together), layout(oneByOne));
    }
}

TEST(OutlineMoveNodes, ThePlacementIsOneResetToViewsAndPlaceByPlaceToWhoHearsEveryChange) {
    using namespace placing;
    Outline outline;
    buildOutline(outline);
    RecordingListener view;
    EveryChange history;
    outline.addListener(&view);
    outline.addListener(&history);
    // D is row 3 at the top level, so A1 is placed at 3 and B1 at 4, and D moves down to 5.
    outline.moveNodes(nodes(outline, {"A1", "B1"}), node(outline, "D"), AttachMode::Before);
    // The view hears one reset, while the history hears each node's current row and target row,
    // before and after.
    EXPECT_THAT(view.events, ElementsAre("will reset", "reset"));
    EXPECT_THAT(history.events, ElementsAre("will place A1 (now #0) at #3", "will place B1 (now #0) at #4",
                                            "placed A1 #3", "placed B1 #4"));
    view.events.clear();
    history.events.clear();
    // These are the places the nodes already hold, so nothing is announced.
    outline.placeNodes({{node(outline, "A1"), outline.root(), 3}, {node(outline, "B1"), outline.root(), 4}});
    EXPECT_THAT(view.events, ElementsAre()) << "every node was already in its place";
    EXPECT_THAT(history.events, ElementsAre());
    outline.removeListener(&view);
    outline.removeListener(&history);
}

TEST(OutlineMoveNodes, APlacementThatCannotBeMadeChangesNothing) {
    using namespace placing;
    Outline outline;
    buildOutline(outline);
    Outline other;
    Node* stranger = addNamed(other, nullptr, "stranger");
    Node* A = node(outline, "A");
    Node* A1 = node(outline, "A1");
    Node* A2 = node(outline, "A2");
    Node* B = node(outline, "B");
    // Each of these places is refused as a whole with kNodesCannotBePlaced, and the layout and
    // view stay unchanged.
    const std::pair<const char*, std::vector<NodePlace>> cases[] = {
        {"a node listed twice", {{A1, B, 0}, {A1, B, 1}}},
        {"two nodes at one row", {{A1, B, 0}, {A2, B, 0}}},
        {"a row past the parent's end", {{A1, A, 4}}},
        {"a row before its start", {{A1, B, -1}}},
        {"a parent inside a listed node", {{A, A1, 0}}},
        {"a node inside another listed node", {{A, B, 0}, {A1, B, 1}}},
        {"a node of another outline", {{stranger, B, 0}}},
        {"a parent of another outline", {{A1, stranger, 0}}},
        {"the root", {{outline.root(), B, 0}}},
    };
    const std::vector<std::string> before = layout(outline);
    RecordingListener view;
    outline.addListener(&view);
    for (const auto& [what, places] : cases) {
        SCOPED_TRACE(what);
        try {
            outline.placeNodes(places);
            ADD_FAILURE() << "placed";
        } catch (const OutlineError& e) {
            EXPECT_STREQ(e.what(), kNodesCannotBePlaced);
        }
        EXPECT_EQ(layout(outline), before);
    }
    try {
        // A2 lies inside A, so the whole move is refused before B3, listed first, is moved.
        outline.moveNodes({node(outline, "B3"), A}, A2, AttachMode::LastChild);
        ADD_FAILURE() << "moved into its own subtree";
    } catch (const OutlineError& e) {
        EXPECT_STREQ(e.what(), kMoveIntoOwnSubtree);
    }
    EXPECT_EQ(layout(outline), before) << "not even the nodes before the refused one moved";
    EXPECT_THAT(view.events, ElementsAre());
    outline.removeListener(&view);
}

// Nodes deleted together and put back together: views hear one reset each time, a listener hearing
// every change hears the runs of rows, removed from the last back and put back parents first.
TEST(OutlineRemoveNodes, NodesLeaveAndComeBackTogetherAsRunsOfRows) {
    using namespace placing;
    Outline outline;
    buildOutline(outline);
    // Removed nodes are kept so that reattachNodes can bring them back below.
    outline.setKeepsRemovedNodes(true);
    const std::vector<std::string> before = layout(outline);
    // Selection, a mark and the focus are put on nodes that are about to leave, to show that all
    // three are dropped.
    outline.setSelected(node(outline, "B2a"), true);
    outline.setSelected(node(outline, "C2"), true);
    outline.setMark(node(outline, "A4"), ClipboardMark::Cut);
    outline.setFocused(node(outline, "B2a"));
    RecordingListener view;
    EveryChange history;
    outline.addListener(&view);
    outline.addListener(&history);
    Node* A = node(outline, "A");
    Node* B = node(outline, "B");
    Node* C = node(outline, "C");
    // B2a lies inside B2, A2 is named twice; then B alone, which the root is not.
    const std::vector<Node*> gone = nodes(outline, {"A1", "B2a", "A2", "A4", "B2", "A2", "C2"});
    // B2a goes with B2, and the repeated A2 leaves once. In A, row 3 (A4) is announced before rows
    // 0-1 (A1 and A2), and every "will remove" comes before any "removed".
    outline.removeNodes(gone);
    // The root in the list is passed over without an error; B leaves from top row 1.
    outline.removeNodes({outline.root(), B});
    EXPECT_THAT(view.events, ElementsAre("will reset", "reset", "will reset", "reset"));
    EXPECT_EQ(outline.focused(), nullptr);
    EXPECT_THAT(history.events, ElementsAre("will remove A #3", "will remove A #0-1", "will remove B #1",
                                            "will remove C #1", "removed A #3", "removed A #0-1", "removed B #1",
                                            "removed C #1", "will remove top #1", "removed top #1"));
    // A keeps only A3, and C's one remaining child C1 is hidden, so C reads "all hidden"; D moves
    // up to row 2.
    EXPECT_THAT(layout(outline),
                ElementsAre("A #0 children", "  A3 #0", "C #1 children all hidden", "  C1 #0", "D #2"));
    EXPECT_EQ(outline.selectedCount(), 0);
    EXPECT_THAT(outline.markedNodes(), ElementsAre());

    view.events.clear();
    history.events.clear();
    // After B2 left, B holds B1 at row 0 and B3 at row 1; B3 never left.
    Node* B3 = B->child(1);
    // B2 goes back into B, which comes back too.
    const std::vector<NodePlace> back = {{gone[0], A, 0}, {gone[3], A, 3}, {gone[2], A, 1},
                                         {gone[4], B, 1}, {gone[6], C, 1}, {B, outline.root(), 1}};
    const std::pair<const char*, std::vector<NodePlace>> refused[] = {
        {"a node that did not leave", {{B3, B, 0}, {B, outline.root(), 1}}},
        {"a node listed twice", {{gone[0], A, 0}, {gone[0], A, 1}}},
        {"two nodes at one row", {{gone[0], A, 0}, {gone[2], A, 0}}},
        {"a row past the parent's end", {{gone[0], A, 2}}},
        {"a row before its start", {{gone[0], A, -1}}},
        {"a parent that does not come back", {{gone[4], B, 1}}},
        {"a node into its own subtree", {{B, B3, 0}}},
        {"two nodes each into the other", {{gone[4], B, 1}, {B, gone[4], 0}}},
    };
    for (const auto& [what, places] : refused) {
        SCOPED_TRACE(what);
        EXPECT_THROW(outline.reattachNodes(places), OutlineError);
    }
    EXPECT_THAT(view.events, ElementsAre());
    outline.reattachNodes(back);
    EXPECT_THAT(view.events, ElementsAre("will reset", "reset"));
    // Parents come back before their children: B returns at top row 1 before B2 is announced under
    // B.
    EXPECT_THAT(history.events, ElementsAre("will insert A #0-1", "will insert A #3", "will insert C #1",
                                            "will insert top #1", "will insert B #1", "inserted A #0-1",
                                            "inserted A #3", "inserted C #1", "inserted top #1", "inserted B #1"));
    EXPECT_EQ(layout(outline), before);
    // B2a and C2 come back selected and A4 comes back marked; the focus is not restored.
    EXPECT_EQ(outline.selectedCount(), 2);
    EXPECT_THAT(names(outline.markedNodes()), ElementsAre("A4"));
    outline.removeListener(&view);
    outline.removeListener(&history);
}

TEST(OutlineSelection, TheSelectionIsTakenInDocumentOrderWhateverOrderItemsWereSelectedIn) {
    using namespace placing;
    struct Case {
        std::vector<std::string> selected, ordered, reduced;
    };
    const Case cases[] = {
        {{"B3", "A1", "D", "B2a", "A"}, {"A", "A1", "B2a", "B3", "D"}, {"A", "B2a", "B3", "D"}},
        {{"B2a", "B2", "C2", "A4", "A2"}, {"A2", "A4", "B2", "B2a", "C2"}, {"A2", "A4", "B2", "C2"}},
        {{"D", "C", "B", "A"}, {"A", "B", "C", "D"}, {"A", "B", "C", "D"}},
        {{"C1", "B2a", "A3", "A1"}, {"A1", "A3", "B2a", "C1"}, {"A1", "A3", "B2a", "C1"}},
        {{"A2", "A1", "A3", "A4", "A"}, {"A", "A1", "A2", "A3", "A4"}, {"A"}},
    };
    for (const auto& [selected, ordered, reduced] : cases) {
        Outline outline;
        buildOutline(outline);
        for (Node* n : nodes(outline, selected))
            outline.setSelected(n, true);
        // Unselecting and reselecting the first name moves it within the internal list, and the
        // results must still follow document order.
        outline.setSelected(node(outline, selected.front()), false); // the list's order shuffled
        outline.setSelected(node(outline, selected.front()), true);
        EXPECT_THAT(names(outline.selectedNodes()), ElementsAreArray(ordered));
        EXPECT_EQ(outline.firstSelected()->data.Name, ordered.front());
        EXPECT_THAT(names(outline.reducedSelection()), ElementsAreArray(reduced));
    }
}

// A few thousand selected items are sorted into order, more are found by a walk: both give the order
// of the outline, selected from the last item back.
TEST(OutlineSelection, SmallAndLargeSelectionsAreTakenInTheOrderOfTheOutline) {
    for (const int count : {10, 4096, 4097, 6000}) {
        Outline outline;
        std::vector<Node*> order;
        // Each group is a top-level node with up to nine children, added until count is reached;
        // order ends up in document order.
        for (int top = 0; static_cast<int>(order.size()) < count; ++top) {
            Node* group = addNamed(outline, nullptr, "group " + std::to_string(top));
            order.push_back(group);
            for (int child = 0; child < 9 && static_cast<int>(order.size()) < count; ++child)
                order.push_back(addNamed(outline, group, "item " + std::to_string(order.size())));
        }
        // A trailing unselected node that the order must leave out.
        addNamed(outline, nullptr, "unselected");
        // Selecting from the last node back makes the selection order the reverse of document
        // order.
        for (auto n = order.rbegin(); n != order.rend(); ++n)
            outline.setSelected(*n, true);
        EXPECT_EQ(outline.selectedNodes(), order) << count;
        EXPECT_EQ(outline.firstSelected(), order.front()) << count;
    }
}

TEST(OutlineSort, RootChildrenSortStablyByName) {
    Outline outline;
    int position = 0;
    for (const char* name : {"b", "a", "c", "a"})
        addNamed(outline, nullptr, name)->data.URL = name + std::string("-") + std::to_string(++position);
    outline.sortRootChildren(true);
    // The two nodes named a keep their insertion order, a-2 before a-4, which shows the sort is
    // stable.
    EXPECT_EQ(outline.root()->child(0)->data.URL, "a-2");
    EXPECT_EQ(outline.root()->child(1)->data.URL, "a-4");
    outline.sortRootChildren(false);
    // false sorts in descending order by name.
    EXPECT_THAT(shape(outline), ElementsAre("c", "b", "a", "a"));
}

TEST(OutlineDepth, AVeryDeepOutlineIsBuiltWalkedAndDestroyedWithoutRecursion) {
    Outline outline;
    Node* n = nullptr;
    // Each node is the only child of the one before, making a chain 200000 levels deep that is
    // also destroyed at the end of the test.
    for (int i = 0; i < 200000; ++i)
        n = outline.addChild(n);
    EXPECT_EQ(outline.lastDeepest(), n);
    EXPECT_EQ(outline.totalCount(), 200000);
}

} // namespace

// The start collection is read on a thread of its own while the window builds its own outlines:
// nodes and their texts taken on two threads at once stay each thread's own.
TEST(OutlineThreads, TwoOutlinesBuiltOnTwoThreadsAtOnceStayWhole) {
    constexpr int kItems = 20000;
    auto build = [](Outline& outline, const std::string& prefix) {
        for (int i = 0; i < kItems; ++i) {
            Node* n = addNamed(outline, nullptr, prefix + std::to_string(i));
            // Every third node, starting at 0, is deleted: of the 20000 names, 6667 go and 13333
            // stay.
            if (i % 3 == 0)
                outline.deleteNode(n); // freed nodes go back to the shared storage meanwhile
        }
    };
    Outline onThread, here;
    std::thread other([&] { build(onThread, "thread "); });
    build(here, "here ");
    other.join();
    // Each outline must hold exactly its own names, in order, with nothing from the other thread.
    for (auto [outline, prefix] : {std::pair{&onThread, "thread "}, std::pair{&here, "here "}}) {
        std::vector<std::string> expected;
        for (int i = 0; i < kItems; ++i)
            if (i % 3 != 0)
                expected.push_back(prefix + std::to_string(i));
        EXPECT_EQ(shape(*outline), expected);
    }
}

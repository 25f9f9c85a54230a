// The undo history over an outline alone: what makes a step, the bounds, what drops steps, and a
// step that cannot be applied.
#include "collection/UndoHistory.h"
#include "collection/Documents.h"
#include "collection/FileIO.h"
#include "collection/NodeStream.h"
#include "support/ScratchFolder.h"
#include "support/TestOutlines.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>

namespace {

using ::testing::ElementsAre;

// A, B (expanded, with B1, B2), C; the history over it.
struct History : ::testing::Test {
    History() {
        addNamed(tree, nullptr, "A");
        Node* b = addNamed(tree, nullptr, "B");
        addNamed(tree, b, "B1");
        addNamed(tree, b, "B2");
        addNamed(tree, nullptr, "C");
        tree.setExpanded(b, true);
        undo.clear();
    }
    Node* item(const std::string& name) {
        for (Node* n = tree.first(); n; n = tree.next(n))
            if (n->data.Name == name)
                return n;
        return nullptr;
    }
    void rename(const std::string& from, const std::string& to) {
        UndoStepScope step(undo, "Rename Item");
        tree.editRecord(item(from), [&to](LinkItem& r) { r.Name = to; });
    }
    // A change the history does not hear, which no command can make.
    template <class F> void behindTheHistorysBack(F&& change) {
        tree.removeListener(&undo);
        change();
        tree.addListener(&undo);
    }
    // Undoing the newest step fails: the outline is left as it is, and the history is emptied.
    void expectUndoToFailLeavingTheOutlineWhole() {
        const Bytes before = writeOutline(tree);
        const UndoOutcome outcome = undo.undo();
        EXPECT_FALSE(outcome.applied);
        EXPECT_FALSE(outcome.error.empty());
        EXPECT_EQ(writeOutline(tree), before);
        EXPECT_FALSE(undo.canUndo());
        EXPECT_FALSE(undo.canRedo());
    }
    Outline tree;
    UndoHistory undo{tree};
};

TEST_F(History, AStepIsWhatOneCommandChangedNamedByTheScopeThatMadeItsFirstChange) {
    {
        UndoStepScope command(undo, "Show Item Info");
        UndoStepScope dialog(undo, "Item Properties");
        tree.editRecord(item("A"), [](LinkItem& r) { r.URL = "https://example.org/"; });
    }
    EXPECT_EQ(undo.undoCount(), 1u);
    EXPECT_EQ(undo.undoName(), "Item Properties");
    {
        UndoStepScope command(undo, "Group Items");
        Node* group = tree.insertNode(item("A"), AttachMode::Before);
        tree.moveNode(item("A"), group, AttachMode::LastChild);
        tree.moveNode(item("C"), group, AttachMode::LastChild);
    }
    EXPECT_EQ(undo.undoCount(), 2u) << "one command is one step, however much it changed";
    EXPECT_EQ(undo.undoName(), "Group Items");
    {
        UndoStepScope nothing(undo, "Goto Next");
        tree.setFocused(item("B1"));
        tree.setExpanded(item("B"), true);
        tree.setSelected(item("B2"), true);
        tree.editRecord(item("B2"), [](LinkItem&) {}); // an edit that changes nothing
    }
    EXPECT_EQ(undo.undoCount(), 2u) << "a step that changed nothing is dropped";

    ASSERT_TRUE(undo.undo().applied);
    EXPECT_THAT(shape(tree), ElementsAre("A", "B", "  B1", "  B2", "C"));
    ASSERT_TRUE(undo.undo().applied);
    EXPECT_EQ(item("A")->data.URL, "");
    EXPECT_FALSE(undo.canUndo());
    EXPECT_FALSE(undo.undo().applied);
    EXPECT_EQ(undo.redoName(), "Item Properties");
}

TEST_F(History, ChangesOutsideAnyCommandGatherInOneStepOfTheirOwn) {
    addNamed(tree, nullptr, "D");
    tree.deleteNode(item("A"));
    EXPECT_TRUE(undo.canUndo());
    EXPECT_EQ(undo.undoName(), kChangesOutsideCommands);
    rename("C", "C2"); // a command finishes them first
    EXPECT_EQ(undo.undoCount(), 2u);
    undo.undo();
    undo.undo();
    EXPECT_THAT(shape(tree), ElementsAre("A", "B", "  B1", "  B2", "C"));
}

TEST_F(History, ANewChangeAfterAnUndoDropsTheRedoSteps) {
    rename("A", "A2");
    rename("C", "C2");
    undo.undo();
    EXPECT_TRUE(undo.canRedo());
    rename("B", "B0");
    EXPECT_FALSE(undo.canRedo());
    EXPECT_FALSE(undo.redo().applied);
    EXPECT_THAT(shape(tree), ElementsAre("A2", "B0", "  B1", "  B2", "C"));
}

TEST_F(History, TheLast200StepsAreKeptAndTheOldestGoFirst) {
    for (int i = 0; i < 250; ++i)
        rename(i == 0 ? "A" : "A" + std::to_string(i - 1), "A" + std::to_string(i));
    EXPECT_EQ(undo.undoCount(), 200u);
    while (undo.canUndo())
        undo.undo();
    EXPECT_EQ(item("A49")->data.Name, "A49") << "the 50 oldest renames are no longer undone";
    EXPECT_EQ(undo.redoCount(), 200u);
}

TEST_F(History, TheMemoryLimitDropsOldStepsButKeepsTheNewest) {
    Outline big;
    UndoHistory limited(big, UndoLimits{200, 4096});
    for (int i = 0; i < 40; ++i) {
        UndoStepScope step(limited, "Add Item");
        addNamed(big, nullptr, std::string(100, 'x'));
    }
    EXPECT_LE(limited.bytes(), 4096u);
    EXPECT_GT(limited.undoCount(), 1u);
    EXPECT_LT(limited.undoCount(), 40u);
    {
        UndoStepScope step(limited, "Delete Items");
        OutlineUpdate batch(big);
        while (!big.isEmpty())
            big.deleteNode(big.first());
    }
    EXPECT_EQ(limited.undoCount(), 1u) << "a step larger than the limit is still the newest";
    EXPECT_GT(limited.bytes(), 4096u);
    limited.undo();
    EXPECT_EQ(big.rootCount(), 40);
}

// A listener of the kind a view is: inside a batch it hears the reset, and nothing else.
struct ResetCounter : OutlineListener {
    int resets = 0, others = 0;
    void reset() override { ++resets; }
    void nodesAboutToBeRemoved(Node*, int, int) override { ++others; }
    void nodesAboutToBeInserted(Node*, int, int) override { ++others; }
    void nodeAboutToBeMoved(Node*, Node*, int) override { ++others; }
};

TEST_F(History, ABatchIsRecordedNodeByNodeWhileOtherListenersHearOneReset) {
    ResetCounter view;
    tree.addListener(&view);
    const Bytes before = writeOutline(tree);
    {
        UndoStepScope step(undo, "Delete Items");
        OutlineUpdate batch(tree);
        tree.deleteNode(item("B1"));
        tree.moveNode(item("C"), item("A"), AttachMode::Before);
        tree.clear();
    }
    EXPECT_EQ(view.resets, 1);
    EXPECT_EQ(view.others, 0);
    const Bytes after = writeOutline(tree);
    undo.undo();
    EXPECT_THAT(shape(tree), ElementsAre("A", "B", "  B1", "  B2", "C"));
    EXPECT_EQ(writeOutline(tree), before);
    undo.redo();
    EXPECT_EQ(writeOutline(tree), after);
    tree.removeListener(&view);
}

TEST_F(History, UndoRestoresFocusAndSelectionButNotLaunchStamps) {
    tree.setFocused(item("B2"));
    tree.setSelected(item("B2"), true);
    tree.setSelected(item("C"), true);
    {
        UndoStepScope step(undo, "Delete Items");
        tree.deleteSelected();
        tree.setFocused(item("A"));
    }
    item("A")->data.AccessInfo = "Last visited: 11.12.2026 10:00"; // a launch: no step
    tree.recordChanged(item("A"));
    rename("A", "renamed");
    tree.setExpanded(item("B"), false);
    undo.undo();
    EXPECT_EQ(item("A")->data.AccessInfo, "Last visited: 11.12.2026 10:00");
    const UndoOutcome outcome = undo.undo();
    EXPECT_THAT(shape(tree), ElementsAre("A", "B", "  B1", "  B2", "C"));
    EXPECT_EQ(tree.focused(), item("B2"));
    EXPECT_EQ(outcome.shown, item("B2"));
    EXPECT_THAT(names(tree.selectedNodes()), ElementsAre("B2", "C"));
    EXPECT_TRUE(item("B")->isExpanded()) << "the ancestors of what changed are expanded";
    undo.redo();
    EXPECT_EQ(tree.focused(), item("A"));
    EXPECT_EQ(tree.selectedCount(), 0);
}

// A step that left the selection alone keeps no copy of it until the selection changes; undo then
// brings back the selection the step had, and redo the one it left.
TEST_F(History, ASelectionChangedAfterTheStepsIsRestoredByUndo) {
    tree.setSelected(item("B1"), true);
    tree.setSelected(item("C"), true);
    {
        UndoStepScope step(undo, "Move Items Up");
        tree.moveNode(item("C"), item("A"), AttachMode::Before);
    }
    rename("A", "A renamed"); // a second step over the same selection
    tree.clearSelection();
    tree.setSelected(item("B2"), true);
    undo.undo();
    EXPECT_THAT(names(tree.selectedNodes()), ElementsAre("C", "B1"));
    tree.setSelected(item("A"), true);
    undo.undo();
    EXPECT_THAT(shape(tree), ElementsAre("A", "B", "  B1", "  B2", "C"));
    EXPECT_THAT(names(tree.selectedNodes()), ElementsAre("B1", "C"));
    undo.redo();
    EXPECT_THAT(names(tree.selectedNodes()), ElementsAre("C", "B1"));
}

TEST_F(History, OpeningAnotherCollectionEmptiesTheHistoryAndSavingDoesNot) {
    ScratchFolder folder("undo-open");
    Documents documents(tree, folder.path().string() + "/");
    rename("A", "A2");
    documents.SaveTree((folder.path() / "first.goto").string());
    EXPECT_TRUE(undo.canUndo());
    Outline other;
    addNamed(other, nullptr, "other");
    const Bytes bytes = writeOutline(other);
    writeFileSafely((folder.path() / "other.goto").string(), bytes);
    documents.LoadTree((folder.path() / "other.goto").string());
    EXPECT_FALSE(undo.canUndo());
    EXPECT_FALSE(undo.canRedo());
    EXPECT_THAT(shape(tree), ElementsAre("other"));
}

// Removals heard one after another (from different parents, one of several rows) are one change,
// taken back newest first.
TEST_F(History, RemovalsInARowComeBackInTheirPlaces) {
    const Bytes before = writeOutline(tree);
    {
        UndoStepScope step(undo, "Delete Items");
        tree.deleteNode(item("B2"));
        tree.deleteNode(item("A"));
        tree.deleteNode(item("B1"));
        tree.clear();
    }
    EXPECT_TRUE(tree.isEmpty());
    undo.undo();
    EXPECT_THAT(shape(tree), ElementsAre("A", "B", "  B1", "  B2", "C"));
    EXPECT_EQ(writeOutline(tree), before);
    undo.redo();
    EXPECT_TRUE(tree.isEmpty());
    undo.undo();
    EXPECT_EQ(writeOutline(tree), before);
}

// A view hears a step of many operations taken back as one reset, however few changes hold them
// (here one run of 100 removals), and a short step operation by operation.
TEST_F(History, AViewHearsALongStepTakenBackAsOneReset) {
    for (int i = 0; i < 100; ++i)
        addNamed(tree, nullptr, "D" + std::to_string(i));
    undo.clear();
    {
        UndoStepScope step(undo, "Delete Items");
        for (int i = 0; i < 100; ++i)
            tree.deleteNode(item("D" + std::to_string(i)));
    }
    rename("A", "A renamed");
    ResetCounter view;
    tree.addListener(&view);
    undo.undo();
    EXPECT_EQ(view.resets, 0);
    undo.undo();
    EXPECT_EQ(view.resets, 1);
    EXPECT_EQ(view.others, 0);
    EXPECT_EQ(tree.rootCount(), 103);
    tree.removeListener(&view);
}

// A failure halfway through a run of removals: the nodes already put back go again, the others stay
// kept until the history lets them go.
TEST_F(History, ARunOfRemovalsThatCannotComeBackLeavesTheOutlineWhole) {
    {
        UndoStepScope step(undo, "Delete Items");
        tree.deleteNode(item("B2"));
        tree.deleteNode(item("C"));
    }
    // B2's row is no longer there: B1, before it, was taken away.
    Outline elsewhere;
    behindTheHistorysBack([&] { elsewhere.takeNode(tree, item("B1"), nullptr, AttachMode::LastChild); });
    expectUndoToFailLeavingTheOutlineWhole();
    EXPECT_THAT(shape(tree), ElementsAre("A", "B"));
}

// A whole collection replaced by another's items in one batch, as a restored backup replaces it.
TEST_F(History, ItemsTakenFromAnotherOutlineInABatchGoBackThere) {
    Outline other;
    addNamed(other, nullptr, "X");
    addNamed(other, addNamed(other, nullptr, "Y"), "Y1");
    for (int i = 0; i < 100; ++i) // more changes than are taken back one by one
        addNamed(other, nullptr, "Z" + std::to_string(i)), addNamed(tree, nullptr, "D" + std::to_string(i));
    undo.clear();
    const Bytes before = writeOutline(tree);
    {
        UndoStepScope step(undo, "Restore Backup");
        OutlineUpdate batch(tree);
        while (!tree.isEmpty())
            tree.deleteNode(tree.root()->child(0));
        while (!other.isEmpty())
            tree.takeNode(other, other.root()->child(0), nullptr, AttachMode::LastChild);
    }
    const Bytes after = writeOutline(tree);
    undo.undo();
    EXPECT_EQ(writeOutline(tree), before);
    undo.redo();
    EXPECT_EQ(writeOutline(tree), after);
}

// An inverse that fails (here because the outline was changed behind the history's back, which no
// command can do) leaves the outline as it was and empties the history.
TEST_F(History, AStepThatCannotBeAppliedLeavesTheOutlineWholeAndEmptiesTheHistory) {
    {
        UndoStepScope step(undo, "Restructure");
        tree.editRecord(item("A"), [](LinkItem& r) { r.Name = "A renamed"; });
        tree.moveNode(item("C"), item("B"), AttachMode::LastChild);
        tree.deleteNode(item("B1"));
    }
    // Its last change is taken back (B1 returns to B), the next one finds C no longer where it went.
    behindTheHistorysBack([&] {
        tree.moveNode(item("C"), nullptr, AttachMode::LastChild);
        tree.moveNode(item("B"), item("C"), AttachMode::LastChild);
    });
    expectUndoToFailLeavingTheOutlineWhole();
}

// A first item A; a group G of 300 children g0 to g299, every tenth with two children of its own and
// g10 expanded; a group H of 100 children h0 to h99; 100 more top-level items t0 to t99. G and H are
// expanded, as undo expands the branch of the item it shows. Long runs of
// them are deleted or inserted together, as commands over many items make them.
struct LongRuns {
    LongRuns() {
        std::vector<std::string> lines = {"A", "G"};
        for (int i = 0; i < 300; ++i) {
            const std::string g = "g" + std::to_string(i);
            lines.push_back("  " + g);
            if (i % 10 == 0)
                lines.insert(lines.end(), {"    " + g + ".1", "    " + g + ".2"});
        }
        lines.emplace_back("H");
        for (const std::string& h : numbered("  h", 0, 99))
            lines.push_back(h);
        for (const std::string& t : numbered("t", 0, 99))
            lines.push_back(t);
        build(tree, lines);
        tree.setExpanded(item("G"), true);
        tree.setExpanded(item("g10"), true);
        tree.setExpanded(item("H"), true);
        undo.clear();
    }
    Node* item(const std::string& name) const {
        for (Node* n = tree.first(); n; n = tree.next(n))
            if (n->data.Name == name)
                return n;
        ADD_FAILURE() << "no item " << name;
        return nullptr;
    }
    // What undo and redo restore: the saved bytes, the focus and the selection.
    struct Marks {
        Bytes bytes;
        std::string focus;
        std::vector<std::string> selected;
    };
    Marks marks() const {
        std::vector<std::string> selected = names(tree.selection());
        std::sort(selected.begin(), selected.end());
        return {writeOutline(tree), tree.focused() ? tree.focused()->data.Name.str() : "", selected};
    }
    // Every node knows its row and parent, its child flags are its children's, and the selection's
    // list holds exactly the selected nodes.
    void expectWellFormed() const {
        int selected = 0;
        tree.forEachInSubtree(tree.root(), [&](const Node* n) {
            for (int row = 0; row < n->childCount(); ++row) {
                EXPECT_EQ(n->child(row)->parent(), n);
                EXPECT_EQ(n->child(row)->index(), row);
            }
            if (n != tree.root()) {
                EXPECT_EQ(n->states(), withChildBits(n->states(), *n)) << n->data.Name;
            }
            selected += n->isSelected() ? 1 : 0;
        });
        EXPECT_EQ(tree.selectedCount(), selected);
    }
    Outline tree;
    UndoHistory undo{tree};
};

struct LongRunCase {
    const char* what;
    std::vector<std::string> selected; // the items selected, the first focused, before the command
    std::function<void(LongRuns&)> command;
};

// Deletes the selected items, as "Delete Items" does with many, and leaves H focused and selected.
void deleteSelected(LongRuns& r) {
    r.tree.removeNodes(r.tree.reducedSelection());
    r.tree.setFocused(r.item("H"));
    r.tree.clearSelection();
    r.tree.setSelected(r.item("H"), true);
}

TEST(UndoLongRuns, UndoAndRedoRestoreTheBytesFocusAndSelection) {
    const LongRunCase cases[] = {
        {"a run at the start of a large parent", numbered("g", 0, 99), deleteSelected},
        {"a run in the middle", numbered("g", 100, 199), deleteSelected},
        {"a run at the end", numbered("g", 200, 299), deleteSelected},
        {"a spread selection", numbered("g", 0, 299, 3), deleteSelected},
        {"runs in two parents", joined({numbered("h", 10, 89), numbered("g", 50, 149)}), deleteSelected},
        {"selected items inside selected ones, and one whose parent stays",
         joined({numbered("g", 0, 99), {"g10.1", "g20.2", "g150.1"}}), deleteSelected},
        {"every child of a group", numbered("h", 0, 99), deleteSelected},
        {"top-level items", joined({numbered("t", 20, 89), {"A", "g5"}}), deleteSelected},
        {"a run inserted after one item, one by one",
         {"g150", "h3"},
         [](LongRuns& r) {
             for (int i = 0; i < 100; ++i)
                 r.tree.insertNode(r.item("g150"), AttachMode::After)->data.Name = "new" + std::to_string(i);
             r.tree.setSelected(r.item("new7"), true);
         }},
        {"a new group and many items inside it",
         {"h50"},
         [](LongRuns& r) {
             Node* group = r.tree.insertNode(r.item("g40"), AttachMode::Before);
             for (int i = 0; i < 80; ++i)
                 r.tree.insertNode(group, AttachMode::FirstChild);
             r.tree.insertNode(r.item("g40"), AttachMode::After);
             r.tree.setExpanded(group, true);
             r.tree.setFocused(group->child(3));
         }},
    };
    for (const LongRunCase& c : cases) {
        SCOPED_TRACE(c.what);
        LongRuns r;
        for (const std::string& name : c.selected)
            r.tree.setSelected(r.item(name), true);
        r.tree.setFocused(r.item(c.selected.front()));
        const LongRuns::Marks before = r.marks();
        {
            UndoStepScope step(r.undo, "Edit");
            c.command(r);
        }
        const LongRuns::Marks after = r.marks();
        ASSERT_NE(before.bytes, after.bytes);
        const std::pair<const char*, const LongRuns::Marks*> phases[] = {
            {"undo", &before}, {"redo", &after}, {"undo again", &before}};
        for (const auto& [phase, expected] : phases) {
            SCOPED_TRACE(phase);
            const UndoOutcome outcome = phase[0] == 'u' ? r.undo.undo() : r.undo.redo();
            EXPECT_TRUE(outcome.applied) << outcome.error;
            const LongRuns::Marks now = r.marks();
            EXPECT_TRUE(now.bytes == expected->bytes);
            EXPECT_EQ(now.focus, expected->focus);
            EXPECT_EQ(now.selected, expected->selected);
            r.expectWellFormed();
        }
    }
}

// Runs in two parents deleted together, one of which lost children behind the history's back: the
// other's items come back, the first that cannot fails, and what came back goes again.
TEST(UndoLongRuns, ALongRunThatCannotComeBackLeavesTheOutlineWhole) {
    LongRuns r;
    for (const std::string& name : joined({numbered("g", 100, 199), numbered("h", 0, 99)}))
        r.tree.setSelected(r.item(name), true);
    {
        UndoStepScope step(r.undo, "Delete Items");
        r.tree.removeNodes(r.tree.reducedSelection());
    }
    Outline elsewhere;
    r.tree.removeListener(&r.undo);
    for (const std::string& name : joined({{"g0"}, numbered("g", 200, 299)}))
        elsewhere.takeNode(r.tree, r.item(name), nullptr, AttachMode::LastChild);
    r.tree.addListener(&r.undo);
    const Bytes before = writeOutline(r.tree);
    const UndoOutcome outcome = r.undo.undo();
    EXPECT_FALSE(outcome.applied);
    EXPECT_FALSE(outcome.error.empty());
    EXPECT_TRUE(writeOutline(r.tree) == before);
    r.expectWellFormed();
}

} // namespace

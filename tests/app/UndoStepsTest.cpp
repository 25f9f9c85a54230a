// Undo and redo through the real window: every kind of change a user makes to the collection, by
// every road, is one step that undo takes back to the very bytes the collection had and redo brings
// forward again.
#include "app/TForm1.h"
#include "collection/ItemType.h"
#include "collection/NodeStream.h"
#include "keys/MenuMnemonics.h"
#include "support/TestOutlines.h"
#include "support/WindowUnderTest.h"
#include "ui/OutlineDragDrop.h"
#include "ui/OutlineView.h"
#include "ui/TLinkPropForm.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace {

using ::testing::ElementsAre;

// A window over the collection
//   A (group) / A1, A2 (group) / A21;  B;  C
// with every group expanded.
struct UndoWindow : WindowUnderTest {
    // The collection is built in memory and written to links.goto in the scratch folder before
    // start(), so the window opens with it as its stored collection.
    UndoWindow() : WindowUnderTest("undo") {
        Outline stored;
        Node* a = addNamed(stored, nullptr, "A");
        a->data.ItemType = ItemType::Group;
        addNamed(stored, a, "A1")->data.URL = "https://example.org/a1";
        Node* a2 = addNamed(stored, a, "A2");
        a2->data.ItemType = ItemType::Group;
        addNamed(stored, a2, "A21");
        addNamed(stored, nullptr, "B");
        addNamed(stored, nullptr, "C");
        // Only nodes with children are expanded, that is A and A2. Leaves stay collapsed, which
        // keeps the stored bytes the same from one run to the next.
        stored.forEach([&stored](Node* n) { stored.setExpanded(n, n->childCount() > 0); });
        const Bytes bytes = writeOutline(stored);
        // The file is written in binary mode so the bytes go to disk exactly as writeOutline
        // produced them.
        std::ofstream(scratch.path() / "links.goto", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        start();
        form->show();
        // Focus starts in the outline's view, where the tests' key helper sends its keys.
        form->linksTreeView()->setFocus();
    }

    Outline& tree() { return form->LinksTree(); }
    Node* item(const std::string& name) {
        // The walk follows the outline's first/next order over every item. Duplicate names resolve
        // to the first in that order.
        for (Node* n = tree().first(); n; n = tree().next(n))
            if (n->data.Name == name)
                return n;
        // ADD_FAILURE records a non-fatal failure and the helper returns nullptr, so the calling
        // case keeps running and reports further failures.
        ADD_FAILURE() << "no item " << name;
        return nullptr;
    }
    // The first name given is the focused one, so callers put the item they want focused first. At
    // least one name is needed, because begin() is dereferenced.
    void select(std::initializer_list<const char*> names) {
        tree().clearSelection();
        for (const char* name : names)
            tree().setSelected(item(name), true);
        tree().setFocused(item(*names.begin()));
    }
    // 70 more items below A21 in A2, all selected: more than a command moves one by one. Added before
    // the history begins, as if the collection had held them.
    void selectManyItems() {
        // numbered("m", 0, 69) gives 70 names, m0 to m69. Each is added under A2 and selected.
        tree().clearSelection();
        for (const std::string& name : numbered("m", 0, 69))
            tree().setSelected(addNamed(tree(), item("A2"), name), true);
        tree().setFocused(item("m0"));
        // The history is cleared after the additions, so they count as part of the collection and
        // not as a step to undo.
        form->undoHistory().clear();
    }
    void trigger(const std::string& path) {
        QAction* action = form->actionAt(path);
        // ASSERT_NE returns only from this helper. The missing action is reported, and the caller
        // goes on.
        ASSERT_NE(action, nullptr) << path;
        action->trigger();
    }
    // The next properties dialog gets this name and is closed with "Ok".
    void answerDialog(const std::string& name) {
        // Like the recording helper, this must be armed before the command that opens the dialog.
        // It sets the name, then presses Ok.
        QTimer::singleShot(0, propForm.get(), [this, name] {
            propForm->findChild<QPlainTextEdit*>("NameEdit")->setPlainText(QString::fromStdString(name));
            propForm->OkLinkPropBtnClick();
        });
    }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(form->linksTreeView(), key, modifiers);
    }
    // Drops the outline's selection onto `on` in `view`, as a drag with these modifiers ends.
    void dragSelectionOnto(OutlineView* view, Node* on, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // The drag payload is built from the outline view's current selection and is owned here
        // until the drop has been delivered.
        std::unique_ptr<QMimeData> data(OutlineDragDrop::dragData(*form->linksTreeView()));
        dropOnto(view, on, *data, modifiers);
    }
    void dropOnto(OutlineView* view, Node* on, const QMimeData& data,
                  Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // Both events target the centre of the node's row in the view's viewport.
        const QPoint point = view->visualRect(view->outlineModel().indexOf(on)).center();
        const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
        // A drag enter is sent before the drop, as a real drag would do, so the view sees the
        // offered actions and modifiers first. The drop carries no button because the mouse button
        // is released when a drag ends.
        QDragEnterEvent enter(point, offered, &data, Qt::LeftButton, modifiers);
        QApplication::sendEvent(view->viewport(), &enter);
        QDropEvent drop(point, offered, &data, Qt::NoButton, modifiers);
        QApplication::sendEvent(view->viewport(), &drop);
    }
    // Comparisons are made on the serialized bytes, so any difference in stored name, type,
    // address or state counts.
    Bytes bytes() { return writeOutline(tree()); }
    // The caption is compared without its mnemonic marker, so "Undo Paste" is matched as plain
    // text.
    std::string caption(const std::string& path) { return withoutMnemonic(form->actionAt(path)->text().toStdString()); }
};

// The collection as lines of name, type and stored states, to show how two collections differ.
std::string described(const Bytes& bytes) {
    // The bytes are turned into one line per item: indent of two spaces per level, name, numeric
    // type, and the states masked to their persistent part. This makes a failed byte comparison
    // readable.
    Outline outline;
    readOutline(outline, bytes);
    std::string text;
    outline.forEach([&](Node* n) {
        text += std::string(2 * outline.level(n), ' ') + n->data.Name + " type " + std::to_string(n->data.ItemType) +
                " states " + std::to_string(outline.base(n).states & NodeState::PersistentMask) + "\n";
    });
    return text;
}

// The same collection with every branch collapsed.
Bytes collapsed(const Bytes& bytes) {
    // Reading, collapsing every branch and writing again makes two collections comparable
    // regardless of which branches are expanded.
    Outline outline;
    readOutline(outline, bytes);
    outline.setExpandedAll(false);
    return writeOutline(outline);
}

struct StepCase {
    const char* what;
    const char* step; // the step's name in "Undo …"; nullptr: the command changes nothing
    std::function<void(UndoWindow&)> prepare, command;
    // Redo expands the branch the command left collapsed around what it changed, to show it.
    bool redoShowsAHiddenChange = false;
};

void nothing(UndoWindow&) {}

// Each case's prepare step runs before the "before" bytes are taken, so selections and clipboard
// copies it makes are not part of the step. Commands that open the properties dialog arm its
// answer in the same statement, before the trigger.
const StepCase kSteps[] = {
    {"Add Root Item", "Add Root Item", nothing,
     [](UndoWindow& w) { w.answerDialog("root"), w.trigger("Insert/Add Root Item"); }},
    {"Add Item", "Add Item", [](UndoWindow& w) { w.select({"A1"}); },
     [](UndoWindow& w) { w.answerDialog("added"), w.trigger("Insert/Add Item"); }},
    {"Add Item Right", "Add Item Right", [](UndoWindow& w) { w.select({"A1"}); },
     [](UndoWindow& w) { w.answerDialog("right"), w.trigger("Insert/Add Item Right"); }},
    {"Add Item Left", "Add Item Left", [](UndoWindow& w) { w.select({"A21"}); },
     [](UndoWindow& w) { w.answerDialog("left"), w.trigger("Insert/Add Item Left"); }},
    {"Add Item Before", "Add Item Before", [](UndoWindow& w) { w.select({"B"}); },
     [](UndoWindow& w) { w.answerDialog("before"), w.trigger("Insert/Add Item Before"); }},
    {"Insert Link After", "Insert Link After", [](UndoWindow& w) { w.select({"B"}); },
     [](UndoWindow& w) { w.answerDialog("after"), w.trigger("Item/Import Items/Insert Link After"); }},
    {"Insert URL Item", "Insert URL Item", [](UndoWindow& w) { w.select({"A1"}); },
     [](UndoWindow& w) { w.answerDialog("url"), w.trigger("Insert/Insert URL Item"); }},
    {"Insert Group Item", "Insert Group Item", [](UndoWindow& w) { w.select({"C"}); },
     [](UndoWindow& w) { w.answerDialog("group"), w.trigger("Insert/Insert Group Item"); }},
    {"the Insert key in the outline", "Insert Item", [](UndoWindow& w) { w.select({"A1"}); },
     [](UndoWindow& w) { w.key(Qt::Key_Insert); }},
    {"Copy, then Paste", "Paste",
     [](UndoWindow& w) { w.select({"A2"}), w.trigger("Edit/Copy"), w.tree().setFocused(w.item("C")); },
     [](UndoWindow& w) { w.trigger("Edit/Paste"); }},
    {"Cut, then Paste", "Paste",
     [](UndoWindow& w) {
         // A1 and B are cut together, then C becomes the focused item, so the paste puts both
         // under C.
         w.select({"A1", "B"}), w.trigger("Edit/Cut"), w.tree().setFocused(w.item("C"));
     },
     [](UndoWindow& w) { w.trigger("Edit/Paste"); }},
    {"Ctrl+V in the outline", "Paste",
     [](UndoWindow& w) { w.select({"A"}), w.trigger("Edit/Copy"), w.tree().setFocused(w.item("B")); },
     [](UndoWindow& w) { w.key(Qt::Key_V, Qt::ControlModifier); }},
    {"Delete Items", "Delete Items",
     [](UndoWindow& w) {
         w.select({"A2", "B"});
     },
     [](UndoWindow& w) { w.trigger("Edit/Delete Items"); }},
    {"the Delete key in the outline", "Delete Items",
     [](UndoWindow& w) {
         w.select({"A", "C"});
     },
     [](UndoWindow& w) { w.key(Qt::Key_Delete); }},
    {"Clone Items", "Clone Items",
     [](UndoWindow& w) {
         w.select({"A2", "C"});
     },
     [](UndoWindow& w) { w.trigger("Edit/Clone Items"); }},
    {"Up", "Move Items Up", [](UndoWindow& w) { w.select({"A2"}); },
     [](UndoWindow& w) { w.trigger("Item/Move Items/Up"); }},
    {"Down", "Move Items Down",
     [](UndoWindow& w) {
         w.select({"A", "B"});
     },
     [](UndoWindow& w) { w.trigger("Item/Move Items/Down"); }},
    {"Left", "Move Items Left", [](UndoWindow& w) { w.select({"A21"}); },
     [](UndoWindow& w) { w.trigger("Item/Move Items/Left"); }},
    {"Right", "Move Items Right",
     [](UndoWindow& w) {
         w.select({"B", "C"});
     },
     [](UndoWindow& w) { w.trigger("Item/Move Items/Right"); }},
    {"Group Items", "Group Items",
     [](UndoWindow& w) {
         w.select({"A1", "C"});
     },
     [](UndoWindow& w) { w.trigger("Item/Group Items"); }, true},
    {"Down, many items", "Move Items Down", [](UndoWindow& w) { w.selectManyItems(); },
     [](UndoWindow& w) { w.trigger("Item/Move Items/Down"); }},
    {"Left, many items", "Move Items Left", [](UndoWindow& w) { w.selectManyItems(); },
     [](UndoWindow& w) { w.trigger("Item/Move Items/Left"); }},
    {"Group Items, many items", "Group Items", [](UndoWindow& w) { w.selectManyItems(); },
     [](UndoWindow& w) { w.trigger("Item/Group Items"); }, true},
    {"Delete Items, many items", "Delete Items", [](UndoWindow& w) { w.selectManyItems(); },
     [](UndoWindow& w) { w.trigger("Edit/Delete Items"); }},
    {"Clone Items, many items", "Clone Items", [](UndoWindow& w) { w.selectManyItems(); },
     [](UndoWindow& w) { w.trigger("Edit/Clone Items"); }},
    {"Set Item Type", "Set Item Type",
     [](UndoWindow& w) {
         w.select({"A1", "B"});
     },
     [](UndoWindow& w) { w.trigger("Item/Set Item Type/Folder"); }},
    {"the properties dialog's Ok", "Item Properties", [](UndoWindow& w) { w.select({"A21"}); },
     [](UndoWindow& w) { w.answerDialog("renamed"), w.trigger("Item/Show Item Info"); }},
    {"the right mouse button's properties dialog", "Item Properties", [](UndoWindow& w) { w.select({"B"}); },
     [](UndoWindow& w) { w.answerDialog("renamed"), w.form->LinksTreeMouseDown(Qt::RightButton); }},
    {"a name typed into the title box, stored by a focus move", "Rename Item", [](UndoWindow& w) { w.select({"A1"}); },
     [](UndoWindow& w) { w.form->TitleEdit()->setEditText("typed"), w.tree().setFocused(w.item("A")); }},
    {"a name typed into the title box, stored by its label", "Rename Item", [](UndoWindow& w) { w.select({"C"}); },
     [](UndoWindow& w) { w.form->TitleEdit()->setEditText("typed"), w.form->TitleRbPanelClick(); }},
    {"files dropped on the window", "Drop Files", [](UndoWindow& w) { w.select({"A2"}); },
     [](UndoWindow& w) {
         // The two paths are given straight to the handler the window uses for dropped files. A2
         // is selected as the target.
         w.form->filesDropped({"/tmp/one.txt", "/tmp/two.txt"});
     }},
    {"Add Link From Clipboard", "Add Link From Clipboard",
     [](UndoWindow& w) { w.select({"B"}), w.clipboard.content = "https://example.org/copied"; },
     [](UndoWindow& w) { w.answerDialog("copied"), w.trigger("Item/Import Items/Add Link From Clipboard"); }},
    {"Add Active Links", "Add Active Links",
     [](UndoWindow& w) {
         w.select({"A"});
         // Two open browser tabs, each an address and a title, are what the command imports.
         w.browserWindows.open.tabs = {{"https://example.org/1", "one"}, {"https://example.org/2", "two"}};
     },
     [](UndoWindow& w) { w.trigger("Item/Import Items/Add Active Links"); }},
    {"a file from the drive menu", "Get Local File Link", [](UndoWindow& w) { w.select({"C"}); },
     [](UndoWindow& w) {
         // Only the entry's hint is set, and it serves as the chosen file's path.
         MenuEntry file;
         file.hint = "/tmp/chosen.txt";
         w.form->OpenFile(file);
     }},
    {"a drag within the outline", "Drag and Drop",
     [](UndoWindow& w) {
         w.select({"A1", "B"});
     },
     [](UndoWindow& w) { w.dragSelectionOnto(w.form->linksTreeView(), w.item("C")); }, true},
    {"a drag onto the tag list with Shift, which moves", "Drag and Drop",
     [](UndoWindow& w) { addNamed(w.form->MarksTree(), nullptr, "tag"), w.select({"A2"}); },
     [](UndoWindow& w) {
         // With Shift held the drop onto the tag list's one item moves A2, so the outline's bytes
         // change and the step is expected.
         w.dragSelectionOnto(w.form->marksTreeView(), w.form->MarksTree().first(), Qt::ShiftModifier);
     }},
    {"files dragged from outside onto the outline add nothing", nullptr, nothing,
     [](UndoWindow& w) {
         // A local file URL dropped on the outline is expected to leave the collection and the
         // history untouched.
         QMimeData files;
         files.setUrls({QUrl::fromLocalFile("/tmp/outside.txt")});
         w.dropOnto(w.form->linksTreeView(), w.item("B"), files);
     }},
    {"links dragged from a browser onto the outline", "Drop Links", nothing,
     [](UndoWindow& w) {
         QMimeData link;
         // The link is offered both as a URI list and in the browser link format, with the address
         // and then the title on separate lines.
         link.setData("text/uri-list", "https://example.org/dragged\r\n");
         link.setData("_NETSCAPE_URL", "https://example.org/dragged\nDragged");
         w.dropOnto(w.form->linksTreeView(), w.item("B"), link);
     },
     true},
    {"links dropped on the window", "Drop Links", [](UndoWindow& w) { w.select({"A2"}); },
     [](UndoWindow& w) {
         QMimeData text;
         text.setText("https://example.org/dropped");
         // The text holds only an address and is given straight to the window's drop handler, with
         // A2 selected.
         w.form->windowDrop(text);
     }},
    {"launching an item only stamps it", nullptr, [](UndoWindow& w) { w.select({"A1"}); },
     [](UndoWindow& w) { w.trigger("Actions/Launch"); }},
    {"expanding, level views and selection are not steps", nullptr, nothing,
     [](UndoWindow& w) {
         // These commands change only what is shown and selected, so no step may be recorded and
         // Undo must stay disabled.
         w.trigger("Item/Show Levels/Level 1");
         w.trigger("Item/Selection/All");
         w.trigger("Item/Show Sub-Items/Collapse All");
     }},
};

// For each case, the exact bytes before and after the command are captured. Undo must restore the
// first and redo the second, twice over, with one step and the step's name in both captions.
TEST(UndoSteps, EveryChangeIsOneStepThatUndoAndRedoTakeToTheExactBytes) {
    for (const StepCase& c : kSteps) {
        SCOPED_TRACE(c.what);
        // Each case gets a new window over a new collection, so the history starts empty and cases
        // cannot affect each other.
        UndoWindow w;
        c.prepare(w);
        const Bytes before = w.bytes();
        c.command(w);
        const Bytes after = w.bytes();
        // A case with no step expects an empty history, a bare "Undo" caption and a disabled Undo
        // action.
        if (!c.step) {
            EXPECT_FALSE(w.form->undoHistory().canUndo());
            EXPECT_EQ(w.caption("Edit/Undo"), "Undo");
            EXPECT_FALSE(w.form->actionAt("Edit/Undo")->isEnabled());
            continue;
        }
        // A failing ASSERT here ends the whole test, not only this case, so later cases in the
        // table do not run.
        ASSERT_NE(before, after) << "the command changed nothing";
        EXPECT_EQ(w.caption("Edit/Undo"), std::string("Undo ") + c.step);
        EXPECT_EQ(w.form->undoHistory().undoCount(), 1u) << "one command is one step";
        // Where redo has expanded a branch to show a change, undo leaves it expanded: expansion is no step.
        auto same = [&c](const Bytes& shown, const Bytes& expected) {
            // For cases flagged as hiding their change, expansion is left out of the comparison by
            // collapsing both sides. Every other case must match byte for byte.
            return c.redoShowsAHiddenChange ? collapsed(shown) == collapsed(expected) : shown == expected;
        };
        // A second round shows that undo and redo can be repeated without the step drifting from
        // its recorded bytes.
        for (int round = 0; round < 2; ++round) {
            w.trigger("Edit/Undo");
            EXPECT_TRUE(same(w.bytes(), before)) << "undo, round " << round << "\n"
                                                 << described(w.bytes()) << "instead of\n"
                                                 << described(before);
            EXPECT_EQ(w.caption("Edit/Redo"), std::string("Redo ") + c.step);
            // With a single step undone, nothing is left to undo, so the Undo action must be
            // disabled. After redo, the same holds for Redo.
            EXPECT_FALSE(w.form->actionAt("Edit/Undo")->isEnabled());
            w.trigger("Edit/Redo");
            EXPECT_TRUE(same(w.bytes(), after)) << "redo, round " << round << "\n"
                                                << described(w.bytes()) << "instead of\n"
                                                << described(after);
            EXPECT_FALSE(w.form->actionAt("Edit/Redo")->isEnabled());
        }
        // Any message the commands showed must not be an error, even when the bytes matched.
        for (const std::string& shown : w.dialogs.messages)
            EXPECT_THAT(shown, ::testing::Not(::testing::StartsWith("error:")));
    }
}

// The keys through the window's shortcuts, wherever the keyboard focus is: the outline and the side
// trees undo the collection, the title box and the address box undo their own typing.
TEST(UndoWindowCommands, KeysUndoTheCollectionInTheTreesAndTheTypingInTheBoxes) {
    UndoWindow w;
    // Waiting for activation makes sure the keys below reach the window's shortcuts.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.form.get()));
    w.select({"B"});
    QWidget* outline = w.form->linksTreeView();
    outline->setFocus();
    // Ctrl+D with B selected deletes B. Ctrl+Z then brings it back together with its focus and
    // selection.
    QTest::keyClick(outline, Qt::Key_D, Qt::ControlModifier);
    EXPECT_THAT(shape(w.tree()), ElementsAre("A", "  A1", "  A2", "    A21", "C"));
    QTest::keyClick(outline, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_THAT(shape(w.tree()), ElementsAre("A", "  A1", "  A2", "    A21", "B", "C"));
    EXPECT_EQ(w.tree().focused(), w.item("B")) << "the focus the step had";
    EXPECT_THAT(names(w.tree().selectedNodes()), ElementsAre("B"));

    QWidget* tags = w.form->marksTreeView();
    tags->setFocus();
    // From the tag list, Ctrl+Y redoes the delete and Ctrl+Z undoes it again, so the shortcuts act
    // on the collection whichever tree has the focus.
    QTest::keyClick(tags, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_THAT(shape(w.tree()), ElementsAre("A", "  A1", "  A2", "    A21", "C"));
    QTest::keyClick(tags, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_THAT(shape(w.tree()), ElementsAre("A", "  A1", "  A2", "    A21", "B", "C"));

    // In each combo box, Ctrl+Z takes back only the box's own typing. The collection's pending
    // redo step must survive it.
    for (QComboBox* box : {w.form->TitleEdit(), w.form->AddressComboBox()}) {
        SCOPED_TRACE(box->objectName().toStdString());
        box->setFocus();
        const QString shown = box->currentText();
        QTest::keyClicks(box, "typed");
        EXPECT_EQ(box->currentText(), shown + "typed");
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(box->currentText(), shown) << "the box took back its typing";
        EXPECT_TRUE(w.form->undoHistory().canRedo()) << "the collection's redo step is still there";
    }
    EXPECT_THAT(shape(w.tree()), ElementsAre("A", "  A1", "  A2", "    A21", "B", "C"));
}

TEST(UndoWindowCommands, TheToolStripButtonsAreGreyedUntilThereIsAStep) {
    UndoWindow w;
    // The buttons are found by object name. The ASSERT stops the test if either is absent, before
    // any null is used.
    auto* undo = w.form->findChild<QPushButton*>("Undo1ClickButton");
    auto* redo = w.form->findChild<QPushButton*>("Redo1ClickButton");
    ASSERT_TRUE(undo && redo);
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());
    w.select({"A1"});
    // Moving A1 down puts it after A2 inside A, which is the shape the later redo must reproduce.
    w.trigger("Item/Move Items/Down");
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_EQ(w.caption("Edit/Undo"), "Undo Move Items Down");
    undo->click();
    EXPECT_THAT(shape(w.tree()), ElementsAre("A", "  A1", "  A2", "    A21", "B", "C"));
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_TRUE(redo->isEnabled());
    EXPECT_EQ(w.caption("Edit/Redo"), "Redo Move Items Down");
    redo->click();
    EXPECT_THAT(shape(w.tree()), ElementsAre("A", "  A2", "    A21", "  A1", "B", "C"));
}

// A rename typed into the title box but not stored yet is the newest change: undo takes it back first.
TEST(UndoWindowCommands, UndoTakesBackARenameStillInTheTitleBoxAndShowsTheName) {
    UndoWindow w;
    w.select({"C"});
    // Deleting C is the first step. The rename typed into the title box for B is not yet stored,
    // yet it counts as the newer change.
    w.trigger("Edit/Delete Items");
    w.select({"B"});
    w.form->TitleEdit()->setEditText("typed");
    // The first undo takes back the pending rename: B keeps its name, the box shows "B", and Redo
    // offers the rename.
    w.trigger("Edit/Undo");
    EXPECT_EQ(w.item("B")->data.Name, "B");
    EXPECT_EQ(w.form->TitleEdit()->currentText(), "B");
    EXPECT_EQ(w.caption("Edit/Redo"), "Redo Rename Item");
    // The second undo restores C, and the title box then shows C's name.
    w.trigger("Edit/Undo");
    EXPECT_THAT(shape(w.tree()), ElementsAre("A", "  A1", "  A2", "    A21", "B", "C"));
    EXPECT_EQ(w.form->TitleEdit()->currentText(), "C");
    // Moving the focus afterwards must not store the earlier typed text into any item.
    w.tree().setFocused(w.item("A"));
    EXPECT_THAT(shape(w.tree()), ElementsAre("A", "  A1", "  A2", "    A21", "B", "C")) << "no stale title stored";
}

// The tag list is made of the top-level items: undo and redo of a change to them make it again,
// as the command made it.
TEST(UndoWindowCommands, TheTagListFollowsUndoAndRedoOfTopLevelItems) {
    UndoWindow w;
    EXPECT_THAT(shape(w.form->MarksTree()), ElementsAre("A", "B", "C"));
    // Adding a root item D adds a tag, and undo and redo must remove and restore it in the tag
    // list as well.
    w.answerDialog("D");
    w.trigger("Insert/Add Root Item");
    EXPECT_THAT(shape(w.form->MarksTree()), ElementsAre("A", "B", "C", "D"));
    w.trigger("Edit/Undo");
    EXPECT_THAT(shape(w.form->MarksTree()), ElementsAre("A", "B", "C"));
    w.trigger("Edit/Redo");
    EXPECT_THAT(shape(w.form->MarksTree()), ElementsAre("A", "B", "C", "D"));
}

TEST(UndoWindowCommands, OpeningAnotherCollectionStartsAnEmptyHistory) {
    UndoWindow w;
    w.select({"B"});
    w.trigger("Edit/Delete Items");
    // Saving leaves the step in place, so Undo stays enabled until another collection is opened.
    w.trigger("File/Save");
    EXPECT_TRUE(w.form->actionAt("Edit/Undo")->isEnabled()) << "saving keeps the history";
    Outline other;
    addNamed(other, nullptr, "other");
    // The second collection is written into the scratch folder's Info folder. Its path is queued
    // as the file dialog's answer for File/Open.
    const std::string path = (w.scratch.path() / "Info" / "other.goto").string();
    const Bytes bytes = writeOutline(other);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    w.dialogs.fileAnswers = {path};
    w.trigger("File/Open");
    EXPECT_THAT(shape(w.tree()), ElementsAre("other"));
    // After opening, the history is empty: Undo is disabled and its caption names no step.
    EXPECT_FALSE(w.form->actionAt("Edit/Undo")->isEnabled());
    EXPECT_EQ(w.caption("Edit/Undo"), "Undo");
}

} // namespace

/*
 * Tests drive the main window through its menus, buttons, keys and handlers, and check the
 * recorded services, the outline and the widgets. A test usually writes a collection into
 * links.goto in the scratch program folder with writeOutline. It then calls start() to build the
 * window over that folder, triggers commands, and reads the result back with shape(), the title
 * box, the status line or the recorded dialogs, shell, hot keys and drives. The tests cover
 * start-up loading and timing, keeping the title box in step with the focused item, backup restore
 * and undo, drops on the trees, saving, the side panels and the drive menu.
 */
#include "app/TForm1.h"
#include "app/CommandMap.h"
#include "app/KeySequences.h"
#include "collection/NodeStream.h"
#include "keys/MenuMnemonics.h"
#include "panels/TimedActions.h"
#include "support/TestOutlines.h"
#include "support/WindowUnderTest.h"
#include "ui/OutlineDragDrop.h"
#include "ui/OutlineView.h"
#include "ui/TLinkPropForm.h"

#include <QAction>
#include <QComboBox>
#include <QDropEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QUrl>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;
using ::testing::ElementsAre;

namespace {

// Binary mode writes the serialised bytes unchanged.
void writeCollection(const fs::path& path, const Outline& outline) {
    Bytes bytes = writeOutline(outline);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A main window over a fresh program folder.
struct TForm1Fixture : ::testing::Test, WindowUnderTest {
    TForm1Fixture() : WindowUnderTest("form") {}
    // This is a reference to the path of the scratch folder that WindowUnderTest holds.
    const fs::path& folder = scratch.path();

    std::string path(const std::string& name) const { return (folder / name).string(); }
    // Starts with a collection of top-level items of these names.
    void startWith(const std::vector<std::string>& names) {
        Outline stored;
        for (const std::string& name : names)
            addNamed(stored, nullptr, name);
        // links.goto is the collection that start() opens, as the status-line tests show.
        writeCollection(path("links.goto"), stored);
        start();
    }
    // The walk goes through every node in document order and returns the first name that matches.
    // When none matches, the failure is recorded, the test goes on, and the result is null.
    Node* item(const std::string& name) {
        for (Node* n = form->LinksTree().first(); n; n = form->LinksTree().next(n))
            if (n->data.Name == name)
                return n;
        ADD_FAILURE() << "no item " << name;
        return nullptr;
    }
    // The next properties dialog to open is given this name and closed with "Ok".
    void answerDialogWithName(const std::string& name) {
        // The shot is queued on the dialog, so it runs inside the dialog's own loop once the next
        // command opens it. It then fills the name and presses Ok.
        QTimer::singleShot(0, propForm.get(), [this, name] {
            propForm->findChild<QPlainTextEdit*>("NameEdit")->setPlainText(QString::fromStdString(name));
            propForm->OkLinkPropBtnClick();
        });
    }
};

TEST_F(TForm1Fixture, EveryMenuEntryExistsWithCaptionHandlerVisibilityAndFinalShortcut) {
    start();
    // The resolved shortcuts are indexed in step with the command map, so shortcuts[i] belongs to
    // entries[i].
    const auto shortcuts = resolvedShortcuts();
    const auto entries = commandMap();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const CommandEntry& e = entries[i];
        if (e.kind == CommandEntry::Separator)
            continue;
        QAction* action = form->actionAt(entryPath(e));
        ASSERT_NE(action, nullptr) << entryPath(e);
        // An entry's text is its caption, then a tab, then the shown key. For example,
        // "&Save\tCtrl+S" gives the caption "Save" and the key "Ctrl+S".
        const QStringList shown = action->text().split('\t');
        EXPECT_EQ(withoutMnemonic(shown.front().toStdString()), e.caption);
        // Text without a tab must have an empty shownKey. Otherwise the key is compared in the
        // desktop's native spelling.
        EXPECT_EQ(
            shown.size() > 1 ? shown.back() : QString(),
            QKeySequence(QString::fromUtf8(e.shownKey.data(), e.shownKey.size())).toString(QKeySequence::NativeText))
            << entryPath(e);
        if (!e.handler.empty()) {
            EXPECT_NE(TForm1::handlerNamed(e.handler), nullptr) << e.handler;
        }
        if (e.kind == CommandEntry::Submenu) {
            EXPECT_EQ(action->isVisible(), e.visible) << entryPath(e);
            continue;
        }
        // Hidden menu entries still exist so that their keys work. Their designed visibility is
        // kept in this property instead of in isVisible.
        EXPECT_EQ(action->property("menuEntryVisible").toBool(), e.visible) << entryPath(e);
        // Only the final shortcuts are checked here. They can differ from the shown key when one
        // key is claimed by several entries.
        EXPECT_EQ(action->shortcuts(), keySequencesFor(shortcuts[i])) << entryPath(e);
    }
}

// The button tables are walked like the command map: every button is in the window, runs a known
// handler, and shows the caption and key of the menu entry it stands for, or a text of its own.
TEST_F(TForm1Fixture, EveryButtonRunsAKnownHandlerAndShowsItsTip) {
    start();
    // The four tables are checked the same way. Each button is matched to its on-screen part by
    // pointer to its table entry, not by caption.
    for (auto table : {addressButtons(), actionButtons(), insertButtons(), toolColumnButtons()}) {
        for (const ButtonEntry& b : table) {
            SCOPED_TRACE(std::string(b.caption) + " " + std::string(b.handler));
            EXPECT_NE(TForm1::handlerNamed(b.handler), nullptr);
            const auto shown = std::find_if(form->parts().buttons.begin(), form->parts().buttons.end(),
                                            [&](const MainWindowParts::Button& p) { return p.entry == &b; });
            ASSERT_NE(shown, form->parts().buttons.end());
            EXPECT_EQ(shown->widget->isHidden(), !b.visible);
            QString tip = QString::fromUtf8(b.tipText.data(), static_cast<qsizetype>(b.tipText.size()));
            // When a button takes its tip from a menu entry, the tip is that entry's caption
            // followed by " (key)". The key comes from the entry's text after the tab, or from its
            // shortcut. For example, "Save (Ctrl+S)"; with no key, the caption stands alone.
            if (const std::string_view from = tipHandlerOf(b); !from.empty()) {
                const QAction* entry = form->actionFor(from);
                ASSERT_NE(entry, nullptr) << "no menu entry gives the tip";
                const QStringList shown = entry->text().split('\t');
                const QString caption = QString::fromStdString(withoutMnemonic(shown.front().toStdString()));
                const QString key =
                    shown.size() > 1 ? shown.back() : entry->shortcut().toString(QKeySequence::NativeText);
                tip = key.isEmpty() ? caption : caption + " (" + key + ")";
            }
            EXPECT_EQ(shown->widget->toolTip().toStdString(), tip.toStdString());
        }
    }
}

// A name in a table without a handler stops the window from being made, instead of binding nothing.
TEST(TForm1Handlers, AnUnknownHandlerNameFailsLoudly) {
    EXPECT_NE(TForm1::requireHandler("Save_mp_Click"), nullptr);
    // A one-letter misspelling must throw std::logic_error instead of returning null.
    EXPECT_THROW(TForm1::requireHandler("Save_mp_Clik"), std::logic_error);
}

TEST_F(TForm1Fixture, TheMenuBarShowsTheNineMenusButFormatIsHidden) {
    start();
    QStringList shown;
    // Only visible top-level menus count, so the hidden Format menu does not appear in the joined
    // list.
    for (QAction* a : form->menuBar()->actions())
        if (a->isVisible())
            shown << QString::fromStdString(withoutMnemonic(a->text().toStdString()));
    EXPECT_EQ(shown.join(","), "File,Edit,View,Insert,Item,Actions,Service,Help");
    // Autoplay of tips is switched on at start.
    EXPECT_TRUE(form->actionAt("Help/Autoplay Tips")->isChecked());
}

TEST_F(TForm1Fixture, KeysReachTheirHandlersIncludingHiddenEntries) {
    start();
    form->show();
    // Key clicks reach window shortcuts only once the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // Ctrl+Enter with nothing selected: "Show Item Info" says so.
    QTest::keyClick(form.get(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_THAT(dialogs.messages, ElementsAre("message: no selection!"));
    // Keys of hidden entries and hidden menus work; a key given twice reaches the first entry only.
    struct KeyCase {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* receiver;
        const char* notReceiver;
    } cases[] = {
        {Qt::Key_B, Qt::ControlModifier, "Bold1Click", nullptr},
        {Qt::Key_F12, Qt::NoModifier, "UseEmbeddedBrowser1Click", nullptr},
        {Qt::Key_F3, Qt::NoModifier, "SaveNote1Click", "BrowseNextInternaly_mpClick"},
        {Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier, "N8Click", "AddChildLink_mpClick"},
        {Qt::Key_F9, Qt::ControlModifier, "BrowseNext_mpClick", "Browse_mp_Click"},
    };
    // For each case, the receiving action must trigger exactly once. Where one key is bound twice,
    // the other entry must not trigger at all.
    for (const KeyCase& c : cases) {
        QSignalSpy received(form->actionFor(c.receiver), &QAction::triggered);
        std::unique_ptr<QSignalSpy> other;
        if (c.notReceiver)
            other = std::make_unique<QSignalSpy>(form->actionFor(c.notReceiver), &QAction::triggered);
        QTest::keyClick(form.get(), c.key, c.modifiers);
        EXPECT_EQ(received.count(), 1) << c.receiver;
        if (other) {
            EXPECT_EQ(other->count(), 0) << c.notReceiver;
        }
    }
    // Ctrl+S saves through the designed shortcut; the file appears.
    QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);
    // The file's existence shows that the save ran from the key alone.
    EXPECT_TRUE(fs::exists(path("links.goto")));
}

TEST_F(TForm1Fixture, FirstStartShowsOneEmptyGroupRowAndWritesItOnClose) {
    start();
    // With no collection file, start-up makes one top-level group, ItemType 0, with an empty name.
    ASSERT_EQ(form->LinksTree().rootCount(), 1);
    const LinkItem& only = form->LinksTree().first()->data;
    EXPECT_EQ(only.ItemType, 0);
    EXPECT_EQ(only.Name, "");
    EXPECT_EQ(form->linksTreeView()->model()->rowCount(), 1);
    // The status line shows the path after a leading space.
    EXPECT_EQ(form->OpenedFilePanel()->text().toStdString(), " " + path("links.goto"));
    // Closing writes the collection, so reading the file back finds the single row.
    form->close();
    Outline saved;
    readOutline(saved, readWholeFile(path("links.goto")));
    EXPECT_EQ(saved.rootCount(), 1);
}

TEST_F(TForm1Fixture, AnExistingCollectionIsShownWithTheFocusedNameInTheTitleBox) {
    Outline stored;
    Node* a = addNamed(stored, nullptr, "Alpha");
    addNamed(stored, a, "Alpha child");
    Node* b = addNamed(stored, nullptr, "Beta");
    // The selected item becomes the focused one after loading, and its name fills the title box.
    stored.setSelected(b, true);
    writeCollection(path("links.goto"), stored);
    start();
    // shape() indents a child by two spaces. The view's row count of 2 counts only top-level rows.
    EXPECT_THAT(shape(form->LinksTree()), ElementsAre("Alpha", "  Alpha child", "Beta"));
    EXPECT_EQ(form->linksTreeView()->model()->rowCount(), 2);
    EXPECT_EQ(form->TitleEdit()->currentText(), "Beta");
}

TEST_F(TForm1Fixture, StartUpClearsFiredFlagsRegistersHotKeysInOrderAndTimesTheStoredItems) {
    Outline stored;
    Node* group = addNamed(stored, nullptr, "Work");
    Node* report = addNamed(stored, group, "Daily report");
    report->data.ItemType = 1;
    report->data.URL = "https://example.org/report";
    report->data.Time = "09:30";
    report->data.Execute = "+";
    // Fired is saved with the item, so start-up must clear it; otherwise the item would never fire
    // again.
    report->data.Fired = 255; // as a previous run left it
    report->data.HotKey = "Ctrl+Alt+R";
    addNamed(stored, nullptr, "Mail")->data.HotKey = "Ctrl+Alt+M";
    writeCollection(path("links.goto"), stored);
    start();

    // The items' keys in document order, then the quick launcher's (Ctrl+Alt+Space).
    EXPECT_EQ(hotKeys.calls,
              (std::vector<std::string>{"register " + RecordingHotKeyService::hex(hotKeys.parse("Ctrl+Alt+R")),
                                        "register " + RecordingHotKeyService::hex(hotKeys.parse("Ctrl+Alt+M")),
                                        "register 0xC020"}));
    // Every node, at any depth, must have Fired cleared.
    form->LinksTree().forEach([](const Node* n) { EXPECT_EQ(n->data.Fired, 0) << n->data.Name; });
    clock.time = "09:30:02";
    form->Timer1Timer();
    form->Timer1Timer();
    // Two ticks within 09:30 give exactly one launch.
    EXPECT_EQ(shell.requests.size(), 1u);
}

TEST_F(TForm1Fixture, ATimedItemFiresOnceWhenTheStartMessageBoxStaysOpenPastATick) {
    Outline stored;
    Node* due = addNamed(stored, nullptr, "Daily report");
    due->data.ItemType = 1;
    due->data.URL = "https://example.org/report";
    due->data.Time = "09:30";
    due->data.Execute = "+";
    addNamed(stored, nullptr, "cut off");
    Bytes damaged = writeOutline(stored);
    // Cutting the last 20 bytes damages the file, so loading shows a message box.
    damaged.resize(damaged.size() - 20);
    std::ofstream(path("links.goto"), std::ios::binary)
        .write(reinterpret_cast<const char*>(damaged.data()), static_cast<std::streamsize>(damaged.size()));
    clock.time = "09:30:00";
    // While the box is open, the test waits longer than one timer interval, so a tick can fall
    // inside the start-up box.
    dialogs.whileOpen = [] { QTest::qWait(kTimerIntervalMs + 500); }; // the box is read for a while
    start();
    dialogs.whileOpen = nullptr;
    ASSERT_EQ(dialogs.messages.size(), 1u);
    form->Timer1Timer();
    form->Timer1Timer();
    // Even with the tick during the box and the two explicit ticks, the item launches only once.
    EXPECT_EQ(shell.requests.size(), 1u);
}

TEST_F(TForm1Fixture, ANameOfAnyLengthSurvivesAFocusMoveThroughTheTitleBox) {
    startWith({"long", "short"});
    // The name is 40000 characters long. Each focus move copies the name through the title box,
    // and it must come back whole.
    const std::string longName(40000, 'n');
    item("long")->data.Name = longName;
    form->LinksTree().setFocused(item(longName));
    form->LinksTree().setFocused(item("short"));
    EXPECT_EQ(form->LinksTree().first()->data.Name, longName);
}

TEST_F(TForm1Fixture, RestoreBackupPutsBackTheFileAsItWasAsOneUndoableStepAndRefusesADamagedOne) {
    startWith({"as it was"});
    form->LinksTree().first()->data.Name = "changed";
    // The first save of a run backs up the file it overwrites. That backup holds "as it was".
    form->Save_mp_Click(); // the first save of the run backs up the file it writes over
    std::vector<QStringList> asked;
    // The question receives one text row per backup. Returning 0 picks the first row.
    form->setBackupQuestion([&asked](const QStringList& rows) -> std::optional<int> {
        asked.push_back(rows);
        return 0;
    });
    form->actionFor("RestoreBackup1Click")->trigger();
    ASSERT_EQ(asked.size(), 1u);
    ASSERT_EQ(asked[0].size(), 1);
    // The row ends with its item count, here " — 1 item".
    EXPECT_THAT(asked[0][0].toStdString(), ::testing::EndsWith(" — 1 item"));
    EXPECT_EQ(shape(form->LinksTree()), std::vector<std::string>{"as it was"});
    EXPECT_EQ(form->documents().currentPath(), path("links.goto"));
    // The restore is recorded as one step, and the Undo entry names it.
    EXPECT_EQ(withoutMnemonic(form->actionFor("Undo1Click")->text().toStdString()), "Undo Restore Backup");
    form->actionFor("Undo1Click")->trigger();
    EXPECT_EQ(shape(form->LinksTree()), std::vector<std::string>{"changed"});

    const std::string backup = (folder / "Backups").string();
    for (const auto& entry : fs::directory_iterator(backup))
        fs::resize_file(entry.path(), 30); // cut short: damaged
    form->actionFor("RestoreBackup1Click")->trigger();
    EXPECT_THAT(asked.back()[0].toStdString(), ::testing::EndsWith(" — damaged"));
    EXPECT_THAT(dialogs.messages.back(), ::testing::HasSubstr("was not restored; nothing was changed."));
    EXPECT_EQ(shape(form->LinksTree()), std::vector<std::string>{"changed"});
}

TEST_F(TForm1Fixture, ATitleTypedBeforeAFocusMoveGoesToThePreviouslyFocusedItem) {
    Outline stored;
    addNamed(stored, nullptr, "first");
    addNamed(stored, nullptr,
             "Gr\xFC\xDF"
             "e");
    writeCollection(path("links.goto"), stored);
    start();
    Outline& tree = form->LinksTree();
    Node* first = tree.first();
    Node* second = tree.next(first);
    tree.setFocused(second);
    EXPECT_EQ(form->TitleEdit()->currentText(), QString::fromUtf8("Grüße"));
    // Leaving the item without editing the box keeps the original bytes of the name.
    tree.setFocused(first);
    EXPECT_EQ(second->data.Name, "Gr\xFC\xDF"
                                 "e")
        << "an untouched 8-bit name keeps its bytes";
    // Text typed into the box goes to the item that was focused while it was typed, at the next
    // focus move.
    form->TitleEdit()->setEditText("renamed");
    tree.setFocused(second);
    EXPECT_EQ(first->data.Name, "renamed");
    EXPECT_EQ(form->TitleEdit()->currentText(), QString::fromUtf8("Grüße"));
    form->TitleEdit()->setEditText("by label");
    // The title label's click stores the box's text into the focused item without moving the
    // focus.
    form->TitleRbPanelClick();
    EXPECT_EQ(second->data.Name, "by label");
}

TEST_F(TForm1Fixture, ANameStoredInTheDialogForTheFocusedItemReachesTheTitleBox) {
    Outline stored;
    addNamed(stored, nullptr, "focused");
    addNamed(stored, nullptr, "other");
    writeCollection(path("links.goto"), stored);
    start();
    Outline& tree = form->LinksTree();
    Node* focused = tree.first();
    Node* other = tree.next(focused);
    tree.setFocused(focused);
    // The dialog edits the unfocused item first and then the focused one. Only the focused item's
    // new name reaches the title box.
    for (Node* item : {other, focused}) {
        ASSERT_TRUE(propForm->fill(item));
        propForm->findChild<QPlainTextEdit*>("NameEdit")
            ->setPlainText(QString::fromStdString("new " + item->data.Name));
        propForm->OkLinkPropBtnClick();
    }
    EXPECT_EQ(form->TitleEdit()->currentText(), "new focused");
    tree.setFocused(other);
    // The later focus move must not write the box's older text back over the name the dialog
    // stored.
    EXPECT_EQ(focused->data.Name, "new focused") << "the next focus move keeps the new name";
    EXPECT_EQ(other->data.Name, "new other");
}

TEST_F(TForm1Fixture, DroppedFilesBecomeChildrenOfTheFocusedItem) {
    start();
    Node* x = form->LinksTree().first();
    form->LinksTree().setFocused(x);
    // The dropped files become children of the focused item, in the order given.
    form->filesDropped({"/tmp/a.txt", "/tmp/b.txt", "/tmp/c.txt"});
    EXPECT_THAT(shape(form->LinksTree()), ElementsAre("", "  /tmp/a.txt", "  /tmp/b.txt", "  /tmp/c.txt"));
}

TEST_F(TForm1Fixture, EditingCommandsKeepTheTitleBoxInStepWithTheFocusedItem) {
    startWith({"first", "second"});
    Outline& tree = form->LinksTree();

    // A typed title goes to the item that had the focus when a typed insert command moves it.
    tree.setFocused(item("first"));
    // The typed title is stored into "first" when the insert command moves the focus.
    form->TitleEdit()->setEditText("typed");
    answerDialogWithName("new url");
    // The new URL item is added at the end of the top level. It takes the focus, and its name
    // fills the box.
    form->actionAt("Insert/Insert URL Item")->trigger();
    EXPECT_THAT(shape(tree), ElementsAre("typed", "second", "new url"));
    EXPECT_EQ(tree.focused(), item("new url"));
    EXPECT_EQ(form->TitleEdit()->currentText(), "new url");

    // A cut item moved by the paste stays focused and shown; the next focus move keeps every name.
    tree.clearSelection();
    tree.setSelected(item("new url"), true);
    // The item is cut and then pasted back by the focus moves and the Move Up command. The text
    // typed before the move stays in the box.
    form->CutLink_mpClick();
    tree.setFocused(item("second"));
    tree.setFocused(item("new url"));
    form->TitleEdit()->setEditText("renamed in the box");
    form->actionAt("Item/Move Items/Up")->trigger();
    EXPECT_EQ(form->TitleEdit()->currentText(), "renamed in the box");
    tree.setFocused(item("second"));
    // The moved item now sits above "second" and keeps the name typed into the box.
    EXPECT_THAT(shape(tree), ElementsAre("typed", "renamed in the box", "second"));

    // Deleting the focused item hands the focus, and the title box, to its parent.
    Node* child = addNamed(tree, item("second"), "child");
    tree.setExpanded(item("second"), true);
    tree.setFocused(child);
    form->TitleEdit()->setEditText("typed into the child");
    tree.clearSelection();
    tree.setSelected(child, true);
    // Deleting the focused child hands the focus to its parent. The box then shows the parent's
    // name, and the text typed into the child is dropped with it.
    form->actionAt("Edit/Delete Items")->trigger();
    EXPECT_THAT(shape(tree), ElementsAre("typed", "renamed in the box", "second"));
    EXPECT_EQ(tree.focused(), item("second"));
    EXPECT_EQ(form->TitleEdit()->currentText(), "second");
}

TEST_F(TForm1Fixture, AddItemOpensTheDialogOnTheNewItemThenGoesToTheTitleBox) {
    startWith({"first"});
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->linksTreeView()->setFocus();
    form->LinksTree().setFocused(item("first"));
    answerDialogWithName("added");
    // The new item is added at the top level after "first". The dialog is answered by
    // answerDialogWithName.
    form->AddChildLink_mpClick();
    EXPECT_THAT(shape(form->LinksTree()), ElementsAre("first", "added"));
    EXPECT_EQ(form->LinksTree().focused(), item("first")) << "the focused item stays";
    // After the dialog closes, the keyboard focus goes to the title box, while the outline focus
    // stays on "first".
    EXPECT_EQ(form->focusWidget(), form->TitleEdit()) << "the keyboard focus is in the title box";
    EXPECT_EQ(form->TitleEdit()->currentText(), "first");
}

TEST_F(TForm1Fixture, CopyAndPasteFromTheEditMenuCopyUnderTheFocusedItem) {
    startWith({"A", "B"});
    Outline& tree = form->LinksTree();
    tree.setSelected(item("A"), true);
    form->actionAt("Edit/Copy")->trigger();
    tree.setFocused(item("B"));
    // Paste puts the copy under the focused item B. Clone then adds a copy of the selected A at
    // the end of the top level.
    form->actionAt("Edit/Paste")->trigger();
    form->actionAt("Edit/Clone Items")->trigger();
    EXPECT_THAT(shape(tree), ElementsAre("A", "B", "  A", "A"));
    EXPECT_TRUE(dialogs.messages.empty());
}

// Drops on the three trees go through the same handler: outline items dragged onto the tag list are
// copied there; files from the file manager dropped on the outline add nothing.
TEST_F(TForm1Fixture, DropsOnTheTreesCopyOutlineItemsAndIgnoreFiles) {
    startWith({"A", "B"});
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    auto* links = form->linksTreeView();
    auto* marks = form->findChild<OutlineView*>("MarksTree");
    ASSERT_NE(marks, nullptr);
    addNamed(form->MarksTree(), nullptr, "tag");
    // The lambda sends a drag-enter and then a drop at the centre of the target row's rectangle,
    // on the view's viewport. It returns the action the drop accepted.
    auto drop = [](OutlineView* view, Node* on, const QMimeData& data, Qt::DropActions offered) {
        const QModelIndex index = view->outlineModel().indexOf(on);
        const QPoint point = view->visualRect(index).center();
        QDragEnterEvent enter(point, offered, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &enter);
        QDropEvent event(point, offered, &data, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &event);
        return event.dropAction();
    };
    item("A")->data.URL = "https://example.org/";
    form->LinksTree().setSelected(item("A"), true);
    // The drag data is built from the outline's selection, here the item A with its URL.
    std::unique_ptr<QMimeData> fromOutline(OutlineDragDrop::dragData(*links));
    Node* tag = form->MarksTree().first();
    EXPECT_EQ(drop(marks, tag, *fromOutline, Qt::CopyAction | Qt::MoveAction | Qt::LinkAction), Qt::CopyAction);
    ASSERT_EQ(tag->childCount(), 1);
    // The tag receives one child whose data equals item A's data.
    EXPECT_EQ(tag->child(0)->data, item("A")->data);

    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(QString::fromStdString(path("dropped.txt")))});
    // Files from the file manager are accepted as a copy but add no item.
    EXPECT_EQ(drop(links, item("B"), files, Qt::CopyAction | Qt::MoveAction), Qt::CopyAction);
    EXPECT_THAT(shape(form->LinksTree()), ElementsAre("A", "B"));
}

TEST_F(TForm1Fixture, SaveAsThenSaveUpdatesTheStatusLine) {
    start();
    // The save dialog's answer is taken from fileAnswers.
    dialogs.fileAnswers = {path("Info/other.goto")};
    form->SaveAs_mp_Click();
    EXPECT_EQ(form->OpenedFilePanel()->text().toStdString(), " " + path("Info/other.goto"));
    // Save then writes to the path chosen by Save As, with no dialog.
    form->Save_mp_Click();
    EXPECT_TRUE(fs::exists(path("Info/other.goto")));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(TForm1Fixture, ThePanelsHaveTheirDesignedSizesAndTexts) {
    start();
    EXPECT_EQ(form->findChild<QWidget*>("PageControl3")->height(), 71);
    EXPECT_EQ(form->findChild<QWidget*>("TipPanel")->height(), 32);
    EXPECT_EQ(form->findChild<QWidget*>("Panel4")->height(), 27);
    EXPECT_EQ(form->findChild<QWidget*>("RbPanel3")->height(), 19);
    EXPECT_EQ(form->findChild<QWidget*>("HintPanel")->height(), 28);
    EXPECT_EQ(form->findChild<QWidget*>("RightSplitter")->width(), 5);
    QStringList titles;
    for (int i = 0; i < form->TitleEdit()->count(); ++i)
        titles << form->TitleEdit()->itemText(i);
    // The title box offers two preset entries, "[Note]" and "{Comment}".
    EXPECT_EQ(titles.join(","), "[Note],{Comment}");
}

// The colour a side tree paints in an empty part of a row.
QColor rowColour(OutlineView* view, int row) {
    // Widening the view leaves empty space at each row's right end. The pixel is taken 4 pixels
    // inside the row's right edge, at its vertical centre.
    view->resize(300, 200);
    const QRect rect = view->visualRect(view->model()->index(row, 0));
    return view->viewport()->grab().toImage().pixelColor(rect.right() - 4, rect.center().y());
}

TEST_F(TForm1Fixture, TheSidePanelsAreFilledAtStartWithTheirOddRowsColoured) {
    std::ofstream(path("Info/work.goto")) << "";
    std::ofstream(path("Info/.Archive.goto")) << "";
    std::ofstream(path("Info/readme.txt")) << "";
    startWith({"Beta", "alpha", "Gamma"});

    // Only .goto files from the Info folder are listed, with ".Archive.goto" before "work.goto";
    // readme.txt is left out.
    EXPECT_THAT(shape(form->DirTree()), ElementsAre(".Archive.goto", "work.goto"));
    // The tag list starts with the collection's names in stored order, and its first entry
    // focused.
    EXPECT_THAT(shape(form->MarksTree()), ElementsAre("Beta", "alpha", "Gamma"));
    EXPECT_EQ(form->MarksTree().focused(), form->MarksTree().first());
    EXPECT_EQ(form->marksTreeView()->header()->sortIndicatorOrder(), Qt::AscendingOrder);
    EXPECT_FALSE(
        form->marksTreeView()->model()->headerData(0, Qt::Horizontal, Qt::DecorationRole).value<QIcon>().isNull());
    // Rows with an odd index get the tinted background, each tree its own colour. Row 1 is tinted
    // and rows 0 and 2 are not.
    EXPECT_EQ(rowColour(form->marksTreeView(), 1), QColor(0xEE, 0xEE, 0xFF));
    EXPECT_NE(rowColour(form->marksTreeView(), 2), QColor(0xEE, 0xEE, 0xFF));
    EXPECT_EQ(rowColour(form->dirTreeView(), 1), QColor(0xEE, 0xFF, 0xCC));
    EXPECT_NE(rowColour(form->dirTreeView(), 0), QColor(0xEE, 0xFF, 0xCC));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(TForm1Fixture, LetterKeysHeaderClicksAndEnterOnTheTagList) {
    startWith({"Beta", "alpha", "Bravo"});
    // The B entry keeps only the names starting with "B", so "alpha" drops out.
    form->actionFor("B1Click")->trigger();
    EXPECT_THAT(shape(form->MarksTree()), ElementsAre("Beta", "Bravo"));

    QHeaderView* header = form->marksTreeView()->header();
    // A header click turns the sort indicator to descending. The entries' order in the tree does
    // not change.
    emit header->sectionClicked(0);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
    EXPECT_THAT(shape(form->MarksTree()), ElementsAre("Beta", "Bravo"));

    Node* bravoEntry = form->MarksTree().root()->child(1);
    form->MarksTree().setFocused(bravoEntry);
    form->MarksTree().setSelected(bravoEntry, true);
    // Enter on a tag entry moves the outline focus to the item it stands for.
    QTest::keyClick(form->marksTreeView(), Qt::Key_Return);
    EXPECT_EQ(form->LinksTree().focused(), item("Bravo"));
}

TEST_F(TForm1Fixture, EnterOnTheCollectionListSavesTheCollectionAndOpensTheChosenOne) {
    Outline other;
    addNamed(other, nullptr, "Elsewhere");
    writeCollection(path("Info/other.goto"), other);
    startWith({"Home"});
    // With nothing focused in the collection list, Enter leaves the open collection as it was.
    QTest::keyClick(form->dirTreeView(), Qt::Key_Return); // nothing focused: nothing happens
    EXPECT_EQ(form->documents().currentPath(), path("links.goto"));

    form->LinksTree().first()->data.Name = "Home changed";
    form->DirTree().setFocused(form->DirTree().first());
    // Enter first saves the changed collection to links.goto, then opens the chosen file.
    QTest::keyClick(form->dirTreeView(), Qt::Key_Return);

    EXPECT_THAT(shape(form->LinksTree()), ElementsAre("Elsewhere"));
    EXPECT_EQ(form->OpenedFilePanel()->text().toStdString(), " " + path("Info/other.goto"));
    // The tag list still holds the old collection's names until it is rebuilt.
    EXPECT_THAT(shape(form->MarksTree()), ElementsAre("Home")); // kept until rebuilt
    Outline reread;
    // Reading links.goto again shows that the change was saved before the switch.
    Documents(reread, folder.string() + "/").LoadTree(path("links.goto"));
    EXPECT_THAT(shape(reread), ElementsAre("Home changed"));
}

TEST_F(TForm1Fixture, TheDriveMenuReadsFoldersAsTheyOpenAndAddsChosenFiles) {
    fs::create_directories(path("disk/sub"));
    std::ofstream(path("disk/notes.txt")) << "";
    std::ofstream(path("disk/caf\xE9 & bar.txt")) << ""; // an 8-bit name with an ampersand
    // The fake drive service reports one fixed drive labelled "Data" at the disk folder.
    drives.answer = {{path("disk"), DriveType::Fixed, "Data"}};
    start();
    QMenu* menu = form->actionAt("Item/Import Items/Get Local File Link")->menu();
    ASSERT_NE(menu, nullptr);
    QStringList captions;
    for (QAction* a : menu->actions())
        captions << a->text();
    // The menu holds a single entry, with its group caption reduced away: the label with an access
    // letter, then the path in brackets.
    EXPECT_EQ(captions.join("|"),
              "&Data (" + QString::fromStdString(path("disk")) + ")"); // the group caption reduced away

    QMenu* disk = menu->actions().back()->menu();
    // The folder's entries are read only when its menu is about to show. Folders come first, then
    // a separator, then files.
    emit disk->aboutToShow();
    captions.clear();
    for (QAction* a : disk->actions())
        captions << (a->isSeparator() ? "-" : a->text());
    // Each name with an access letter of its own; the 8-bit name shown by the display rule, its "&" a
    // character.
    EXPECT_EQ(captions.join("|"), QString::fromUtf8("&sub|-|&caf\u00E9 && bar.txt|&notes.txt"));

    form->LinksTree().setFocused(form->LinksTree().first());
    // Choosing the last file adds a link to it as a child of the focused item, and the root still
    // has one child.
    disk->actions().back()->trigger();
    EXPECT_EQ(form->LinksTree().root()->childCount(), 1);
    EXPECT_THAT(shape(form->LinksTree()), ElementsAre("", "  " + path("disk") + "/notes.txt"));
    // Showing the menu a second time sets the window title to kBufferUsed.
    emit disk->aboutToShow();
    EXPECT_EQ(form->windowTitle().toStdString(), kBufferUsed);
}

} // namespace

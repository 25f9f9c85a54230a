// The note pane in the main window: F8 shows it and gives it the keyboard focus, the focused item's
// note is edited and stored as one undoable step when the focus moves, and the "Format" commands act
// on the editor's selection while the editor is the target.
#include "app/TForm1.h"

#include "collection/ItemType.h"
#include "keys/MenuMnemonics.h"
#include "notes/StoredNote.h"
#include "panels/FormatCommands.h"
#include "support/TestOutlines.h"
#include "support/WindowUnderTest.h"
#include "ui/NotePane.h"
#include "ui/OutlineView.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

struct NotesWindow : ::testing::Test {
    WindowUnderTest window{"notes"};
    Node* first = nullptr;
    Node* second = nullptr;

    void SetUp() override {
        window.start();
        window.form->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.form.get()));
        Outline& links = window.form->LinksTree();
        first = links.first();
        first->data.Name = "first";
        second = addNamed(links, nullptr, "second");
        links.setFocused(first);
        window.form->undoHistory().clear();
    }
    TForm1& form() { return *window.form; }
    NotePane& pane() { return *form().notePane(); }
    QWidget* focus() { return QApplication::focusWidget(); }
    void pressF8() { QTest::keyClick(focus() ? focus() : &form(), Qt::Key_F8); }
};

TEST_F(NotesWindow, F8ShowsThePaneWithTheFocusInTheEditorAndF8InTheEditorGivesItBack) {
    form().linksTreeView()->setFocus();
    EXPECT_FALSE(pane().isVisible());
    pressF8();
    EXPECT_TRUE(pane().isVisible());
    EXPECT_EQ(focus(), pane().editor());
    EXPECT_TRUE(form().actionFor("Notes1Click")->isChecked());
    pressF8();
    EXPECT_FALSE(pane().isVisible());
    EXPECT_EQ(focus(), form().linksTreeView());
    EXPECT_FALSE(form().actionFor("Notes1Click")->isChecked());
    // The "Note Edit" layout shows the pane in the outline's place.
    form().NoteEdit1Click();
    EXPECT_TRUE(pane().isVisible());
    EXPECT_FALSE(form().linksTreeView()->isVisible());
    form().Normal1Click();
    EXPECT_FALSE(pane().isVisible());
    EXPECT_TRUE(form().linksTreeView()->isVisible());
}

TEST_F(NotesWindow, ANoteTypedIsStoredWhenTheFocusMovesAsOneUndoableStep) {
    pressF8();
    QTest::keyClicks(pane().editor(), "Call Anna");
    EXPECT_TRUE(pane().holdsChange());
    QTimer* later = form().findChild<QTimer*>("NoteStoreTimer");
    ASSERT_NE(later, nullptr);
    EXPECT_TRUE(later->isActive()); // stored when typing stops, too
    EXPECT_EQ(first->data.Note, "");
    form().LinksTree().setFocused(second);
    EXPECT_EQ(first->data.Note, "Call Anna");
    EXPECT_EQ(pane().editor()->toPlainText(), "");
    EXPECT_EQ(withoutMnemonic(form().actionFor("Undo1Click")->text().toStdString()), "Undo Edit Note");

    form().LinksTree().setFocused(first);
    EXPECT_EQ(pane().editor()->toPlainText(), "Call Anna");
    pane().editor()->moveCursor(QTextCursor::End);
    QTest::keyClicks(pane().editor(), " today");
    form().SaveNote1Click();
    EXPECT_EQ(first->data.Note, "Call Anna today");
    form().Undo1Click();
    EXPECT_EQ(first->data.Note, "Call Anna");
    EXPECT_EQ(pane().editor()->toPlainText(), "Call Anna");
    form().Redo1Click();
    EXPECT_EQ(pane().editor()->toPlainText(), "Call Anna today");
}

TEST_F(NotesWindow, SaveNoteAndEveryCommandStoreTheNoteFirst) {
    pressF8();
    QTest::keyClicks(pane().editor(), "kept");
    QTest::keyClick(pane().editor(), Qt::Key_F3); // "Save Note"
    EXPECT_EQ(first->data.Note, "kept");
    QTest::keyClicks(pane().editor(), " too");
    form().LinksTree().setSelected(first, true);
    form().actionFor("DeleteLink_mpClick")->trigger(); // deletes the item with its note
    form().Undo1Click();
    EXPECT_EQ(form().LinksTree().first()->data.Note, "kept too");
}

TEST_F(NotesWindow, AWarningItemEditsTheTextItShowsWhenLaunched) {
    first->data.ItemType = ItemType::Warning;
    form().LinksTree().setFocused(second);
    form().LinksTree().setFocused(first);
    pressF8();
    QTest::keyClicks(pane().editor(), "Mind the step");
    form().SaveNote1Click();
    EXPECT_EQ(first->data.Text, "Mind the step");
    EXPECT_EQ(first->data.Note, "");
    form().launcher().BrowseNodeURL(form().LinksTree(), first, 0);
    EXPECT_THAT(window.dialogs.messages, ::testing::ElementsAre("message: Mind the step"));
}

// Every "Format" entry through the window reaches the editor: those with a command change the note,
// the entries without effect leave it as it was.
TEST_F(NotesWindow, EveryFormatEntryActsOnTheEditorWhileItIsTheTarget) {
    pane().setAddressQuestion([] { return std::optional<std::string>("https://example.org/"); });
    pressF8();
    for (const FormatCommand& c : kFormatCommands) {
        pane().editor()->setPlainText("Buy milk");
        pane().editor()->selectAll();
        if (c.handler == std::string_view("Left2Click") || c.handler == std::string_view("JustifyNone1Click"))
            form().actionFor("Center1Click")->trigger(); // from an alignment of its own
        const QString before = pane().editor()->toHtml();
        form().actionFor(c.handler)->trigger();
        if (c.command)
            EXPECT_NE(pane().editor()->toHtml(), before) << c.handler;
        else
            EXPECT_EQ(pane().editor()->toHtml(), before) << c.handler;
    }
    // Ctrl+B in the editor makes the selection bold, and the note is stored formatted.
    pane().editor()->setPlainText("Buy milk");
    pane().editor()->selectAll();
    QTest::keyClick(pane().editor(), Qt::Key_B, Qt::ControlModifier);
    form().SaveNote1Click();
    EXPECT_TRUE(Notes::isFormatted(first->data.Note));
    EXPECT_EQ(Notes::plainTextOf(first->data.Note), "Buy milk");

    // Once the outline has the focus the editor is no target: Ctrl+B there leaves the note alone.
    form().linksTreeView()->setFocus();
    const QString before = pane().editor()->toHtml();
    QTest::keyClick(form().linksTreeView(), Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(pane().editor()->toHtml(), before);
}

TEST_F(NotesWindow, WithoutAFocusedItemTheEditorIsEmptyAndReadOnly) {
    pressF8();
    form().LinksTree().setFocused(nullptr);
    EXPECT_TRUE(pane().editor()->isReadOnly());
    EXPECT_EQ(pane().editor()->toPlainText(), "");
    form().actionFor("Bold1Click")->trigger();
    EXPECT_EQ(pane().editor()->toPlainText(), "");
}

} // namespace

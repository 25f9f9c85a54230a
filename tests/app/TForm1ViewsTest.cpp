// The main window's view commands and the keys and mouse buttons of its trees, driven through the
// menus, the tool column and QTest on the real widgets.
#include "app/TForm1.h"

#include "collection/ItemType.h"
#include "editing/EditingFixtures.h"
#include "editing/OutlineStates.h"
#include "support/WindowUnderTest.h"
#include "ui/OutlineModel.h"
#include "ui/OutlineView.h"
#include "ui/TLinkPropForm.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

using Lines = std::vector<std::string>;

// A shown main window over a fresh program folder; its outline:
// A (URL)
// B (URL)
//   B1 (URL)
struct ViewsWindow : ::testing::Test, WindowUnderTest {
    ViewsWindow() : WindowUnderTest("views") {}

    // The window is shown, sized and waited on until it is active before the outline is built. The
    // QTest key and mouse events sent later need an active window. The ASSERT stops the test here
    // if activation never comes.
    void SetUp() override {
        start();
        form->showNormal();
        form->resize(900, 600);
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        use({"A", "B", "  B1"});
    }
    Outline& tree() { return form->LinksTree(); }
    // findChild looks the view up by object name and gives nullptr when no child has that name, so
    // a mistyped tree name fails at its first use.
    OutlineView* view(const char* name) { return form->findChild<OutlineView*>(name); }
    OutlineView* links() { return view("LinksTree"); }
    Node* item(const std::string& name) { return named(tree(), name); }

    // Replaces the outline with URL items of these names, nothing selected or focused.
    void use(const Lines& lines) {
        // Clearing first keeps each case independent of what an earlier case left behind. build()
        // then lays the names out by their two-space indentation.
        tree().clear();
        build(tree(), lines);
        tree().forEach([](Node* n) {
            n->data.ItemType = ItemType::Url;
            n->data.URL = "https://example.org/" + n->data.Name;
        });
        // Keyboard focus goes to the outline's view, so keys clicked without an explicit target
        // reach the outline.
        links()->setFocus();
    }
    // The selection is cleared before one item is selected, so only that item is selected. That
    // item is also the focused one, which is the "selected and focused first" starting point of
    // the key cases.
    void selectOnly(const std::string& name) {
        tree().clearSelection();
        tree().setSelected(item(name), true);
        tree().setFocused(item(name));
    }
    void key(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // The widget is given focus before the click, so it is the focus widget that the window's
        // own shortcuts and key handling look at.
        widget->setFocus();
        QTest::keyClick(widget, key, modifiers);
    }
    // The point is in the view's viewport coordinates: the centre of the node's row, taken from
    // the model index the view's model gives for that node. It is used as a mouse target.
    QPoint centreOf(OutlineView* v, Node* node) { return v->visualRect(v->outlineModel().indexOf(node)).center(); }
    // The next properties dialog records the name it shows and is closed with "Ok".
    void recordDialogInto(std::string& shown) {
        // The lambda runs on a later turn of the event loop, so it must be armed before the
        // command that opens the dialog. With propForm as the context object, Qt drops the call if
        // that object is gone. `shown` is captured by reference, so it must outlive the call,
        // which it does within one loop pass of the tests.
        QTimer::singleShot(0, propForm.get(), [this, &shown] {
            shown = propForm->findChild<QPlainTextEdit*>("NameEdit")->toPlainText().toStdString();
            propForm->OkLinkPropBtnClick();
        });
    }
};

ShellRequest browserOpens(const std::string& name) {
    return {"open", "IEXPLORE.EXE", " -new https://example.org/" + name, {}};
}

// The table is run case by case. Each case gives the keys sent to the outline's view, then checks
// the outline's shape, the launches, the messages and that no properties dialog opened.
TEST_F(ViewsWindow, TheOutlinesOwnKeysReachTheirCommands) {
    using Key = std::pair<Qt::Key, Qt::KeyboardModifiers>;
    const Qt::KeyboardModifiers none = Qt::NoModifier, ctrl = Qt::ControlModifier;
    struct Case {
        const char* what;
        std::vector<Key> keys;
        const char* selected; // selected and focused first; nullptr: A focused, nothing selected
        Lines shapeAfter;
        std::vector<ShellRequest> launched;
        Lines messages;
    } cases[] = {
        {"Enter launches the selected item in a new browser window",
         {{Qt::Key_Return, none}},
         "A",
         {"A", "B", "  B1"},
         {browserOpens("A")},
         {}},
        {"Enter with nothing selected says so",
         {{Qt::Key_Return, none}},
         nullptr,
         {"A", "B", "  B1"},
         {},
         {"message: There was no node selected."}},
        {"Insert adds a Note under the focused item, with no dialog",
         {{Qt::Key_Insert, none}},
         "B",
         {"A", "B", "  B1", "  "},
         {},
         {}},
        {"Delete deletes the selected items", {{Qt::Key_Delete, none}}, "B", {"A"}, {}, {}},
        {"Ctrl+C then Ctrl+V copies under the focused item",
         {{Qt::Key_C, ctrl}, {Qt::Key_V, ctrl}},
         "A",
         {"A", "  A", "B", "  B1"},
         {},
         {}},
        {"Ctrl+X then Ctrl+V moves under the focused item",
         {{Qt::Key_X, ctrl}, {Qt::Key_Down, none}, {Qt::Key_V, ctrl}},
         "A",
         {"B", "  B1", "  A"},
         {},
         {}},
        {"Ctrl+Insert does nothing", {{Qt::Key_Insert, ctrl}}, "B", {"A", "B", "  B1"}, {}, {}},
        {"Ctrl+Delete does nothing", {{Qt::Key_Delete, ctrl}}, "B", {"A", "B", "  B1"}, {}, {}},
        {"Ctrl+J does nothing", {{Qt::Key_J, ctrl}}, "B", {"A", "B", "  B1"}, {}, {}},
    };
    // Each case rebuilds the three-item outline and clears the recorded shell requests, messages
    // and clipboard calls. Expectations therefore count only what that case's keys caused.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        use({"A", "B", "  B1"});
        if (c.selected)
            selectOnly(c.selected);
        else
            tree().setFocused(item("A"));
        shell.requests.clear();
        dialogs.messages.clear();
        clipboard.calls.clear();
        // The keys are sent in order to the outline's view. In the Ctrl+X case, Down moves the
        // focus from A to B between cut and paste, so A lands under B after B1.
        for (const auto& [k, modifiers] : c.keys)
            key(links(), k, modifiers);
        // In shape lines each level adds two spaces of indent. The Insert case's "  " is a new
        // child of B with an empty name.
        EXPECT_THAT(shape(tree()), ElementsAreArray(c.shapeAfter));
        EXPECT_THAT(shell.requests, ElementsAreArray(c.launched));
        EXPECT_THAT(dialogs.messages, ElementsAreArray(c.messages));
        EXPECT_FALSE(propForm->isVisible());
        // Only cases that leave the outline unchanged check the clipboard: the Enter cases and the
        // three Ctrl keys. They must not have touched the clipboard at all.
        if (c.shapeAfter == Lines{"A", "B", "  B1"}) {
            EXPECT_THAT(clipboard.calls, IsEmpty()) << "nothing was copied";
        }
    }
}

// A launch is counted as one recorded shell request. The `before` step of each case sets up, or
// clears, the Ctrl flag that the form keeps in its state.
TEST_F(ViewsWindow, ADoubleClickLaunchesUnlessCtrlWasPressedInTheOutlineSinceTheLastKeyRelease) {
    struct Case {
        const char* what;
        std::function<void(ViewsWindow&)> before;
        std::size_t launches;
    } cases[] = {
        {"a double-click launches the item", [](ViewsWindow&) {}, 1},
        {"Ctrl pressed in the outline: no launch",
         [](ViewsWindow& w) { QTest::keyPress(w.links(), Qt::Key_Control, Qt::ControlModifier); }, 0},
        {"a key released in the tag list clears the flag",
         [](ViewsWindow& w) {
             // Ctrl is pressed in the outline and released in the tag list. The expected single
             // launch shows that a release in another tree still clears the flag.
             QTest::keyPress(w.links(), Qt::Key_Control, Qt::ControlModifier);
             QTest::keyRelease(w.view("MarksTree"), Qt::Key_Control, Qt::NoModifier);
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        use({"A", "B"});
        selectOnly("A");
        // The preparation runs after A is selected and before the requests are cleared. Key
        // handling that records nothing therefore cannot leak into the launch count.
        c.before(*this);
        shell.requests.clear();
        // The double-click lands on the centre of A's row in the outline's viewport.
        QTest::mouseDClick(links()->viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(links(), item("A")));
        EXPECT_EQ(shell.requests.size(), c.launches);
        // Whether or not a launch happened, the double-click must leave the flag cleared.
        EXPECT_FALSE(form->state().controlKeyHeld) << "the double-click clears the flag";
    }
}

TEST_F(ViewsWindow, TheRightButtonOnAnyTreeShowsThePropertiesOfTheOutlinesFirstSelectedItem) {
    // The tag list gets one item, "tag", so it has a row to be clicked on.
    Outline& marks = form->MarksTree();
    marks.clear();
    addNamed(marks, nullptr, "tag");
    struct Case {
        const char* tree;
        const char* selected;
        std::string shown;
        Lines messages;
    } cases[] = {
        {"LinksTree", "B1", "B1", {}},
        {"MarksTree", "B", "B", {}},
        {"DirTree", "B1", "B1", {}},
        {"MarksTree", nullptr, "", {"message: no selection!"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tree) + (c.selected ? " with an outline item selected" : " with nothing selected"));
        use({"A", "B", "  B1"});
        // A is focused but not selected, so the name shown must come from the outline's selection,
        // not its focus. With nothing selected, the only expected result is the "no selection!"
        // message.
        tree().setFocused(item("A"));
        if (c.selected)
            tree().setSelected(item(c.selected), true);
        dialogs.messages.clear();
        std::string shown;
        // The dialog answer is armed only when an item is selected. Otherwise no dialog is
        // expected, and `shown` stays empty for the comparison.
        if (c.selected)
            recordDialogInto(shown);
        OutlineView* v = view(c.tree);
        // The click lands near the top-left of each view. The dialog shows the outline's first
        // selected item whichever tree is clicked.
        QTest::mouseClick(v->viewport(), Qt::RightButton, Qt::NoModifier, QPoint(30, 10));
        EXPECT_EQ(shown, c.shown);
        EXPECT_THAT(dialogs.messages, ElementsAreArray(c.messages));
        // Neither selection nor focus may move: the right click reads the selection and changes
        // nothing.
        EXPECT_THAT(selectedNames(tree()), ElementsAreArray(c.selected ? Lines{c.selected} : Lines{}))
            << "the click selects nothing";
        EXPECT_EQ(focusedName(tree()), "A");
    }
}

TEST_F(ViewsWindow, TheViewCommandsAnswerTheirKeysMenuEntriesAndButtons) {
    // Keys go to the form itself with Ctrl by default, so the window's shortcuts are tested, not a
    // tree's key handler.
    auto press = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::ControlModifier) {
        return std::function<void(ViewsWindow&)>([k, m](ViewsWindow& w) { QTest::keyClick(w.form.get(), k, m); });
    };
    auto menu = [](const char* path) {
        return std::function<void(ViewsWindow&)>([path](ViewsWindow& w) { w.form->actionAt(path)->trigger(); });
    };
    auto button = [](const char* handler) {
        // Every tool button whose object name is the handler name plus "Tool" is clicked. If none
        // matches, nothing happens and only the states check shows it.
        return std::function<void(ViewsWindow&)>([handler](ViewsWindow& w) {
            for (QToolButton* b : w.form->findChildren<QToolButton*>())
                if (b->objectName() == QString(handler) + "Tool")
                    b->click();
        });
    };
    struct Case {
        const char* what;
        std::function<void(ViewsWindow&)> command;
        Lines statesAfter;
    } cases[] = {
        {"F5 expands all", press(Qt::Key_F5, Qt::NoModifier), {"A", "B +*", "  B1 s", "C +", "  C1 +", "    C11"}},
        {"F6 collapses all", press(Qt::Key_F6, Qt::NoModifier), {"A", "B *", "  B1 s", "C", "  C1", "    C11"}},
        {"Ctrl+H collapses the focused item", press(Qt::Key_H), {"A", "B *", "  B1 s", "C", "  C1 +", "    C11"}},
        {"Ctrl+E expands it", press(Qt::Key_E), {"A", "B +*", "  B1 s", "C", "  C1 +", "    C11"}},
        {"Ctrl+G expands its branch", press(Qt::Key_G), {"A", "B +*", "  B1 s", "C", "  C1 +", "    C11"}},
        {"Ctrl+1 is Level 1", press(Qt::Key_1), {"A", "B +*", "  B1 hs", "C", "  C1 +h", "    C11 h"}},
        {"Ctrl+2 is Level 2", press(Qt::Key_2), {"A", "B +*", "  B1 s", "C", "  C1 +", "    C11 h"}},
        {"the Level 2 button", button("Level21Click"), {"A", "B +*", "  B1 s", "C", "  C1 +", "    C11 h"}},
        {"the hoist button", button("Hoist1Click"), {"A h", "B +*", "  B1 s", "C h", "  C1 +h", "    C11 h"}},
        {"Goto Last", menu("Item/Goto/Goto Last"), {"A", "B +", "  B1", "C +", "  C1 +", "    C11 +s*"}},
        {"Goto Previous", menu("Item/Goto/Goto Previous"), {"A", "B +s*", "  B1", "C", "  C1 +", "    C11"}},
        {"Invert", menu("Item/Selection/Invert"), {"A s", "B +s*", "  B1", "C s", "  C1 +s", "    C11 s"}},
        {"Unselect All", menu("Item/Selection/Unselect All"), {"A", "B +*", "  B1", "C", "  C1 +", "    C11"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from the same state: C1 expanded, B focused, which opens B, and B1
        // selected. In the state marks, "+" is expanded, "s" is selected and "*" is focused, as
        // the Unselect All row shows when set against this setup.
        use({"A", "B", "  B1", "C", "  C1", "    C11"});
        tree().setExpanded(item("C1"), true);
        tree().setFocused(item("B")); // expand on focus opens B
        tree().setSelected(item("B1"), true);
        c.command(*this);
        EXPECT_THAT(states(tree()), ElementsAreArray(c.statesAfter));
    }
}

// Moving the focus expands the item it lands on and collapses the item it left when the two are
// siblings. Moving into a child keeps the parent open.
TEST_F(ViewsWindow, FocusMovesExpandTheNewItemCollapseTheFormerSiblingAndScrollIntoView) {
    use({"A", "  A1", "B", "  B1"});
    selectOnly("A");
    EXPECT_THAT(states(tree()), ElementsAre("A +s*", "  A1", "B", "  B1"));
    key(links(), Qt::Key_End);
    EXPECT_THAT(states(tree()), ElementsAre("A", "  A1", "B +s*", "  B1"));
    key(links(), Qt::Key_Home);
    EXPECT_THAT(states(tree()), ElementsAre("A +s*", "  A1", "B", "  B1"));
    key(links(), Qt::Key_Down); // into A: the parent stays open
    EXPECT_THAT(states(tree()), ElementsAre("A +", "  A1 +s*", "B", "  B1"));

    // Goto Next in a long outline: the target inside a collapsed branch out of view is displayed,
    // centred.
    Lines lines;
    // The loop builds 201 lines: 200 top-level items, plus "deep" as the only child of item 100.
    for (int i = 0; i < 200; ++i) {
        lines.push_back("item " + std::to_string(i));
        if (i == 100)
            lines.push_back("  deep");
    }
    use(lines);
    // The focus stays on item 0 while the selection is moved to item 100 alone. Goto Next then has
    // to find "deep", the next item after the selected one, inside item 100's collapsed branch.
    selectOnly("item 0");
    tree().setSelected(item("item 0"), false);
    tree().setSelected(item("item 100"), true);
    form->GotoNext_mpClick();
    EXPECT_EQ(focusedName(tree()), "deep");
    // The view must have expanded item 100 and scrolled so that the row is laid out. An invalid
    // rect means "deep" was not shown.
    const QRect row = links()->visualRect(links()->outlineModel().indexOf(item("deep")));
    ASSERT_TRUE(row.isValid());
    // "Centred" allows up to 20 pixels between the row's centre and the middle of the viewport.
    EXPECT_LE(std::abs(row.center().y() - links()->viewport()->height() / 2), 20) << "centred";
}

TEST_F(ViewsWindow, TypingSearchesTheTreeThatHasTheKeyboardFocus) {
    Outline& marks = form->MarksTree();
    marks.clear();
    for (const char* name : {"alpha", "beta", "gamma"})
        addNamed(marks, nullptr, name);
    use({"Apple", "Banana"});
    OutlineView* tags = view("MarksTree");
    tags->setFocus();
    // Typing "be" in the tag list moves its focus to "beta". The outline, whose focus use() left
    // empty, stays unfocused.
    QTest::keyClicks(tags, "be");
    EXPECT_EQ(focusedName(marks), "beta");
    EXPECT_EQ(tree().focused(), nullptr) << "the outline is not searched";
    links()->setFocus();
    // After the focus moves, "b" is matched in the outline, where "Banana" is the only name
    // starting with it.
    QTest::keyClicks(links(), "b");
    EXPECT_EQ(focusedName(tree()), "Banana");
}

} // namespace

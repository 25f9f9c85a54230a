/*
 * Checks that OutlineView mirrors an Outline and hands user input back to it. Helpers print the
 * outline's own states as indented lines with flags. Each table case runs on a fresh World and
 * compares those lines with the expected ones, and the view's rows (viewRows) with the rows the
 * outline displays (displayedRows). Further tests cover the links-tree columns and painting, the
 * side-tree layout, scrolling on focus and on insertion, expand-all and collapse-all, and a view
 * that outlives its model.
 */
#include "ui/OutlineView.h"
#include "ViewRows.h"
#include "support/TestOutlines.h"
#include "ui/OutlineCellPainter.h"
#include "ui/OutlineModel.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// One line per node in document order: indentation, name, then flags "+" expanded, "h" hidden,
// "s" selected, "*" focused.
std::string line(const Outline& outline, const Node* node, bool expanded, bool hidden, bool selected, bool focused) {
    std::string flags;
    flags += expanded ? "+" : "";
    flags += hidden ? "h" : "";
    flags += selected ? "s" : "";
    flags += focused ? "*" : "";
    return std::string(2 * outline.level(node), ' ') + node->data.Name + (flags.empty() ? "" : " " + flags);
}

// The states as the outline holds them.
std::vector<std::string> outlineState(const Outline& outline) {
    std::vector<std::string> lines;
    // Lines come in forEach's order, which the expected lists show to be document order. The
    // hidden flag is the negation of isVisible.
    outline.forEach([&](Node* n) {
        lines.push_back(line(outline, n, n->isExpanded(), !n->isVisible(), n->isSelected(), outline.focused() == n));
    });
    return lines;
}

using Lines = std::vector<std::string>;

// A
//   A1
//     A1a
//   A2
// B
struct World {
    // Members are built in order: the nodes before the model, and the model before its tester and
    // the view, so the tester watches every change the view sees.
    Outline outline;
    Node* A = addNamed(outline, nullptr, "A");
    Node* A1 = addNamed(outline, A, "A1");
    Node* A1a = addNamed(outline, A1, "A1a");
    Node* A2 = addNamed(outline, A, "A2");
    Node* B = addNamed(outline, nullptr, "B");
    OutlineModel model{outline};
    // In fatal mode, any inconsistent model signal during a case stops the test.
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
    OutlineView view{model};

    World() {
        view.configureAsLinksTree();
        view.resize(700, 300);
        view.show();
    }
    QPoint centreOf(Node* node) { return view.visualRect(model.indexOf(node)).center(); }
    void click(Node* node, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::mouseClick(view.viewport(), Qt::LeftButton, modifiers, centreOf(node));
    }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { QTest::keyClick(&view, key, modifiers); }
};

TEST(OutlineView, MirrorsEveryOutlineChange) {
    struct Case {
        const char* what;
        std::function<void(World&)> change;
        Lines expected;
    };
    // The expected lines list every node, displayed or not, so states inside collapsed branches
    // are checked too.
    const Case cases[] = {
        {"nothing yet", [](World&) {}, {"A", "  A1", "    A1a", "  A2", "B"}},
        {"expand", [](World& w) { w.outline.setExpanded(w.A, true); }, {"A +", "  A1", "    A1a", "  A2", "B"}},
        {"expand, then collapse",
         [](World& w) {
             w.outline.setExpanded(w.A, true);
             w.outline.setExpanded(w.A, false);
         },
         {"A", "  A1", "    A1a", "  A2", "B"}},
        {"hide", [](World& w) { w.outline.setVisible(w.A2, false); }, {"A", "  A1", "    A1a", "  A2 h", "B"}},
        {"select inside a collapsed branch and at the top",
         [](World& w) {
             w.outline.setSelected(w.A1a, true);
             w.outline.setSelected(w.B, true);
         },
         {"A", "  A1", "    A1a s", "  A2", "B s"}},
        {"deselect",
         [](World& w) {
             w.outline.setSelected(w.A1a, true);
             w.outline.setSelected(w.B, true);
             w.outline.setSelected(w.A1a, false);
         },
         {"A", "  A1", "    A1a", "  A2", "B s"}},
        {"focus inside a collapsed branch leaves it collapsed",
         [](World& w) { w.outline.setFocused(w.A1a); },
         {"A", "  A1", "    A1a *", "  A2", "B"}},
        {"focus moves, then goes",
         [](World& w) {
             w.outline.setFocused(w.A1a);
             w.outline.setFocused(w.B);
             w.outline.setFocused(nullptr);
         },
         {"A", "  A1", "    A1a", "  A2", "B"}},
        {"select all", [](World& w) { w.outline.selectAll(); }, {"A s", "  A1 s", "    A1a s", "  A2 s", "B s"}},
        {"select all, then clear",
         [](World& w) {
             w.outline.selectAll();
             w.outline.clearSelection();
         },
         {"A", "  A1", "    A1a", "  A2", "B"}},
        {"expand everything",
         [](World& w) { w.outline.setExpandedAll(true); },
         {"A +", "  A1 +", "    A1a +", "  A2 +", "B +"}},
        {"copy an expanded branch with a hidden child",
         [](World& w) {
             w.outline.setExpanded(w.A1, true);
             w.outline.setVisible(w.A1a, false);
             // The copy carries A1's expanded flag and A1a's hidden flag to the new branch under
             // B.
             w.outline.copyNode(w.A1, w.B, AttachMode::LastChild);
         },
         {"A", "  A1 +", "    A1a h", "  A2", "B", "  A1 +", "    A1a h"}},
        {"move keeps the states of the moved branch",
         [](World& w) {
             w.outline.setExpanded(w.A1, true);
             w.outline.setSelected(w.A1, true);
             w.outline.setFocused(w.A1a);
             // The moved branch keeps A1's expanded and selected flags and A1a's focus, and is now
             // a root row after B.
             w.outline.moveNode(w.A1, w.B, AttachMode::After);
         },
         {"A", "  A2", "B", "A1 +s", "  A1a *"}},
        {"deleting the focused node takes nothing else with it",
         [](World& w) {
             w.outline.setExpanded(w.A, true);
             w.outline.setSelected(w.A1, true);
             w.outline.setSelected(w.A2, true);
             w.outline.setFocused(w.A1);
             // Deleting A1 removes A1a with it. A2's selection stays, and no node is focused
             // afterwards.
             w.outline.deleteNode(w.A1);
         },
         {"A +", "  A2 s", "B"}},
        {"deleting the selection",
         [](World& w) {
             w.outline.setSelected(w.A1a, true);
             w.outline.setSelected(w.B, true);
             w.outline.setFocused(w.A2);
             // A1a and B are removed with the selection, and A2 keeps the focus.
             w.outline.deleteSelected();
         },
         {"A", "  A1", "  A2 *"}},
        {"an expanded item without children shows its first child when it comes",
         [](World& w) {
             w.outline.setExpanded(w.B, true);
             // B keeps its expanded flag while childless, so B1 is displayed at once.
             addNamed(w.outline, w.B, "B1");
         },
         {"A", "  A1", "    A1a", "  A2", "B +", "  B1"}},
        {"an expanded branch that lost its last child shows the next one",
         [](World& w) {
             w.outline.setExpanded(w.A, true);
             w.outline.setExpanded(w.A1, true);
             // This leaves A1 expanded with no children until A1b arrives.
             w.outline.deleteNode(w.A1a);
             addNamed(w.outline, w.A1, "A1b");
         },
         {"A +", "  A1 +", "    A1b", "  A2", "B"}},
        {"an item inserted into an open branch, between its children",
         [](World& w) {
             w.outline.setExpanded(w.A, true);
             w.outline.setExpanded(w.A1, true);
             addNamed(w.outline, w.A1, "A1b");
             // insertNode returns the new node, which is named here through its data. Before
             // places it between A1's branch and A2.
             w.outline.insertNode(w.A2, AttachMode::Before)->data.Name = "A1+";
         },
         {"A +", "  A1 +", "    A1a", "    A1b", "  A1+", "  A2", "B"}},
        {"an open branch copied into an open branch",
         [](World& w) {
             w.outline.setExpanded(w.A, true);
             w.outline.setExpanded(w.A1, true);
             // The copy of A1, still open and holding A1a, goes after A2 inside A.
             w.outline.copyNode(w.A1, w.A2, AttachMode::After);
         },
         {"A +", "  A1 +", "    A1a", "  A2", "  A1 +", "    A1a", "B"}},
        {"a hidden item inserted into an open branch",
         [](World& w) {
             w.outline.setExpanded(w.A, true);
             Node* added = w.outline.insertNode(w.A1, AttachMode::After);
             added->data.Name = "secret";
             w.outline.setVisible(added, false);
         },
         {"A +", "  A1", "    A1a", "  secret h", "  A2", "B"}},
        {"an item inserted into an open branch inside a closed one",
         [](World& w) {
             w.outline.setExpanded(w.A1, true);
             // A1 opens while A stays closed, so A1b lands in a branch the view does not show yet.
             addNamed(w.outline, w.A1, "A1b");
         },
         {"A", "  A1 +", "    A1a", "    A1b", "  A2", "B"}},
        {"a bulk load is shown after its one reset",
         [](World& w) {
             // Everything from clear() to the last state change happens inside one OutlineUpdate,
             // which ends when the lambda returns.
             OutlineUpdate update(w.outline);
             w.outline.clear();
             Node* c = addNamed(w.outline, nullptr, "C");
             Node* c1 = addNamed(w.outline, c, "C1");
             addNamed(w.outline, c1, "C1a");
             Node* c2 = addNamed(w.outline, c, "C2");
             addNamed(w.outline, nullptr, "D");
             w.outline.setExpanded(c, true);
             w.outline.setVisible(c1, false);
             w.outline.setSelected(c2, true);
             // States set during the update come through the reset: C expanded, C1 hidden, and C2
             // selected and focused.
             w.outline.setFocused(c2);
         },
         {"C +", "  C1 h", "    C1a", "  C2 s*", "D"}},
        {"a collection swapped in",
         [](World& w) {
             Outline loaded;
             Node* e = addNamed(loaded, nullptr, "E");
             Node* e1 = addNamed(loaded, e, "E1");
             loaded.setExpanded(e, true);
             loaded.setSelected(e1, true);
             loaded.setFocused(e);
             w.outline.setSelected(w.B, true);
             // The states come from the swapped-in outline, and B's selection goes with the old
             // content.
             w.outline.swapContents(loaded);
         },
         {"E +*", "  E1 s"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World w;
        c.change(w);
        EXPECT_EQ(outlineState(w.outline), c.expected);
        // Both the outline's states and the view's rows are checked, so a case can fail on either
        // side.
        EXPECT_EQ(viewRows(w.view), displayedRows(w.outline));
    }
}

TEST(OutlineView, HandsTheUsersActionsToTheOutline) {
    struct Case {
        const char* what;
        std::function<void(World&)> act;
        Lines expected; // the outline's states afterwards
    };
    const Case cases[] = {
        {"a click selects and focuses a row", [](World& w) { w.click(w.B); }, {"A", "  A1", "    A1a", "  A2", "B s*"}},
        {"a click replaces the selection",
         [](World& w) {
             w.outline.setSelected(w.A, true);
             w.click(w.B);
         },
         {"A", "  A1", "    A1a", "  A2", "B s*"}},
        {"ctrl+click adds a row",
         [](World& w) {
             w.click(w.A);
             w.click(w.B, Qt::ControlModifier);
         },
         {"A s", "  A1", "    A1a", "  A2", "B s*"}},
        {"shift+click selects the displayed rows between",
         [](World& w) {
             w.outline.setExpanded(w.A, true);
             w.click(w.A);
             // A1a is not displayed because A1 is collapsed, so shift+click skips it.
             w.click(w.B, Qt::ShiftModifier);
         },
         {"A +s", "  A1 s", "    A1a", "  A2 s", "B s*"}},
        {"a click also clears selected rows inside collapsed branches",
         [](World& w) {
             w.outline.setSelected(w.A1a, true);
             // A1a is inside a collapsed branch, where no row is displayed, yet the click must
             // still deselect it.
             w.click(w.B);
         },
         {"A", "  A1", "    A1a", "  A2", "B s*"}},
        {"a click on one of several selected rows selects it alone",
         [](World& w) {
             w.click(w.A);
             w.click(w.B, Qt::ControlModifier);
             w.click(w.A);
         },
         {"A s*", "  A1", "    A1a", "  A2", "B"}},
        {"shift+arrows extend the selection from the clicked row",
         [](World& w) {
             w.outline.setExpanded(w.A, true);
             w.click(w.A);
             w.key(Qt::Key_Down, Qt::ShiftModifier);
             // A1a is skipped again, because Down moves through displayed rows only: A to A1 to
             // A2.
             w.key(Qt::Key_Down, Qt::ShiftModifier);
         },
         {"A +s", "  A1 s", "    A1a", "  A2 s*", "B"}},
        {"ctrl+space toggles the focused row",
         [](World& w) {
             w.click(w.A);
             w.key(Qt::Key_Down, Qt::ControlModifier);
             // Ctrl+Down moves the focus to B without selecting it. Ctrl+Space then adds B while A
             // stays selected.
             w.key(Qt::Key_Space, Qt::ControlModifier);
         },
         {"A s", "  A1", "    A1a", "  A2", "B s*"}},
        {"a click on empty space clears the selection",
         [](World& w) {
             w.click(w.A);
             // (100, 250) lies below the two displayed rows of 20 pixels each, so no row is hit,
             // and the focus stays on A.
             QTest::mouseClick(w.view.viewport(), Qt::LeftButton, {}, QPoint(100, 250));
         },
         {"A *", "  A1", "    A1a", "  A2", "B"}},
        {"arrow down moves focus and selection",
         [](World& w) {
             w.click(w.A);
             w.key(Qt::Key_Down);
         },
         {"A", "  A1", "    A1a", "  A2", "B s*"}},
        {"ctrl+arrow moves the focus only",
         [](World& w) {
             w.click(w.A);
             w.key(Qt::Key_Down, Qt::ControlModifier);
         },
         {"A s", "  A1", "    A1a", "  A2", "B *"}},
        {"right arrow expands",
         [](World& w) {
             w.click(w.A);
             // Right on a collapsed row opens it, and the focus and selection stay on A.
             w.key(Qt::Key_Right);
         },
         {"A +s*", "  A1", "    A1a", "  A2", "B"}},
        {"left arrow collapses",
         [](World& w) {
             w.outline.setExpanded(w.A, true);
             w.click(w.A);
             w.key(Qt::Key_Left);
         },
         {"A s*", "  A1", "    A1a", "  A2", "B"}},
        {"plus expands",
         [](World& w) {
             w.click(w.A);
             w.key(Qt::Key_Plus);
         },
         {"A +s*", "  A1", "    A1a", "  A2", "B"}},
        {"minus collapses",
         [](World& w) {
             w.outline.setExpanded(w.A, true);
             w.click(w.A);
             w.key(Qt::Key_Minus);
         },
         {"A s*", "  A1", "    A1a", "  A2", "B"}},
        {"page down goes to the last row, page up back to the first",
         [](World& w) {
             w.outline.setExpanded(w.A, true);
             w.click(w.A);
             // With A open there are five displayed rows, so Page Down reaches B, the last of
             // them.
             w.key(Qt::Key_PageDown);
             EXPECT_EQ(w.outline.focused(), w.B);
             // Page Up returns to A, the first row.
             w.key(Qt::Key_PageUp);
         },
         {"A +s*", "  A1", "    A1a", "  A2", "B"}},
        {"shift+end selects from the focused row to the last",
         [](World& w) {
             w.outline.setExpanded(w.A, true);
             w.click(w.A1);
             // From A1, Shift+End selects A1, A2 and B. A1a is not displayed, so it is skipped.
             w.key(Qt::Key_End, Qt::ShiftModifier);
         },
         {"A +", "  A1 s", "    A1a", "  A2 s", "B s*"}},
        {"the button expands without selecting",
         [](World& w) {
             const QRect row = w.view.visualRect(w.model.indexOf(w.A));
             // Half the indentation from the left edge is the middle of the branch indicator of a
             // top-level row.
             QTest::mouseClick(w.view.viewport(), Qt::LeftButton, {},
                               QPoint(w.view.indentation() / 2, row.center().y()));
         },
         {"A +", "  A1", "    A1a", "  A2", "B"}},
        {"a double-click toggles the branch and opens no editor",
         [](World& w) {
             // A real double-click: press and release, then the double-click and its release.
             const QPoint at = w.centreOf(w.A);
             w.click(w.A);
             // The double-click event carries LeftButton as held, and its release carries no held
             // buttons.
             for (QEvent::Type type : {QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
                 QMouseEvent event(type, at, w.view.viewport()->mapToGlobal(at), Qt::LeftButton,
                                   type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
                 QApplication::sendEvent(w.view.viewport(), &event);
             }
         },
         {"A +s*", "  A1", "    A1a", "  A2", "B"}},
        {"F2 opens no editor",
         [](World& w) {
             w.click(w.B);
             w.key(Qt::Key_F2);
         },
         {"A", "  A1", "    A1a", "  A2", "B s*"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World w;
        c.act(w);
        EXPECT_EQ(outlineState(w.outline), c.expected);
        EXPECT_EQ(viewRows(w.view), displayedRows(w.outline));
        // Any child widget of the viewport is taken as an opened editor.
        EXPECT_TRUE(w.view.viewport()->findChildren<QWidget*>().isEmpty()) << "an editor was opened";
    }
}

TEST(OutlineView, LinksTreeSettings) {
    World w;
    struct Column {
        const char* header;
        int width; // 0: not checked (hidden)
        bool hidden;
    };
    // Widths are checked only for shown columns: name 400, HotKey 100, URL 300 and Note 350.
    const Column columns[] = {{"name", 400, false}, {"Type", 0, true}, {"HotKey", 100, false},  {"URL", 300, false},
                              {"Params", 0, true},  {"Dir", 0, true},  {"AccessInfo", 0, true}, {"Note", 350, false}};
    ASSERT_EQ(w.model.columnCount(), 8);
    for (int c = 0; c < 8; ++c) {
        SCOPED_TRACE(columns[c].header);
        EXPECT_EQ(w.model.headerData(c, Qt::Horizontal).toString(), columns[c].header);
        EXPECT_EQ(w.view.isColumnHidden(c), columns[c].hidden);
        if (!columns[c].hidden) {
            EXPECT_EQ(w.view.columnWidth(c), columns[c].width);
        }
    }
    EXPECT_TRUE(w.view.header()->isVisible());
    EXPECT_TRUE(w.view.header()->font().bold());
    EXPECT_FALSE(w.model.headerData(0, Qt::Horizontal, Qt::DecorationRole).value<QIcon>().isNull());
    EXPECT_EQ(w.view.selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(w.view.selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_TRUE(w.view.rootIsDecorated());
    EXPECT_TRUE(w.view.gridLines());
    EXPECT_EQ(w.view.toolTip(), "Click link to browse");
    // Rows are 20 pixels high, and with A collapsed, B comes straight after it at 20.
    EXPECT_EQ(w.view.visualRect(w.model.indexOf(w.A)).height(), 20);
    EXPECT_EQ(w.view.visualRect(w.model.indexOf(w.B)).top(), 20);

    // Grid lines in both directions: under the row, and at the right edge of each shown column.
    const QImage image = w.view.viewport()->grab().toImage();
    // (250, 10) lies inside the name column in the middle of the first row and serves as the
    // background colour.
    const QColor background = image.pixelColor(250, 10);
    // y 19 is the first row's last pixel line. x 399 is the last of the name column's 400 pixels,
    // and x 499 the last of HotKey's 100 pixels after it.
    EXPECT_NE(image.pixelColor(250, 19), background);
    EXPECT_NE(image.pixelColor(399, 10), background);
    EXPECT_NE(image.pixelColor(499, 10), background);
}

TEST(OutlineView, SideTreesShowOneNameColumn) {
    World w;
    // configureAsSideTree is applied to a view already set up as a links tree, so the checks also
    // show that the earlier column widths and visibility are replaced.
    w.view.configureAsSideTree(210);
    EXPECT_EQ(w.view.columnWidth(0), 210);
    EXPECT_FALSE(w.view.isColumnHidden(0));
    for (int c = 1; c < w.model.columnCount(); ++c)
        EXPECT_TRUE(w.view.isColumnHidden(c)) << c;
}

TEST(OutlineView, FocusingANodeRevealsItCentred) {
    Outline outline;
    for (int i = 0; i < 200; ++i)
        addNamed(outline, nullptr, "item " + std::to_string(i));
    Node* parent = outline.root()->child(150);
    // The grandchild sits two levels below item 150, and both branches above it are collapsed when
    // the view starts.
    Node* deep = addNamed(outline, addNamed(outline, parent, "child"), "grandchild");
    OutlineModel model(outline);
    OutlineView view(model);
    view.resize(500, 300);
    view.show();

    // focusNode opens the ancestors, makes the node the view's current index and scrolls it to the
    // middle.
    view.focusNode(deep);
    EXPECT_EQ(outline.focused(), deep);
    EXPECT_TRUE(parent->isExpanded());
    EXPECT_TRUE(outline.parentOf(deep)->isExpanded());
    EXPECT_EQ(model.nodeAt(view.currentIndex()), deep);
    const QRect row = view.visualRect(model.indexOf(deep));
    // The row's centre may be at most 20 pixels, one row height, from the viewport's middle.
    EXPECT_LE(std::abs(row.center().y() - view.viewport()->height() / 2), 20);

    // A node already in view is focused without scrolling.
    const int scrolled = view.verticalScrollBar()->value();
    // Item 151 sits three rows below the centred grandchild, so focusing it leaves the scroll
    // value unchanged.
    view.focusNode(outline.root()->child(151));
    EXPECT_EQ(view.verticalScrollBar()->value(), scrolled);

    // Focus set on the outline alone scrolls too, but never opens a branch.
    Node* hiddenInside = addNamed(outline, outline.root()->child(5), "inside");
    // The new node's branch, item 5, is closed, so the node is not displayed, and the view neither
    // opens the branch nor scrolls.
    outline.setFocused(hiddenInside);
    EXPECT_FALSE(outline.root()->child(5)->isExpanded());
    EXPECT_EQ(view.verticalScrollBar()->value(), scrolled);
    // Item 3 is displayed above the current scroll position, so the bar moves up.
    outline.setFocused(outline.root()->child(3));
    EXPECT_LT(view.verticalScrollBar()->value(), scrolled);
}

TEST(OutlineView, AnInsertionIntoAnOpenBranchLeavesTheViewWhereItWas) {
    // A group of 300 children at the top, open, and the view scrolled to the last rows below it.
    Outline outline;
    // group is the first root row. With its 300 children open, the last rows lie far below it.
    Node* group = addNamed(outline, nullptr, "group");
    for (int i = 0; i < 300; ++i)
        addNamed(outline, group, "child " + std::to_string(i));
    for (int i = 0; i < 50; ++i)
        addNamed(outline, nullptr, "item " + std::to_string(i));
    outline.setExpanded(group, true);
    OutlineModel model(outline);
    OutlineView view(model);
    view.resize(500, 300);
    view.show();
    QScrollBar& bar = *view.verticalScrollBar();
    // The view starts at the bottom, below the open group.
    bar.setValue(bar.maximum());
    const int scrolled = bar.value();
    const int longest = bar.maximum();

    addNamed(outline, group, "one more");
    // The scroll value stays the same while the maximum grows, so the rows on screen do not move.
    EXPECT_EQ(bar.value(), scrolled);
    EXPECT_GT(bar.maximum(), longest);
    EXPECT_EQ(viewRows(view), displayedRows(outline));
    EXPECT_TRUE(view.isExpanded(model.indexOf(group)));
    EXPECT_TRUE(group->isExpanded()) << "the branch closed and opened in the view only";
}

TEST(OutlineView, ExpandAllAndCollapseAllGoThroughTheOutline) {
    World w;
    // The view's expandAll sets the expanded flag on the outline's nodes, A1 included, rather than
    // opening branches in the view alone.
    w.view.expandAll();
    EXPECT_TRUE(w.A1->isExpanded());
    EXPECT_EQ(viewRows(w.view), displayedRows(w.outline));
    w.view.collapseAll();
    EXPECT_FALSE(w.A->isExpanded());
    // collapseAll clears A's flag on the outline in the same way.
    EXPECT_EQ(viewRows(w.view), displayedRows(w.outline));
}

TEST(OutlineView, StopsListeningWhenItsModelGoes) {
    Outline outline;
    addNamed(outline, nullptr, "A");
    auto model = std::make_unique<OutlineModel>(outline);
    auto view = std::make_unique<OutlineView>(*model);
    // The model is destroyed while the view still holds it.
    model.reset();
    // The outline changes on; the view must not hear of it through a model that is gone.
    Node* b = addNamed(outline, nullptr, "B");
    outline.setSelected(b, true);
    outline.setFocused(b);
    // The view is destroyed last. Reaching SUCCEED without a crash is the whole check.
    view.reset();
    SUCCEED();
}

} // namespace

// Drag-and-drop on the tree view: where a drop point goes, what the drop handler is told, and that a
// drop never falls through to the window behind the view.
#include "ui/OutlineDragDrop.h"
#include "collection/Outline.h"
#include "support/TestOutlines.h"
#include "ui/OutlineModel.h"
#include "ui/OutlineView.h"

#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace {

// A window that makes note of drops that reach it, with two views inside: "links" (A, B, C) and
// "marks" (M).
struct Window : QWidget {
    // Fields are initialised in the order declared: the outlines get their nodes before the models
    // are built over them, and the models exist before the views that take them by reference.
    Outline links, marks;
    Node* A = addNamed(links, nullptr, "A");
    Node* B = addNamed(links, nullptr, "B");
    Node* C = addNamed(links, nullptr, "C");
    Node* M = addNamed(marks, nullptr, "M");
    OutlineModel linksModel{links}, marksModel{marks};
    OutlineView* linksView = new OutlineView(linksModel, this);
    OutlineView* marksView = new OutlineView(marksModel, this);
    OutlineDragDrop* linksDrops = new OutlineDragDrop(*linksView);
    OutlineDragDrop* marksDrops = new OutlineDragDrop(*marksView);
    // Every Drop passed to either handler is appended here in arrival order. `answer` is what the
    // handler returns, so a test sets it before dropping to choose the action the drop reports.
    std::vector<OutlineDragDrop::Drop> handled;
    Qt::DropAction answer = Qt::MoveAction;
    int dropsOnTheWindow = 0;

    Window() {
        auto* column = new QVBoxLayout(this);
        column->addWidget(linksView);
        column->addWidget(marksView);
        // Without this the window would refuse drops, so a drop the views let through would go
        // uncounted and the check that nothing reaches the window would pass for the wrong reason.
        setAcceptDrops(true);
        for (OutlineDragDrop* drops : {linksDrops, marksDrops})
            drops->setHandler([this](const OutlineDragDrop::Drop& drop) {
                handled.push_back(drop);
                return answer;
            });
        resize(400, 400);
        show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(this));
    }
    // The views are deleted in the destructor body because members are destroyed before the
    // QWidget base deletes its children. Left to the base, the views would outlive the models and
    // outlines they refer to.
    ~Window() override {
        delete linksView;
        delete marksView;
    }

    // Returns the point at the horizontal centre of the node's row, `fraction` of its height down
    // from the top. For a row with top 20 and height 20, 0.1 gives y 22 and 0.9 gives y 38, since
    // the cast truncates.
    QPoint rowPoint(OutlineView* view, Node* node, double fraction) {
        const QRect row = view->visualRect(view->outlineModel().indexOf(node));
        return {row.center().x(), row.top() + static_cast<int>(fraction * row.height())};
    }

    // Sends a drag over and a drop at `point` of the view's viewport; returns the drop's result.
    std::optional<Qt::DropAction> dropAt(OutlineView* view, QPoint point, const QMimeData& data,
                                         Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                                         Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction) {
        QDragEnterEvent enter(point, offered, &data, Qt::LeftButton, modifiers);
        QApplication::sendEvent(view->viewport(), &enter);
        EXPECT_TRUE(enter.isAccepted()) << "every drag is accepted";
        QDropEvent drop(point, offered, &data, Qt::NoButton, modifiers);
        QApplication::sendEvent(view->viewport(), &drop);
        // An ignored drop gives nullopt, so a caller can tell a drop the view refused from one it
        // accepted with Qt::IgnoreAction.
        if (!drop.isAccepted())
            return std::nullopt;
        return drop.dropAction();
    }

protected:
    // The window accepts whatever it is offered, so an ignored drop that Qt passes up from the
    // viewport to its parents would end here and be counted.
    void dragEnterEvent(QDragEnterEvent* event) override { event->acceptProposedAction(); }
    void dropEvent(QDropEvent* event) override {
        ++dropsOnTheWindow;
        event->acceptProposedAction();
    }
};

TEST(OutlineDragDrop, TheUpperAndLowerQuarterOfARowInsertBesideItAndTheMiddleDropsOnIt) {
    Window w;
    struct Case {
        double fraction;
        OutlineDragDrop::Position position;
    } cases[] = {
        {0.1, OutlineDragDrop::Position::Above},
        {0.5, OutlineDragDrop::Position::On},
        {0.9, OutlineDragDrop::Position::Below},
    };
    for (const Case& c : cases) {
        Node* target = nullptr;
        // Points at 0.1, 0.5 and 0.9 of B's row fall in its upper quarter, its middle and its
        // lower quarter. Each point must also report B as the target.
        EXPECT_EQ(w.linksDrops->positionAt(w.rowPoint(w.linksView, w.B, c.fraction), &target), c.position);
        EXPECT_EQ(target, w.B);
    }
    // The target starts non-null, so the check below shows that positionAt clears it for Nowhere
    // rather than leaving the old value.
    Node* target = w.A;
    const QPoint belowTheRows(10, w.linksView->viewport()->height() - 2);
    EXPECT_EQ(w.linksDrops->positionAt(belowTheRows, &target), OutlineDragDrop::Position::Nowhere);
    EXPECT_EQ(target, nullptr);
}

TEST(OutlineDragDrop, AnInProgramDropTellsTheHandlerItsSourceTargetPositionAndKeys) {
    Window w;
    std::unique_ptr<QMimeData> data(OutlineDragDrop::dragData(*w.linksView));
    w.answer = Qt::CopyAction;
    // 0.9 of M's row lies in its lower quarter, hence Position::Below. The Ctrl modifier must
    // reach the handler, and the handler's CopyAction becomes the drop's result. The data names
    // linksView as its source, though the drop lands on marksView.
    auto result = w.dropAt(w.marksView, w.rowPoint(w.marksView, w.M, 0.9), *data, Qt::ControlModifier);
    ASSERT_EQ(w.handled.size(), 1u);
    const OutlineDragDrop::Drop& drop = w.handled[0];
    EXPECT_EQ(drop.source, w.linksView);
    EXPECT_EQ(drop.target, w.M);
    EXPECT_EQ(drop.position, OutlineDragDrop::Position::Below);
    EXPECT_EQ(drop.modifiers, Qt::ControlModifier);
    EXPECT_EQ(result, Qt::CopyAction);
}

TEST(OutlineDragDrop, DropsFromOutsideReachTheHandlerAsOutsideDataAndNeverTheWindowBehind) {
    Window w;
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile("/tmp/a.txt")});
    w.answer = Qt::IgnoreAction; // as for a drop on the empty area
    for (QPoint point : {w.rowPoint(w.linksView, w.A, 0.5), QPoint(10, w.linksView->viewport()->height() - 2)}) {
        auto result = w.dropAt(w.linksView, point, files, Qt::NoModifier, Qt::CopyAction);
        // Even with the handler answering IgnoreAction, the view accepts the event, which keeps it
        // from passing up to the window.
        EXPECT_TRUE(result.has_value()) << "the view takes the drop";
    }
    ASSERT_EQ(w.handled.size(), 2u);
    EXPECT_EQ(w.handled[0].source, nullptr);
    EXPECT_EQ(w.handled[0].offered, Qt::CopyAction);
    EXPECT_EQ(w.handled[1].position, OutlineDragDrop::Position::Nowhere);
    EXPECT_EQ(w.dropsOnTheWindow, 0);
}

TEST(OutlineDragDrop, DataOfAnotherKindHasNoDragSource) {
    Window w;
    QMimeData text;
    text.setText("A");
    EXPECT_EQ(OutlineDragDrop::dragSource(&text), nullptr);
    std::unique_ptr<QMimeData> ours(OutlineDragDrop::dragData(*w.marksView));
    EXPECT_EQ(OutlineDragDrop::dragSource(ours.get()), w.marksView);
}

TEST(OutlineDragDrop, PressingOnASelectedRowAndMovingALittleKeepsTheWholeSelection) {
    Window w;
    w.links.setSelected(w.A, true);
    w.links.setSelected(w.C, true);
    const QPoint start = w.rowPoint(w.linksView, w.C, 0.5);
    // A press on C, which is already selected together with A, is followed by a two-pixel move
    // with the left button held. The selection must not shrink to C while a drag may still start.
    QTest::mousePress(w.linksView->viewport(), Qt::LeftButton, Qt::NoModifier, start);
    QMouseEvent move(QEvent::MouseMove, start + QPoint(0, 2),
                     w.linksView->viewport()->mapToGlobal(start + QPoint(0, 2)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(w.linksView->viewport(), &move);
    EXPECT_TRUE(w.A->isSelected());
    EXPECT_TRUE(w.C->isSelected());
    QTest::mouseRelease(w.linksView->viewport(), Qt::LeftButton, Qt::NoModifier, start + QPoint(0, 2));
}

// Delete pressed while the button is held frees the row pressed on. A new selected row then takes
// its memory; the next mouse move must not start a drag from the row that is gone.
TEST(OutlineDragDrop, ARowDeletedWhileTheButtonIsHeldStartsNoDrag) {
    Window w;
    w.links.setSelected(w.C, true);
    const QPoint start = w.rowPoint(w.linksView, w.C, 0.5);
    QTest::mousePress(w.linksView->viewport(), Qt::LeftButton, Qt::NoModifier, start);
    w.links.deleteNode(w.C);
    w.links.setSelected(addNamed(w.links, nullptr, "D"), true);
    bool dragStarted = false;
    // The zero timer runs inside the nested event loop that a started drag would enter. It records
    // whether a QDrag child of the view exists and cancels any drag, so the test cannot hang. If
    // no drag starts, the timer fires during processEvents below.
    QTimer::singleShot(0, w.linksView, [&] {
        dragStarted = !w.linksView->findChildren<QDrag*>().isEmpty();
        QDrag::cancel();
    });
    // Three times the start distance is well past the drag threshold, so only the deleted press
    // row can keep a drag from starting.
    const QPoint far = start + QPoint(0, 3 * QApplication::startDragDistance());
    QMouseEvent move(QEvent::MouseMove, far, w.linksView->viewport()->mapToGlobal(far), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(w.linksView->viewport(), &move);
    QApplication::processEvents();
    EXPECT_FALSE(dragStarted);
    QTest::mouseRelease(w.linksView->viewport(), Qt::LeftButton, Qt::NoModifier, far);
}

} // namespace

// The outline view's side of user input: the expansion, focus and selection the user changes reach
// the outline; keys, mouse buttons and incremental search.
#include "OutlineView.h"

#include "editing/Selection.h"
#include "platform/qt/QtText.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>
#include <utility>

// ---- View -> outline -------------------------------------------------------------------------

void OutlineView::forwardExpansion(const QModelIndex& index, bool expanded) {
    // Expansion the view makes while mirroring the outline, while the model's structure is
    // changing, or when not listening is not the user's. Sending it back would feed the outline
    // its own state.
    if (!userChange())
        return;
    // An index with no node changes nothing in the outline.
    if (Node* node = model_.nodeAt(index))
        outline_.setExpanded(node, expanded);
}

void OutlineView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTreeView::currentChanged(current, previous);
    if (!userChange())
        return;
    // During handleInput the new current index is only noted, and the last one wins; it reaches
    // the outline when Qt has finished with the event. Outside input handling it goes to the
    // outline at once.
    if (handlingInput_ > 0)
        pendingFocus_ = QPersistentModelIndex(current);
    else
        outline_.setFocused(model_.nodeAt(current));
}

// Qt's selection model is never filled: the outline holds the selection, and the clicks and keys
// select through it. Qt moves the current row only with a command other than NoUpdate; Rows
// alone selects nothing.
QItemSelectionModel::SelectionFlags OutlineView::selectionCommand(const QModelIndex&, const QEvent*) const {
    // Every index and event get the same answer, Rows: Qt may move the current row but never adds
    // anything to its selection model.
    return QItemSelectionModel::Rows;
}

void OutlineView::selectAll() {
    // Before listening starts or after it stops, Ctrl+A does nothing.
    if (listening_)
        SelectAllVisible(outline_);
}

// Items are never edited in place: every edit trigger is refused.
bool OutlineView::edit(const QModelIndex&, EditTrigger, QEvent*) { return false; }

// ---- Keys and mouse --------------------------------------------------------------------------

template <class F> void OutlineView::handleInput(F&& qtHandling) {
    // The counter lets handleInput be entered again from within Qt's handling. Only the outermost
    // call, where the count is 1, hands on the pending focus.
    ++handlingInput_;
    qtHandling();
    if (handlingInput_ == 1 && pendingFocus_) {
        // The pending focus is cleared before setFocused runs. Being a persistent index, it still
        // names the same row after rows were inserted or removed during the event.
        const QPersistentModelIndex focus = *std::exchange(pendingFocus_, std::nullopt);
        // If listening stopped during the event, the pending focus is dropped.
        if (listening_)
            outline_.setFocused(model_.nodeAt(focus));
    }
    --handlingInput_;
}

void OutlineView::keyPressEvent(QKeyEvent* event) {
    // A key the window's handler answers true for ends here: neither the copy check nor Qt sees
    // it.
    if (handlers_.keyDown && handlers_.keyDown(*event)) {
        event->accept();
        return;
    }
    // Qt's item views copy the current row's text on the copy keys (Ctrl+Insert among them); the
    // trees copy items, and only through the window's handlers.
    if (event->matches(QKeySequence::Copy)) {
        event->accept();
        return;
    }
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // Ctrl+Space toggles the focused node's selection without moving the focus, and makes that
    // node the anchor for a later Shift range. With no focused node the key is still swallowed.
    if (event->key() == Qt::Key_Space && modifiers.testFlag(Qt::ControlModifier)) {
        if (Node* focused = outline_.focused()) {
            outline_.setSelected(focused, !focused->isSelected());
            anchor_ = model_.indexOf(focused);
        }
        event->accept();
        return;
    }
    // Comparing with the focus after Qt's handling tells whether the key moved it; by then the
    // pending focus has reached the outline.
    Node* before = outline_.focused();
    handleInput([&] { QTreeView::keyPressEvent(event); });
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        // Only a navigation key that actually moved the focus to a node selects. For example, Down
        // on the last row leaves the focus where it was and the selection untouched.
        if (outline_.focused() != before && outline_.focused())
            selectByKey(outline_.focused(), modifiers);
        break;
    default:
        break;
    }
}

void OutlineView::keyReleaseEvent(QKeyEvent* event) {
    if (handlers_.keyUp)
        handlers_.keyUp(*event);
    // The window's handler sees the release first but cannot stop Qt's handling.
    QTreeView::keyReleaseEvent(event);
}

void OutlineView::mousePressEvent(QMouseEvent* event) {
    if (handlers_.mouseDown)
        handlers_.mouseDown(event->button());
    // The right button never reaches Qt, so it neither moves the current row nor selects.
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    // The node and whether the press hit its +/- button are read before Qt's handling, which may
    // expand or collapse rows and shift what lies under the point.
    const QPoint at = event->position().toPoint();
    Node* node = model_.nodeAt(indexAt(at));
    const bool onButton = node && onExpandButton(at, node);
    // A select-on-release left from an earlier press is dropped; only selectByClick for this press
    // can set it again.
    selectOnRelease_ = QPersistentModelIndex();
    handleInput([&] { QTreeView::mousePressEvent(event); });
    // A press on the +/- button only opens or closes the branch. A left press anywhere else
    // selects, including on empty space, where node is null.
    if (event->button() == Qt::LeftButton && !onButton && listening_)
        selectByClick(node, event->modifiers());
}

void OutlineView::mouseMoveEvent(QMouseEvent* event) {
    handleInput([&] { QTreeView::mouseMoveEvent(event); });
}

void OutlineView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    handleInput([&] { QTreeView::mouseReleaseEvent(event); });
    // A press on a selected row may begin a drag of the whole selection; a release without one
    // selects the row alone.
    const QPersistentModelIndex pressed = std::exchange(selectOnRelease_, QPersistentModelIndex());
    Node* node = model_.nodeAt(pressed);
    // Only a release over the pressed row selects it alone; releasing over another row leaves the
    // selection as it was.
    if (node && listening_ && model_.nodeAt(indexAt(event->position().toPoint())) == node)
        selectOnly(outline_, node);
}

void OutlineView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        // A right double-click counts as one more right press: the window hears the button and
        // nothing is selected.
        mousePressEvent(event);
        return;
    }
    handleInput([&] { QTreeView::mouseDoubleClickEvent(event); });
    // The window's handler runs after Qt's handling, for the left button only, whether or not the
    // click hit a row.
    if (event->button() == Qt::LeftButton && handlers_.doubleClick)
        handlers_.doubleClick();
}

void OutlineView::selectByClick(Node* node, Qt::KeyboardModifiers modifiers) {
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    const bool shift = modifiers.testFlag(Qt::ShiftModifier);
    Node* anchor = model_.nodeAt(anchor_);
    // A click on empty space clears the selection unless Ctrl or Shift is held. A Shift click
    // below the last row therefore keeps the selection.
    if (!node) {
        if (!ctrl && !shift)
            UnselectAll(outline_);
    } else if (shift && anchor && outline_.isDisplayed(anchor)) {
        selectDisplayedRange(outline_, anchor, node, ctrl);
    } else if (ctrl) {
        outline_.setSelected(node, !node->isSelected());
        anchor_ = model_.indexOf(node);
    } else {
        // A plain press on a node that is already selected keeps the whole selection so that it
        // can be dragged. mouseReleaseEvent then selects that node alone if the button is released
        // over it.
        if (node->isSelected())
            selectOnRelease_ = model_.indexOf(node);
        else
            selectOnly(outline_, node);
        anchor_ = model_.indexOf(node);
    }
}

void OutlineView::selectByKey(Node* node, Qt::KeyboardModifiers modifiers) {
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    Node* anchor = model_.nodeAt(anchor_);
    if (modifiers.testFlag(Qt::ShiftModifier) && anchor && outline_.isDisplayed(anchor)) {
        selectDisplayedRange(outline_, anchor, node, ctrl);
        return;
    }
    // Unlike a click, Ctrl with a navigation key only moves the focus: the selection and the
    // anchor stay, so Ctrl+Space can then toggle the new focused node.
    if (!ctrl) {
        selectOnly(outline_, node);
        anchor_ = model_.indexOf(node);
    }
}

// The +/- button sits in the last indentation step before the item, for a node with shown children.
bool OutlineView::onExpandButton(QPoint viewportPoint, const Node* node) const {
    // A node without a visible child shows no button, so the press counts as a click on the item.
    if (!node->hasVisibleChild())
        return false;
    // Example: with level 2, a decorated root and an indentation of 20, steps is 3. The button
    // then spans x from the tree column's position plus 40 up to plus 60.
    const int steps = outline_.level(node) + (rootIsDecorated() ? 1 : 0);
    // A negative treePosition means the tree is drawn in column 0.
    const int left = columnViewportPosition(treePosition() < 0 ? 0 : treePosition()) + (steps - 1) * indentation();
    // With steps 0 there is no indentation step before the item, and so no button.
    return steps > 0 && viewportPoint.x() >= left && viewportPoint.x() < left + indentation();
}

void OutlineView::keyboardSearch(const QString& search) {
    QString typed;
    // Control characters are dropped. Text with nothing printable is ignored, without a search and
    // without a beep.
    for (QChar c : search)
        if (c.isPrint())
            typed += c;
    if (typed.isEmpty() || !listening_)
        return;
    // After a match, the node the outline then has focused becomes the Shift anchor. A miss only
    // beeps.
    if (search_.type(outline_, storedBytes(typed), searchClock_()))
        anchor_ = model_.indexOf(outline_.focused());
    else
        beep_();
}

void OutlineView::focusNode(Node* node) {
    // Ancestors are expanded from the parent up to the top as outline operations, so the view's
    // rows follow through the mirror.
    if (node)
        for (Node* ancestor = outline_.parentOf(node); ancestor; ancestor = outline_.parentOf(ancestor))
            outline_.setExpanded(ancestor, true);
    outline_.setFocused(node);
    // Scrolling comes after expanding, because scrollTo ignores a node that is not displayed.
    if (node)
        scrollToNode(node);
}

void OutlineView::scrollToNode(const Node* node) { scrollTo(model_.indexOf(node)); }

void OutlineView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    // Before listening starts or after it stops, no node is looked up, so nothing is scrolled.
    const Node* node = listening_ ? model_.nodeAt(index) : nullptr;
    if (!node || !outline_.isDisplayed(node))
        return;
    // EnsureVisible becomes centring when the row is partly or wholly outside the viewport. For
    // example, in a viewport 300 high, a row spanning 290 to 309 has bottom 309 > 299 and is
    // centred; a row fully inside is left where it is.
    if (hint == EnsureVisible) {
        const QRect rect = visualRect(index);
        if (rect.top() < 0 || rect.bottom() > viewport()->height() - 1)
            hint = PositionAtCenter;
    }
    // Only vertically: the columns stay where the user scrolled them.
    const int column = horizontalScrollBar()->value();
    QTreeView::scrollTo(index, hint);
    horizontalScrollBar()->setValue(column);
}

// Expanding or collapsing everything is an outline operation; the view's rows change only as the
// outline's mirror.
void OutlineView::expandAll() { outline_.setExpandedAll(true); }

void OutlineView::collapseAll() { outline_.setExpandedAll(false); }

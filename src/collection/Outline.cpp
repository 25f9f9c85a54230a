/*
 * Implements the outline's tree, in which each node keeps its parent, its owned children and its
 * own row (index_); attach, detach and shiftWithinParent keep those rows right by renumbering
 * siblings from the changed row on. Each public change finds its parent and row through
 * resolveTarget and is announced before and after through notify. Outside a batch, notify reaches
 * every listener; inside an OutlineUpdate, it reaches only those that hear every change. The
 * focus, the selection list and the marked set are kept in step as subtrees leave or join. State
 * notices are held back while a states batch is open and sent as one allStatesChanged at its end.
 */
#include "Outline.h"

#include <algorithm>
#include <utility>

// The root is an ordinary node that is never shown: setFocused turns it into nullptr, deleteNode
// passes it over, and attach and detach never update its child bits.
Outline::Outline(bool multiSelect) : multiSelect_(multiSelect), root_(newNode()) {
    root_->states_ = NodeState::Initialized | NodeState::Visible | NodeState::Expanded;
}

// Frees every node, the root included, without telling any listener.
Outline::~Outline() { destroySubtree(root_); }

// hearsEveryChange is asked only here, so a listener's answer is fixed when it is added.
void Outline::addListener(OutlineListener* listener) {
    listeners_.push_back(listener);
    if (listener->hearsEveryChange())
        hearingEveryChange_.push_back(listener);
}

// std::erase removes every copy, so a listener added twice is removed completely by one call.
void Outline::removeListener(OutlineListener* listener) {
    std::erase(listeners_, listener);
    std::erase(hearingEveryChange_, listener);
}

Node* Outline::newNode() { return new Node(); }

// Iterative so that a very deep outline cannot exhaust the stack.
void Outline::destroySubtree(Node* node) {
    std::vector<Node*> pending{node};
    while (!pending.empty()) {
        Node* n = pending.back();
        pending.pop_back();
        // The children are taken from the node before it is deleted, because the vector that holds
        // them dies with the node; the order of deletion does not matter.
        pending.insert(pending.end(), n->children_.begin(), n->children_.end());
        delete n;
    }
}

bool Node::hasVisibleChild() const {
    return std::any_of(children_.begin(), children_.end(), [](const Node* c) { return c->isVisible(); });
}

// Both child bits are cleared first and then set again from the children. For example, a node with
// three children of which one is visible gets HasChildren alone; if all three are hidden, it gets
// both bits; with no children, it gets neither.
std::uint16_t withChildBits(std::uint16_t states, const Node& node) {
    states &= static_cast<std::uint16_t>(~(NodeState::HasChildren | NodeState::AllChildrenHidden));
    if (node.childCount() == 0)
        return states;
    states |= NodeState::HasChildren;
    if (!node.hasVisibleChild())
        states |= NodeState::AllChildrenHidden;
    return states;
}

// Rows before `from` are already right. After an insertion at row 2 of five children, only the six
// rows from 2 on are rewritten.
void Outline::renumberChildren(Node* parent, std::size_t from) {
    auto& children = parent->children_;
    for (std::size_t i = from; i < children.size(); ++i)
        children[i]->index_ = static_cast<int>(i);
}

// `row` must lie within 0..childCount of `parent`. The node's own index_ is set by the
// renumbering, which starts at its row.
void Outline::attach(Node* node, Node* parent, int row) {
    auto& siblings = parent->children_;
    siblings.insert(siblings.begin() + row, node);
    node->parent_ = parent;
    renumberChildren(parent, static_cast<std::size_t>(row));
    if (parent != root_)
        updateChildFlagsFor(parent, node);
}

Node* Outline::detach(Node* node) {
    Node* parent = node->parent_;
    auto& siblings = parent->children_;
    // The node is found by its index_, which must therefore be current when detach is called.
    siblings.erase(siblings.begin() + node->index_);
    renumberChildren(parent, static_cast<std::size_t>(node->index_));
    node->parent_ = nullptr;
    // Removing a visible child may leave only hidden ones, so the child bits are worked out again
    // from all remaining siblings.
    if (parent != root_)
        updateChildFlags(parent);
    return parent;
}

// `row` is the final row, counted after the node leaves. With A B C D, moving A from 0 to 2
// rotates rows 0..2 left to give B C A D; moving D from 3 to 1 rotates rows 1..3 right to give A D
// B C. Only the rotated range is renumbered.
void Outline::shiftWithinParent(Node* node, int row) {
    auto& siblings = node->parent_->children_;
    const auto from = static_cast<std::size_t>(node->index_);
    const auto to = static_cast<std::size_t>(row);
    const auto first = siblings.begin() + static_cast<std::ptrdiff_t>(std::min(from, to));
    const auto last = siblings.begin() + static_cast<std::ptrdiff_t>(std::max(from, to)) + 1;
    if (from < to)
        std::rotate(first, first + 1, last);
    else
        std::rotate(first, last - 1, last);
    for (auto i = first; i != last; ++i)
        (*i)->index_ = static_cast<int>(i - siblings.begin());
}

void Outline::resolveTarget(Node* target, AttachMode mode, Node*& parent, int& row) const {
    // With no target, or the root as target, Before acts as FirstChild and After acts as LastChild
    // of the root.
    if (!target || target == root_) {
        parent = root_;
        row = (mode == AttachMode::FirstChild || mode == AttachMode::Before) ? 0 : root_->childCount();
        return;
    }
    switch (mode) {
    case AttachMode::Before:
        parent = target->parent_;
        row = target->index_;
        break;
    case AttachMode::After:
        parent = target->parent_;
        row = target->index_ + 1;
        break;
    case AttachMode::FirstChild:
        parent = target;
        row = 0;
        break;
    case AttachMode::LastChild:
        parent = target;
        row = target->childCount();
        break;
    }
}

// Surplus nodes are deleted from the last one back, and missing ones are added as empty last
// children; each change is announced separately.
void Outline::setRootCount(int count) {
    while (rootCount() > count)
        deleteNode(root_->children_.back());
    while (rootCount() < count)
        addChild(nullptr);
}

Node* Outline::addChild(Node* parent) { return insertNode(parent, AttachMode::LastChild); }

Node* Outline::insertNode(Node* target, AttachMode mode) { return insertAnnounced(newNode(), target, mode); }

Node* Outline::insertAnnounced(Node* node, Node* target, AttachMode mode) {
    Node* parent = root_;
    int row = 0;
    resolveTarget(target, mode, parent, row);
    insertAnnounced(node, parent, row, false);
    return node;
}

// listItsSelection is true only for reattach, because a node put back keeps its Selected state and
// mark. New nodes, copies and taken nodes arrive unselected and unmarked, so they have nothing to
// list.
void Outline::insertAnnounced(Node* node, Node* parent, int row, bool listItsSelection) {
    notify([&](OutlineListener& l) { l.nodesAboutToBeInserted(parent, row, row); });
    attach(node, parent, row);
    if (listItsSelection)
        listSelectedAndMarkedIn(node);
    notify([&](OutlineListener& l) { l.nodesInserted(parent, row, row); });
}

bool Outline::isAncestorOf(const Node* ancestor, const Node* node) const {
    // The walk starts at the parent, so a node is never its own ancestor.
    for (const Node* p = node ? node->parent_ : nullptr; p; p = p->parent_)
        if (p == ancestor)
            return true;
    return false;
}

void Outline::moveNode(Node* node, Node* target, AttachMode mode) {
    if (node == target)
        return;
    if (target && isAncestorOf(node, target))
        throw OutlineError(kMoveIntoOwnSubtree);
    Node* newParent = root_;
    int row = 0;
    resolveTarget(target, mode, newParent, row);
    Node* oldParent = node->parent_;
    int oldRow = node->index_;
    // `row` is counted before the node leaves. Take a node at row 2: After its sibling at row 1
    // gives row 2, and Before its sibling at row 3 gives row 3. Both leave the node where it is,
    // so nothing is announced.
    if (newParent == oldParent && (row == oldRow || row == oldRow + 1))
        return; // already there
    notify([&](OutlineListener& l) { l.nodeAboutToBeMoved(node, newParent, row); });
    if (newParent == oldParent) {
        // A row past the old one drops by one once the node leaves; for example, from row 1 to row
        // 4 the node ends at row 3.
        shiftWithinParent(node, row > oldRow ? row - 1 : row);
    } else {
        detach(node);
        attach(node, newParent, row);
    }
    notify([&](OutlineListener& l) { l.nodeMoved(node); });
}

// The subtree is copied with an explicit stack, so depth cannot exhaust the call stack. Children
// are appended in source order, so rows match the source. The mark is not copied, so copies start
// unmarked. No listener hears anything until the finished copy is inserted.
Node* Outline::copyNode(const Node* node, Node* target, AttachMode mode) {
    // Build the copy detached, then attach it in one announced insertion.
    auto cloneOne = [this](const Node* src) {
        Node* c = newNode();
        c->data = src->data;
        c->states_ = src->states_ & ~NodeState::Selected;
        c->rowHeight_ = src->rowHeight_;
        c->alignment_ = src->alignment_;
        c->checkState_ = src->checkState_;
        c->checkType_ = src->checkType_;
        return c;
    };
    Node* copy = cloneOne(node);
    std::vector<std::pair<const Node*, Node*>> pending{{node, copy}};
    while (!pending.empty()) {
        auto [src, dst] = pending.back();
        pending.pop_back();
        for (const Node* srcChild : src->children_) {
            Node* c = cloneOne(srcChild);
            c->parent_ = dst;
            c->index_ = static_cast<int>(dst->children_.size());
            dst->children_.push_back(c);
            pending.emplace_back(srcChild, c);
        }
    }
    return insertAnnounced(copy, target, mode);
}

Node* Outline::takeNode(Outline& from, Node* node, Node* target, AttachMode mode) {
    // Within one outline, a take is a plain move.
    if (&from == this) {
        moveNode(node, target, mode);
        return node;
    }
    // The source's focus is cleared first, while the subtree is still in it, so its listeners
    // never see focus on a node that has gone.
    if (from.focused_ && (from.focused_ == node || from.isAncestorOf(node, from.focused_)))
        from.setFocused(nullptr);
    Node* oldParent = node->parent_;
    const int oldRow = node->index_;
    from.notify([&](OutlineListener& l) { l.nodesAboutToBeRemoved(oldParent, oldRow, oldRow); });
    // The subtree leaves the source's selection and marked lists before it is detached, so the
    // source lists never point at nodes it no longer holds.
    from.unlistSelectedAndMarkedIn(node);
    from.detach(node);
    from.notify([&](OutlineListener& l) { l.nodesRemoved(oldParent, oldRow, oldRow); });
    // The nodes arrive unselected and unmarked, as copies do.
    forEachInSubtree(node, [](Node* n) {
        n->states_ &= static_cast<std::uint16_t>(~NodeState::Selected);
        n->mark_ = ClipboardMark::None;
    });
    return insertAnnounced(node, target, mode);
}

void Outline::deleteNode(Node* node) {
    if (!node || node == root_)
        return;
    // The focus leaves the subtree while its nodes still exist, so listeners never see a dead node.
    if (focused_ && (focused_ == node || isAncestorOf(node, focused_)))
        setFocused(nullptr);
    Node* parent = node->parent_;
    int row = node->index_;
    notify([&](OutlineListener& l) { l.nodesAboutToBeRemoved(parent, row, row); });
    unlistSelectedAndMarkedIn(node);
    detach(node);
    // While removed nodes are kept, the detached subtree survives with its states, and the caller
    // is responsible for destroying it later.
    if (!keepsRemoved_)
        destroySubtree(node);
    notify([&](OutlineListener& l) { l.nodesRemoved(parent, row, row); });
}

void Outline::reattach(Node* node, Node* parent, int row) {
    // The node must be detached and the parent must already be in this outline; a row equal to
    // childCount appends.
    if (!node || node == root_ || node->parent_ || !contains(parent) || row < 0 || row > parent->childCount())
        throw OutlineError("An item cannot be put back where it was.");
    insertAnnounced(node, parent, row, true);
}

void Outline::destroyDetached(Node* node) {
    if (node && node != root_ && !node->parent_)
        destroySubtree(node);
}

// A detached node's walk ends at nullptr, and a node of another outline ends at that outline's
// root, so both give false.
bool Outline::contains(const Node* node) const {
    const Node* n = node;
    while (n && n != root_)
        n = n->parent_;
    return n && n == root_;
}

void Outline::deleteSelected() {
    // From the last back: a removal moves the siblings after it, and none of those is left then (from
    // the first on, emptying a group of many children took time growing with their square).
    const std::vector<Node*> reduced = reducedSelection();
    for (auto n = reduced.rbegin(); n != reduced.rend(); ++n)
        deleteNode(*n);
}

void Outline::clear() {
    // Returning early spares listeners a reset when there is nothing to clear.
    if (isEmpty() && !focused_ && selection_.empty() && marked_.empty())
        return;
    OutlineUpdate update(*this);
    const int last = rootCount() - 1;
    if (last >= 0)
        notify([&](OutlineListener& l) { l.nodesAboutToBeRemoved(root_, 0, last); });
    for (Node* n : root_->children_) {
        // Nodes are only cut loose from the root here; their rows and their Selected states and
        // marks stay on them, while the lists are emptied wholesale below.
        n->parent_ = nullptr;
        if (!keepsRemoved_)
            destroySubtree(n);
    }
    root_->children_.clear();
    focused_ = nullptr;
    // The watcher must run before the selection is emptied, so that it sees the selection as it
    // was.
    if (!selection_.empty())
        selectionAboutToChange();
    selection_.clear();
    marked_.clear();
    if (last >= 0)
        notify([&](OutlineListener& l) { l.nodesRemoved(root_, 0, last); });
}

void Outline::announceContentsReplaced() {
    for (OutlineListener* l : hearingEveryChange_)
        l->contentsReplaced();
}

// Nodes, focus, selection and marks change places, but listeners and each outline's multiSelect_
// stay with their own outline. An outline that does not allow multiple selection clears whatever
// selection it receives.
void Outline::swapContents(Outline& other) {
    OutlineUpdate mine(*this);
    OutlineUpdate theirs(other);
    announceContentsReplaced();
    other.announceContentsReplaced();
    std::swap(root_, other.root_);
    std::swap(focused_, other.focused_);
    selectionAboutToChange();
    other.selectionAboutToChange();
    std::swap(selection_, other.selection_);
    std::swap(marked_, other.marked_);
    if (!multiSelect_)
        clearSelection();
    if (!other.multiSelect_)
        other.clearSelection();
}

void Outline::appendContents(Outline& other) {
    OutlineUpdate mine(*this);
    OutlineUpdate theirs(other);
    announceContentsReplaced();
    other.announceContentsReplaced();
    auto& kids = root_->children_;
    // Appended nodes continue the rows after this outline's last top-level node.
    for (Node* n : other.root_->children_) {
        n->parent_ = root_;
        n->index_ = static_cast<int>(kids.size());
        kids.push_back(n);
    }
    other.root_->children_.clear();
    // The other outline's focus is dropped without a focusChanged notice; the reset that follows
    // covers it.
    if (other.focused_)
        other.focused_ = nullptr;
    if (!other.selection_.empty()) {
        other.selectionAboutToChange();
        // Each selected node of the other outline joins this outline's selection list.
        for (Node* n : other.selection_)
            listSelected(n);
        other.selection_.clear();
    }
    marked_.merge(other.marked_);
}

void Outline::sortRootChildren(bool ascending) {
    auto& kids = root_->children_;
    if (kids.size() < 2)
        return;
    OutlineUpdate update(*this);
    announceContentsReplaced();
    // A stable sort keeps nodes with equal Names in their earlier order.
    std::stable_sort(kids.begin(), kids.end(), [ascending](const Node* a, const Node* b) {
        return ascending ? a->data.Name < b->data.Name : b->data.Name < a->data.Name;
    });
    for (std::size_t i = 0; i < kids.size(); ++i)
        kids[i]->index_ = static_cast<int>(i);
}

Node* Outline::first() const { return isEmpty() ? nullptr : root_->children_.front(); }

// Pre-order: the first child if there is one, otherwise the next sibling of the node or of its
// nearest ancestor that has one. With A holding A1 and A2, followed by B, the step after A2 goes
// up to A and returns B.
Node* Outline::next(const Node* node) const {
    if (!node->children_.empty())
        return node->children_.front();
    for (const Node* n = node; n && n != root_; n = n->parent_) {
        const Node* p = n->parent_;
        if (static_cast<std::size_t>(n->index_) + 1 < p->children_.size())
            return p->children_[static_cast<std::size_t>(n->index_) + 1];
    }
    return nullptr;
}

// A first child is preceded by its parent, except at the top level, where nothing precedes it. Any
// other node is preceded by the deepest last descendant of its previous sibling.
Node* Outline::previous(const Node* node) const {
    if (node->index_ == 0)
        return node->parent_ == root_ ? nullptr : node->parent_;
    Node* n = node->parent_->children_[static_cast<std::size_t>(node->index_ - 1)];
    while (!n->children_.empty())
        n = n->children_.back();
    return n;
}

Node* Outline::lastDeepest() const {
    if (isEmpty())
        return nullptr;
    Node* n = root_->children_.back();
    while (!n->children_.empty())
        n = n->children_.back();
    return n;
}

Node* Outline::parentOf(const Node* node) const { return node->parent_ == root_ ? nullptr : node->parent_; }

Node* Outline::previousSibling(const Node* node) const {
    return node->index_ > 0 ? node->parent_->children_[static_cast<std::size_t>(node->index_ - 1)] : nullptr;
}

Node* Outline::nextSibling(const Node* node) const {
    auto i = static_cast<std::size_t>(node->index_) + 1;
    return i < node->parent_->children_.size() ? node->parent_->children_[i] : nullptr;
}

// The walk stops at the root, so a child of a top-level node has level 1.
int Outline::level(const Node* node) const {
    int depth = 0;
    for (const Node* p = node->parent_; p && p != root_; p = p->parent_)
        ++depth;
    return depth;
}

int Outline::totalCount() const {
    int count = 0;
    forEach([&count](Node*) { ++count; });
    return count;
}

// The root's own states are not checked.
bool Outline::isDisplayed(const Node* node) const {
    if (!node->isVisible())
        return false;
    for (const Node* p = node->parent_; p && p != root_; p = p->parent_)
        if (!p->isVisible() || !p->isExpanded())
            return false;
    return true;
}

void Outline::setFocused(Node* node) {
    if (node == root_)
        node = nullptr;
    if (node == focused_)
        return;
    Node* previousFocus = focused_;
    focused_ = node;
    notify([&](OutlineListener& l) { l.focusChanged(previousFocus, node); });
}

void Outline::setExpanded(Node* node, bool expanded) {
    // Because the state is known to differ here, flipping the bit with XOR sets it to `expanded`.
    if (!node || node == root_ || node->isExpanded() == expanded)
        return;
    node->states_ ^= NodeState::Expanded;
    ++shapeChanges_;
    announceStates(node);
}

void Outline::setExpandedAll(bool expanded) {
    ++shapeChanges_;
    forEach([expanded](Node* n) {
        if (expanded)
            n->states_ |= NodeState::Expanded;
        else
            n->states_ &= ~NodeState::Expanded;
    });
    announceAllStates();
}

void Outline::setVisible(Node* node, bool visible) {
    if (!node || node == root_ || node->isVisible() == visible)
        return;
    node->states_ ^= NodeState::Visible;
    ++shapeChanges_;
    // A top-level node's visibility does not touch the root's child bits, which are never kept.
    if (node->parent_ != root_)
        updateChildFlagsFor(node->parent_, node);
    announceStates(node);
}

void Outline::setMark(Node* node, ClipboardMark mark) {
    if (!node || node->mark_ == mark)
        return;
    node->mark_ = mark;
    // The marked set holds exactly the nodes whose mark is not None.
    if (mark == ClipboardMark::None)
        marked_.erase(node);
    else
        marked_.insert(node);
    announceStates(node);
}

void Outline::clearMarks() {
    if (marked_.empty())
        return;
    for (Node* n : marked_)
        n->mark_ = ClipboardMark::None;
    marked_.clear();
    announceAllStates();
}

// All states are taken from `base` as they stand, the child bits included. The shape counter grows
// only when Expanded or Visible differs. In an outline that does not allow multiple selection,
// Selected is dropped. The selection list follows any change in Selected.
void Outline::setBase(Node* node, const NodeBase& base) {
    bool wasSelected = node->isSelected();
    if ((node->states_ ^ base.states) & (NodeState::Expanded | NodeState::Visible))
        ++shapeChanges_;
    node->states_ = base.states;
    if (!multiSelect_)
        node->states_ &= ~NodeState::Selected;
    if (node->isSelected() != wasSelected) {
        if (wasSelected)
            unlistSelected(node);
        else
            listSelected(node);
    }
    node->rowHeight_ = base.rowHeight;
    node->alignment_ = base.alignment;
    node->checkState_ = base.checkState;
    node->checkType_ = base.checkType;
    announceStates(node);
}

NodeBase Outline::base(const Node* node) const {
    return {node->states_, node->rowHeight_, node->alignment_, node->checkState_, node->checkType_};
}

void Outline::recordChanged(Node* node) {
    notify([&](OutlineListener& l) { l.recordChanged(node); });
}

void Outline::repaintAll() { announceAllStates(); }

void Outline::beginUpdate() {
    // Only the outermost begin and end reach listeners, so nested batches give one aboutToReset
    // and one reset. Every listener hears both, those that hear every change too.
    if (updateDepth_++ == 0)
        for (OutlineListener* l : listeners_)
            l->aboutToReset();
}

void Outline::endUpdate() {
    if (--updateDepth_ == 0) {
        // The counter grows at the end of each outermost batch, because the rows may have changed
        // in any way.
        ++shapeChanges_;
        for (OutlineListener* l : listeners_)
            l->reset();
    }
}

void Outline::beginStatesUpdate() { ++statesUpdateDepth_; }

void Outline::endStatesUpdate() {
    // std::exchange clears the flag, so the next batch starts with nothing pending and nothing is
    // sent when no state changed.
    if (--statesUpdateDepth_ == 0 && std::exchange(statesChangedInUpdate_, false))
        notify([](OutlineListener& l) { l.allStatesChanged(); });
}

void Outline::announceStates(Node* node) {
    if (statesUpdateDepth_ > 0)
        statesChangedInUpdate_ = true;
    else
        notify([&](OutlineListener& l) { l.statesChanged(node); });
}

void Outline::announceAllStates() {
    if (statesUpdateDepth_ > 0)
        statesChangedInUpdate_ = true;
    else
        notify([](OutlineListener& l) { l.allStatesChanged(); });
}

// The outline: an ordered forest of nodes, each carrying one LinkItem and its node states.
// All three trees of the program are Outlines. Every change goes through an operation here and is
// announced to the listeners before and after; bulk changes are announced once.
#pragma once

#include "LinkItem.h"
#include "NodePool.h"
#include "NodeStates.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <unordered_set>
#include <utility>
#include <vector>

class Outline;

class Node {
public:
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    LinkItem data; // read in place; edits of a user's go through Outline::editRecord or setRecord

    Node* parent() const { return parent_; } // the invisible root for top-level nodes
    int index() const { return index_; }     // position among its siblings
    int childCount() const { return static_cast<int>(children_.size()); }
    Node* child(int i) const { return children_[static_cast<std::size_t>(i)]; }
    const std::vector<Node*>& children() const { return children_; }

    std::uint16_t states() const { return states_; }
    // Whether a child of the node is visible: a branch without one shows no expander and opens no rows.
    bool hasVisibleChild() const;
    bool has(std::uint16_t state) const { return (states_ & state) != 0; }
    bool isExpanded() const { return has(NodeState::Expanded); }
    bool isVisible() const { return has(NodeState::Visible); }
    bool isSelected() const { return has(NodeState::Selected); }
    std::uint16_t rowHeight() const { return rowHeight_; }
    std::uint8_t alignment() const { return alignment_; }
    std::uint8_t checkState() const { return checkState_; }
    std::uint8_t checkType() const { return checkType_; }
    ClipboardMark mark() const { return mark_; }

    static void* operator new(std::size_t size) {
        static_assert(alignof(Node) <= alignof(void*), "the node pool aligns slots as pointers");
        return NodePool::allocate(size);
    }
    static void operator delete(void* slot) noexcept { NodePool::release(slot); }

private:
    friend class Outline;
    Node() = default;

    Node* parent_ = nullptr;
    std::vector<Node*> children_; // owned
    int index_ = 0;
    std::uint16_t states_ = NodeState::Initialized | NodeState::Visible;
    std::uint16_t rowHeight_ = kDefaultRowHeight;
    std::uint8_t alignment_ = kDefaultAlignment;
    std::uint8_t checkState_ = 0;
    std::uint8_t checkType_ = 0;
    ClipboardMark mark_ = ClipboardMark::None;
    std::uint32_t selectionSlot_ = 0; // its place in the outline's list of selected nodes, while selected
};
// A node is the memory of a collection: its fields are kept in an order that leaves no gaps.
static_assert(sizeof(void*) != 8 || sizeof(Node) == 168, "a node's fields leave no gaps");

// The states with the child bits (HasChildren, AllChildrenHidden) that the node's children give it.
std::uint16_t withChildBits(std::uint16_t states, const Node& node);

// Nodes of one outline in document order, sorted by their rows from the top level down: a command on a
// few items of a large outline does not walk it all.
std::vector<Node*> sortedInDocumentOrder(const std::vector<Node*>& nodes);

// Where a node goes relative to a target node.
enum class AttachMode { Before, After, FirstChild, LastChild };

// The raw per-node values the collection file carries besides the record.
struct NodeBase {
    std::uint16_t states = 0;
    std::uint16_t rowHeight = kDefaultRowHeight;
    std::uint8_t alignment = kDefaultAlignment;
    std::uint8_t checkState = 0;
    std::uint8_t checkType = 0;
};

// Raised by operations the outline refuses.
class OutlineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr const char* kMoveIntoOwnSubtree = "Target node cannot be a child node of the node to be moved.";
inline constexpr const char* kNodesCannotBePlaced = "The items cannot be put in the places asked for.";

// Where a node is put: at row `row` of `parent` (the outline's root() for a top-level node).
struct NodePlace {
    Node* node;
    Node* parent;
    int row;
};

// Told before and after every change. Rows are positions among the parent's children; the parent
// of a top-level node is the outline's root(). Between aboutToReset and reset nothing else is sent,
// except to a listener that hears every change (the undo history): it is told of each change inside
// a batch too, node by node, so that it can tell what the batch did.
class OutlineListener {
public:
    virtual ~OutlineListener() = default;
    virtual void nodesAboutToBeInserted(Node* /*parent*/, int /*first*/, int /*last*/) {}
    virtual void nodesInserted(Node* /*parent*/, int /*first*/, int /*last*/) {}
    virtual void nodesAboutToBeRemoved(Node* /*parent*/, int /*first*/, int /*last*/) {}
    virtual void nodesRemoved(Node* /*parent*/, int /*first*/, int /*last*/) {}
    // destinationRow counts positions in newParent before the node is taken out (as Qt's moves do).
    virtual void nodeAboutToBeMoved(Node* /*node*/, Node* /*newParent*/, int /*destinationRow*/) {}
    virtual void nodeMoved(Node* /*node*/) {}
    // Around placeNodes, to listeners that hear every change (the others hear one reset): where the
    // nodes go, told while each is still where it was, and again once all are there.
    virtual void nodesAboutToBePlaced(const std::vector<NodePlace>& /*places*/) {}
    virtual void nodesPlaced(const std::vector<NodePlace>& /*places*/) {}
    virtual void statesChanged(Node* /*node*/) {} // expanded, visible, selected, marks
    virtual void recordChanged(Node* /*node*/) {} // the LinkItem, or a repaint request
    // Before an edit through editRecord or setRecord: the record still holds its old values.
    // Launch stamps and fired flags are written without it (recordChanged alone follows them).
    virtual void recordAboutToChange(Node* /*node*/) {}
    virtual void allStatesChanged() {} // select all, expand all and other bulk state changes
    virtual void focusChanged(Node* /*previous*/, Node* /*current*/) {}
    virtual void aboutToReset() {}
    virtual void reset() {}
    // True for a listener that is told of every change, inside batches too; asked once, when it is added.
    virtual bool hearsEveryChange() const { return false; }
    // To listeners that hear every change: the content was replaced by one no node-by-node notice
    // describes (another collection swapped in, a sort of the top level).
    virtual void contentsReplaced() {}
};

class Outline {
public:
    explicit Outline(bool multiSelect = true);
    ~Outline();
    Outline(const Outline&) = delete;
    Outline& operator=(const Outline&) = delete;

    void addListener(OutlineListener* listener);
    void removeListener(OutlineListener* listener);

    bool multiSelect() const { return multiSelect_; }

    // Structure
    Node* root() const { return root_; }
    int rootCount() const { return root_->childCount(); }
    bool isEmpty() const { return root_->children_.empty(); }
    void setRootCount(int count); // adds or removes empty top-level nodes at the end
    Node* addChild(Node* parent); // new empty node as the last child; nullptr means the root
    void reserveChildren(Node* parent, std::size_t count) { (parent ? parent : root_)->children_.reserve(count); }
    Node* insertNode(Node* target, AttachMode mode); // target nullptr means the root
    Node* insertBefore(Node* sibling) { return insertNode(sibling, AttachMode::Before); }
    Node* insertAfter(Node* sibling) { return insertNode(sibling, AttachMode::After); }
    // Moves node with its subtree. Moving a node onto itself does nothing; a target inside the
    // node's subtree raises OutlineError(kMoveIntoOwnSubtree).
    void moveNode(Node* node, Node* target, AttachMode mode);
    // Moves the nodes with their subtrees as moveNode would, each in turn (the target itself stays),
    // in time that grows with the nodes and the children of the parents concerned, not with their
    // product. The nodes are distinct and none lies in another's subtree (a reduced selection). A
    // target inside one of their subtrees raises OutlineError(kMoveIntoOwnSubtree) before anything
    // moves. Announced as placeNodes.
    void moveNodes(const std::vector<Node*>& nodes, Node* target, AttachMode mode);
    // Puts each node with its subtree at its place, rows counted as each parent stands once every node
    // is placed; the other children of each parent keep their order. Announced as one batch (listeners
    // that hear every change hear nodesAboutToBePlaced and nodesPlaced), nothing when every node is
    // already at its place. Raises OutlineError(kNodesCannotBePlaced), changing nothing, when a node
    // is listed twice, is not in this outline or lies in another listed node's subtree, when a parent
    // is not in this outline or lies in a listed node's subtree, or when the rows of a parent are not
    // distinct rows within it.
    void placeNodes(const std::vector<NodePlace>& places);
    Node* copyNode(const Node* node, Node* target, AttachMode mode); // deep copy, returns the copy
    // Moves a node with its subtree out of another outline into this one: one announced removal
    // there, one announced insertion here. A large subtree built aside joins without a copy.
    Node* takeNode(Outline& from, Node* node, Node* target, AttachMode mode);
    void deleteNode(Node* node);
    void deleteSelected();
    void clear();
    // While set, the nodes deleteNode and clear take out are kept, detached with their subtrees,
    // instead of destroyed: the undo history owns them then, puts the very same nodes back with
    // reattach, and destroys those it no longer needs with destroyDetached.
    void setKeepsRemovedNodes(bool keep) { keepsRemoved_ = keep; }
    // Puts a detached node back at `row` of `parent` (announced as an insertion).
    void reattach(Node* node, Node* parent, int row);
    // Deletes the nodes with their subtrees, as deleteNode would each from the last in document order
    // back, in one pass over each parent concerned: time grows with the nodes and the children of their
    // parents, not with their product. Nodes inside another listed node's subtree, the root and nodes
    // not in this outline are passed over. Announced as one batch; listeners that hear every change
    // hear each run of neighbouring rows removed, from the last back, all while the outline is still
    // whole (nodesAboutToBeRemoved), then again once the nodes are gone (nodesRemoved).
    void removeNodes(const std::vector<Node*>& nodes);
    // Puts detached nodes back, each at its place, rows counted as each parent stands once every node
    // is back (as placeNodes counts them); a parent is in this outline or comes back with a node put
    // back. Announced as one batch; listeners that hear every change hear each run of neighbouring rows
    // inserted (nodesAboutToBeInserted, then nodesInserted once all are back), a parent's rows after
    // those that bring the parent itself back. Raises OutlineError(kNodesCannotBePlaced), changing
    // nothing, when a node is listed twice or is not detached, when a parent would not be in this
    // outline once every node is back, or when the rows of a parent are not distinct rows within it.
    void reattachNodes(const std::vector<NodePlace>& places);
    void destroyDetached(Node* node);
    // Whether the node is part of this outline now (not detached, not of another outline).
    bool contains(const Node* node) const;
    // Exchanges the whole content (nodes, focus, selection) with another outline; both are reset.
    void swapContents(Outline& other);
    // Moves every top-level node of another outline, with its subtree, states and selection, after
    // this outline's last one (the stream reader joins parts read side by side); both are reset.
    void appendContents(Outline& other);
    // Stable sort of the top-level nodes by Name bytes.
    void sortRootChildren(bool ascending);

    // Walks. Document order is pre-order over all nodes, collapsed and hidden ones included.
    Node* first() const;
    Node* next(const Node* node) const;
    Node* previous(const Node* node) const;
    Node* lastDeepest() const;
    Node* parentOf(const Node* node) const; // nullptr for top-level nodes
    Node* previousSibling(const Node* node) const;
    Node* nextSibling(const Node* node) const;
    int level(const Node* node) const; // 0 for top-level nodes
    bool isAncestorOf(const Node* ancestor, const Node* node) const;
    template <class F> void forEach(F&& f) const {
        for (Node* n = first(); n; n = next(n))
            f(n);
    }
    // The node and every node below it, in document order.
    template <class F> void forEachInSubtree(Node* node, F&& f) const {
        std::vector<Node*> pending{node};
        while (!pending.empty()) {
            Node* n = pending.back();
            pending.pop_back();
            f(n);
            pending.insert(pending.end(), n->children_.rbegin(), n->children_.rend());
        }
    }
    int totalCount() const;
    // Shown on screen: visible, and every ancestor visible and expanded.
    bool isDisplayed(const Node* node) const;

    // Focus and selection
    Node* focused() const { return focused_; }
    void setFocused(Node* node);
    int selectedCount() const { return static_cast<int>(selection_.size()); }
    void setSelected(Node* node, bool selected);
    void clearSelection();
    void selectAll();
    Node* firstSelected() const;
    std::vector<Node*> selectedNodes() const; // in document order
    // The selected nodes in no particular order, kept as they change: taken without a walk.
    const std::vector<Node*>& selection() const { return selection_; }
    // Called once, just before the selection next changes, with the selection still as it was; then
    // forgotten. One watcher at a time (the undo history, which copies a selection only then).
    void watchSelectionOnce(std::function<void()> watcher) { selectionWatcher_ = std::move(watcher); }
    // The selected nodes in document order without those inside the subtree of another selected node.
    std::vector<Node*> reducedSelection() const;

    // Node states
    void setExpanded(Node* node, bool expanded);
    void toggle(Node* node) { setExpanded(node, !node->isExpanded()); }
    void setExpandedAll(bool expanded);
    void setVisible(Node* node, bool visible);
    void setMark(Node* node, ClipboardMark mark);
    void clearMarks();
    // The nodes with a clipboard mark, in document order; kept as they change, so that copying and
    // pasting in a large outline does not walk it all.
    std::vector<Node*> markedNodes() const;
    // Sets everything the collection file carries for a node (used by the stream reader).
    void setBase(Node* node, const NodeBase& base);
    NodeBase base(const Node* node) const;
    void setRowHeight(Node* node, std::uint16_t height) { node->rowHeight_ = height; }

    // Record edits: `edit` gets the node's LinkItem to change, announced before and after.
    template <class F> void editRecord(Node* node, F&& edit) {
        notify([&](OutlineListener& l) { l.recordAboutToChange(node); });
        edit(node->data);
        notify([&](OutlineListener& l) { l.recordChanged(node); });
    }
    void setRecord(Node* node, const LinkItem& record) {
        editRecord(node, [&record](LinkItem& r) { r = record; });
    }
    // Repaint requests, and writes no one takes back (launch stamps, fired flags).
    void recordChanged(Node* node);
    void repaintAll();

    // Bulk changes: between beginUpdate and the matching endUpdate no single change is announced;
    // listeners get aboutToReset at the start and reset at the end.
    void beginUpdate();
    void endUpdate();
    // Bulk changes of node states (selection, expansion, visibility, marks): between
    // beginStatesUpdate and the matching endStatesUpdate no statesChanged is announced, and listeners
    // get one allStatesChanged at the end when anything changed. Other changes are announced as usual.
    void beginStatesUpdate();
    void endStatesUpdate();
    // Counts the changes of expansion and visibility (and resets), so that a listener hearing
    // allStatesChanged can tell whether the displayed rows may have changed or only selection and marks.
    std::uint64_t shapeChanges() const { return shapeChanges_; }

private:
    Node* newNode();
    void attach(Node* node, Node* parent, int row);
    Node* detach(Node* node);
    // Moves a node to another row of its own parent, renumbering only the siblings in between.
    void shiftWithinParent(Node* node, int row);
    void renumberChildren(Node* parent, std::size_t from);
    void destroySubtree(Node* node);
    // The selected and marked nodes of a subtree leaving or joining the outline leave or join their
    // lists.
    void unlistSelectedAndMarkedIn(Node* node);
    void listSelectedAndMarkedIn(Node* node);
    void listSelected(Node* node);
    void unlistSelected(Node* node);
    void selectionAboutToChange() {
        if (selectionWatcher_)
            std::exchange(selectionWatcher_, nullptr)();
    }
    void updateChildFlags(Node* parent) { parent->states_ = withChildBits(parent->states_, *parent); }
    // After `child` joined `parent` or changed its visibility. A visible child settles both child bits
    // without a look at its siblings: a parent of many hidden children would otherwise read them all
    // for every child added (a file read so took time growing with their square).
    void updateChildFlagsFor(Node* parent, const Node* child) {
        if (child->isVisible())
            parent->states_ =
                static_cast<std::uint16_t>((parent->states_ | NodeState::HasChildren) & ~NodeState::AllChildrenHidden);
        else
            updateChildFlags(parent);
    }
    // Puts a detached node with its subtree at a place, announced as one insertion of one row.
    Node* insertAnnounced(Node* node, Node* target, AttachMode mode);
    void insertAnnounced(Node* node, Node* parent, int row, bool listItsSelection);
    bool announcing() const { return updateDepth_ == 0; }
    template <class F> void notify(F&& f) {
        for (OutlineListener* l : announcing() ? listeners_ : hearingEveryChange_)
            f(*l);
    }
    void announceContentsReplaced();
    void announceStates(Node* node);
    void announceAllStates();
    void resolveTarget(Node* target, AttachMode mode, Node*& parent, int& row) const;

    bool multiSelect_;
    Node* root_;
    Node* focused_ = nullptr;
    std::vector<Node*> selection_;     // every selected node of the outline, each knowing its slot
    std::unordered_set<Node*> marked_; // every node of the outline with a clipboard mark
    std::function<void()> selectionWatcher_;
    bool keepsRemoved_ = false;
    int updateDepth_ = 0;
    int statesUpdateDepth_ = 0;
    bool statesChangedInUpdate_ = false;
    std::uint64_t shapeChanges_ = 0;
    std::vector<OutlineListener*> listeners_;
    std::vector<OutlineListener*> hearingEveryChange_; // those of listeners_ told inside batches too
};

// A batch of an outline for the lifetime of the object: Begin on construction, End on destruction.
template <void (Outline::*Begin)(), void (Outline::*End)()> class OutlineBatch {
public:
    explicit OutlineBatch(Outline& outline) : outline_(outline) { (outline_.*Begin)(); }
    ~OutlineBatch() { (outline_.*End)(); }
    OutlineBatch(const OutlineBatch&) = delete;
    OutlineBatch& operator=(const OutlineBatch&) = delete;

private:
    Outline& outline_;
};

// Any change, announced as one reset.
using OutlineUpdate = OutlineBatch<&Outline::beginUpdate, &Outline::endUpdate>;
// Node states only, announced as one allStatesChanged.
using OutlineStatesUpdate = OutlineBatch<&Outline::beginStatesUpdate, &Outline::endStatesUpdate>;

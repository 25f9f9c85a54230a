// Moving many nodes at once. Each node moved on its own takes its siblings' vector apart and renumbers
// every sibling after it, so a run of thousands of siblings moved one by one took time growing with
// the square of the run. Here every parent concerned is rebuilt once.
#include "Outline.h"

#include <algorithm>
#include <cstddef>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

// What placing does to one parent: the listed nodes that leave it and those that arrive, by row.
struct ParentChange {
    std::size_t leaving = 0;
    std::size_t firstLeaving = 0;                // the lowest row a leaving node has now
    std::vector<std::pair<int, Node*>> arriving; // (row once placed, node)
    std::size_t count = 0;                       // how many children it has once placed
    std::vector<Node*> children;                 // the children once placed, when any arrive
};

[[noreturn]] void refuse() { throw OutlineError(kNodesCannotBePlaced); }

} // namespace

void Outline::moveNodes(const std::vector<Node*>& nodes, Node* target, AttachMode mode) {
    if (target == root_)
        target = nullptr;
    std::unordered_set<const Node*> targetAndAbove;
    for (const Node* n = target; n && n != root_; n = n->parent_)
        targetAndAbove.insert(n);
    std::vector<Node*> moving;
    moving.reserve(nodes.size());
    for (Node* node : nodes) {
        if (node == target)
            continue;
        if (targetAndAbove.contains(node))
            throw OutlineError(kMoveIntoOwnSubtree);
        moving.push_back(node);
    }
    Node* parent = root_;
    int row = 0;
    resolveTarget(target, mode, parent, row);
    // The row counts the parent's children before any leaves; those leaving from before it shift it.
    int first = row;
    for (const Node* node : moving)
        if (node->parent_ == parent && node->index_ < row)
            --first;
    // One by one, each node put directly before the target or after the parent's last child keeps the
    // order of the list; each put directly after the target or before the first child reverses it.
    const bool reversed = mode == AttachMode::After || mode == AttachMode::FirstChild;
    const int count = static_cast<int>(moving.size());
    std::vector<NodePlace> places;
    places.reserve(moving.size());
    for (int i = 0; i < count; ++i)
        places.push_back({moving[static_cast<std::size_t>(i)], parent, first + (reversed ? count - 1 - i : i)});
    placeNodes(places);
}

void Outline::placeNodes(const std::vector<NodePlace>& places) {
    std::unordered_set<const Node*> listed;
    listed.reserve(places.size());
    for (const NodePlace& p : places)
        if (!p.node || p.node == root_ || !listed.insert(p.node).second)
            refuse();
    // Whether the walk up from `from` reaches the root without meeting a listed node.
    auto outsideListed = [&](const Node* from) {
        for (const Node* n = from; n; n = n->parent_) {
            if (n == root_)
                return true;
            if (listed.contains(n))
                return false;
        }
        return false;
    };
    std::unordered_map<Node*, ParentChange> parents;
    bool anyMoves = false;
    for (const NodePlace& p : places) {
        Node* to = p.parent ? p.parent : root_;
        if (!outsideListed(p.node->parent_) || !outsideListed(to))
            refuse();
        ParentChange& from = parents[p.node->parent_];
        const auto row = static_cast<std::size_t>(p.node->index_);
        from.firstLeaving = from.leaving++ == 0 ? row : std::min(from.firstLeaving, row);
        parents[to].arriving.emplace_back(p.row, p.node);
        anyMoves = anyMoves || to != p.node->parent_ || p.row != p.node->index_;
    }
    for (auto& [parent, change] : parents) {
        auto& arriving = change.arriving;
        std::sort(arriving.begin(), arriving.end());
        change.count = parent->children_.size() - change.leaving + arriving.size();
        for (std::size_t i = 0; i < arriving.size(); ++i)
            if (arriving[i].first < 0 || static_cast<std::size_t>(arriving[i].first) >= change.count ||
                (i > 0 && arriving[i].first == arriving[i - 1].first))
                refuse();
        if (!arriving.empty())
            change.children.reserve(change.count); // nothing can fail once the outline begins to change
    }
    // When every node is at its row, the other children are at theirs too.
    if (!anyMoves)
        return;

    OutlineUpdate update(*this);
    notify([&](OutlineListener& l) { l.nodesAboutToBePlaced(places); });
    for (const NodePlace& p : places)
        p.node->parent_ = nullptr; // marks it as leaving
    for (auto& [parent, change] : parents) {
        auto& children = parent->children_;
        if (change.leaving > 0)
            children.erase(std::remove_if(children.begin() + static_cast<std::ptrdiff_t>(change.firstLeaving),
                                          children.end(), [](const Node* c) { return c->parent_ == nullptr; }),
                           children.end());
    }
    for (auto& [parent, change] : parents) {
        std::size_t renumberFrom = change.leaving > 0 ? change.firstLeaving : parent->children_.size();
        if (!change.arriving.empty()) {
            auto stay = parent->children_.begin();
            auto arrive = change.arriving.begin();
            for (std::size_t row = 0; row < change.count; ++row) {
                if (arrive != change.arriving.end() && static_cast<std::size_t>(arrive->first) == row) {
                    arrive->second->parent_ = parent;
                    change.children.push_back((arrive++)->second);
                } else {
                    change.children.push_back(*stay++);
                }
            }
            parent->children_.swap(change.children);
            renumberFrom = std::min(renumberFrom, static_cast<std::size_t>(change.arriving.front().first));
        }
        renumberChildren(parent, renumberFrom);
        if (parent != root_)
            updateChildFlags(parent);
    }
    notify([&](OutlineListener& l) { l.nodesPlaced(places); });
}

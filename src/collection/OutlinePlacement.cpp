// Moving, deleting and putting back many nodes at once. Each node moved, deleted or put back on its own
// takes its siblings' vector apart and renumbers every sibling after it, so a run of thousands of
// siblings handled one by one took time growing with the square of the run. Here every parent
// concerned is rebuilt once.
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

// Neighbouring rows of one parent, announced together.
struct RowRun {
    Node* parent;
    int first;
    int last;
};

// Adds `row` of `parent` to the runs, joining the last run when it is that run's neighbour on the side
// the rows come in (`step` 1: ascending, -1: descending).
void addToRuns(std::vector<RowRun>& runs, Node* parent, int row, int step) {
    if (!runs.empty() && runs.back().parent == parent &&
        (step > 0 ? runs.back().last + 1 : runs.back().first - 1) == row)
        (step > 0 ? runs.back().last : runs.back().first) = row;
    else
        runs.push_back({parent, row, row});
}

// The nodes that come back into one parent, by row once all are back.
struct Arrivals {
    Node* parent;
    int level; // how many nodes put back lie above the parent once all are back
    std::vector<std::pair<int, Node*>> rows;
    std::size_t count = 0;       // how many children the parent has once all are back
    std::vector<Node*> children; // those children
};

[[noreturn]] void refuse() { throw OutlineError(kNodesCannotBePlaced); }

// Takes the children marked as leaving (they have no parent any more) out, from row `from` on.
void dropLeaving(std::vector<Node*>& children, std::size_t from) {
    children.erase(std::remove_if(children.begin() + static_cast<std::ptrdiff_t>(from), children.end(),
                                  [](const Node* c) { return c->parent() == nullptr; }),
                   children.end());
}

// Fills `merged` with a parent's `count` children: the arriving nodes at their rows (ascending and
// distinct), the staying children in their order at the others.
void mergeArriving(const std::vector<Node*>& staying, const std::vector<std::pair<int, Node*>>& arriving,
                   std::size_t count, std::vector<Node*>& merged) {
    auto stay = staying.begin();
    auto arrive = arriving.begin();
    for (std::size_t row = 0; row < count; ++row)
        merged.push_back(arrive != arriving.end() && static_cast<std::size_t>(arrive->first) == row ? (arrive++)->second
                                                                                                    : *stay++);
}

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
        if (change.leaving > 0)
            dropLeaving(parent->children_, change.firstLeaving);
    }
    for (auto& [parent, change] : parents) {
        std::size_t renumberFrom = change.leaving > 0 ? change.firstLeaving : parent->children_.size();
        if (!change.arriving.empty()) {
            for (const auto& [row, node] : change.arriving)
                node->parent_ = parent;
            mergeArriving(parent->children_, change.arriving, change.count, change.children);
            parent->children_.swap(change.children);
            renumberFrom = std::min(renumberFrom, static_cast<std::size_t>(change.arriving.front().first));
        }
        renumberChildren(parent, renumberFrom);
        if (parent != root_)
            updateChildFlags(parent);
    }
    notify([&](OutlineListener& l) { l.nodesPlaced(places); });
}

void Outline::removeNodes(const std::vector<Node*>& nodes) {
    std::unordered_set<const Node*> listed(nodes.begin(), nodes.end());
    listed.erase(root_); // never removed, so no node lies inside a listed one by being in the outline
    // The nodes leaving each parent, the parents in the order the list first names them.
    std::vector<std::pair<Node*, std::vector<Node*>>> leaving;
    std::unordered_map<const Node*, std::size_t> groupOf;
    for (Node* node : nodes) {
        if (!node || node == root_ || !node->parent_ || listed.contains(node->parent_))
            continue;
        // A parent already met lies in this outline outside every listed node; so does one whose
        // walk up reaches the root without meeting a listed node.
        if (!groupOf.contains(node->parent_)) {
            const Node* above = node->parent_;
            while (above && above != root_ && !listed.contains(above))
                above = above->parent_;
            if (above != root_)
                continue; // inside another listed node, or not in this outline
        }
        const auto [group, added] = groupOf.try_emplace(node->parent_, leaving.size());
        if (added)
            leaving.emplace_back(node->parent_, std::vector<Node*>{});
        leaving[group->second].second.push_back(node);
    }
    if (leaving.empty())
        return;
    std::vector<RowRun> runs;
    for (auto& [parent, children] : leaving) {
        std::sort(children.begin(), children.end(), [](const Node* a, const Node* b) { return a->index_ > b->index_; });
        children.erase(std::unique(children.begin(), children.end()), children.end());
        for (const Node* child : children)
            addToRuns(runs, parent, child->index_, -1);
    }

    OutlineUpdate update(*this);
    // The focus leaves while the nodes still exist, so listeners never see a dead node.
    for (const Node* n = focused_; n && n != root_; n = n->parent_)
        if (listed.contains(n)) {
            setFocused(nullptr);
            break;
        }
    for (const RowRun& run : runs)
        notify([&](OutlineListener& l) { l.nodesAboutToBeRemoved(run.parent, run.first, run.last); });
    for (auto& [parent, children] : leaving) {
        for (Node* child : children) {
            unlistSelectedAndMarkedIn(child);
            child->parent_ = nullptr; // marks it as leaving
        }
        const auto firstLeaving = static_cast<std::size_t>(children.back()->index_);
        dropLeaving(parent->children_, firstLeaving);
        renumberChildren(parent, firstLeaving);
        if (parent != root_)
            updateChildFlags(parent);
        if (!keepsRemoved_)
            for (Node* child : children)
                destroySubtree(child);
    }
    for (const RowRun& run : runs)
        notify([&](OutlineListener& l) { l.nodesRemoved(run.parent, run.first, run.last); });
}

void Outline::reattachNodes(const std::vector<NodePlace>& places) {
    std::unordered_map<const Node*, Node*> parentOf; // each node put back, and where it goes
    parentOf.reserve(places.size());
    for (const NodePlace& p : places)
        if (!p.node || p.node == root_ || p.node->parent_ || !p.parent || !parentOf.emplace(p.node, p.parent).second)
            refuse();
    // How many nodes put back lie above `parent` once all are back; -1 when it would not be in the outline.
    std::unordered_map<const Node*, int> levels; // of the nodes put back, once known
    auto levelBelow = [&](const Node* parent) {
        std::vector<const Node*> chain; // the nodes put back above the parent, nearest first
        std::unordered_set<const Node*> onChain;
        int level = 0;
        for (const Node* at = parent;;) {
            while (at->parent_)
                at = at->parent_;
            if (at == root_)
                break;
            if (const auto known = levels.find(at); known != levels.end()) {
                level = known->second + 1;
                break;
            }
            const auto put = parentOf.find(at);
            if (put == parentOf.end() || !onChain.insert(at).second)
                return -1;
            chain.push_back(at);
            at = put->second;
        }
        for (auto top = chain.rbegin(); top != chain.rend(); ++top)
            levels[*top] = level++;
        return level;
    };
    std::vector<Arrivals> arrivals;
    std::unordered_map<const Node*, std::size_t> groupOf;
    for (const NodePlace& p : places) {
        const auto [group, added] = groupOf.try_emplace(p.parent, arrivals.size());
        if (added) {
            const int level = levelBelow(p.parent);
            if (level < 0)
                refuse();
            arrivals.push_back({p.parent, level, {}, 0, {}});
        }
        arrivals[group->second].rows.emplace_back(p.row, p.node);
    }
    // A parent's rows are announced after those that bring the parent itself back.
    std::stable_sort(arrivals.begin(), arrivals.end(),
                     [](const Arrivals& a, const Arrivals& b) { return a.level < b.level; });
    std::vector<RowRun> runs;
    for (Arrivals& group : arrivals) {
        auto& rows = group.rows;
        std::sort(rows.begin(), rows.end());
        group.count = group.parent->children_.size() + rows.size();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].first < 0 || static_cast<std::size_t>(rows[i].first) >= group.count ||
                (i > 0 && rows[i].first == rows[i - 1].first))
                refuse();
            addToRuns(runs, group.parent, rows[i].first, 1);
        }
        group.children.reserve(group.count); // nothing can fail once the outline begins to change
    }

    OutlineUpdate update(*this);
    for (const RowRun& run : runs)
        notify([&](OutlineListener& l) { l.nodesAboutToBeInserted(run.parent, run.first, run.last); });
    for (const NodePlace& p : places)
        listSelectedAndMarkedIn(p.node); // while each subtree is still apart from the others
    for (Arrivals& group : arrivals) {
        Node* parent = group.parent;
        for (const auto& [row, node] : group.rows)
            node->parent_ = parent;
        mergeArriving(parent->children_, group.rows, group.count, group.children);
        parent->children_.swap(group.children);
        renumberChildren(parent, static_cast<std::size_t>(group.rows.front().first));
        if (parent != root_)
            updateChildFlags(parent);
    }
    for (const RowRun& run : runs)
        notify([&](OutlineListener& l) { l.nodesInserted(run.parent, run.first, run.last); });
}

// The selection of an outline: the list of selected nodes, kept as they change, and the selection in
// document order, taken from that list without a walk over the outline; the same for the nodes with a
// clipboard mark.
#include "Outline.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace {

// Up to this many selected nodes are put in document order by sorting them, well within a frame; a
// larger selection (everything selected) is found by a walk over the outline.
constexpr std::size_t kSortedUpTo = 4096;

// The nodes in document order, sorted by their rows on the way from the root: a command on a few
// items of a large outline does not walk it all.
std::vector<Node*> sortedInDocumentOrder(const std::vector<Node*>& nodes) {
    struct Path {
        std::size_t from, to; // its rows in `rows`, the top level's first
        Node* node;
    };
    std::vector<int> rows;
    std::vector<Path> paths;
    paths.reserve(nodes.size());
    for (Node* node : nodes) {
        const std::size_t from = rows.size();
        for (const Node* n = node; n->parent(); n = n->parent())
            rows.push_back(n->index());
        std::reverse(rows.begin() + static_cast<std::ptrdiff_t>(from), rows.end());
        paths.push_back({from, rows.size(), node});
    }
    const auto at = [&rows](std::size_t i) { return rows.begin() + static_cast<std::ptrdiff_t>(i); };
    std::sort(paths.begin(), paths.end(), [&](const Path& a, const Path& b) {
        return std::lexicographical_compare(at(a.from), at(a.to), at(b.from), at(b.to));
    });
    std::vector<Node*> ordered;
    ordered.reserve(paths.size());
    for (const Path& p : paths)
        ordered.push_back(p.node);
    return ordered;
}

// The listed nodes, those `isListed` tells, in document order: sorted when they are few, found by a
// walk over the outline that stops at the last of them when they are many.
template <class IsListed>
std::vector<Node*> inDocumentOrder(const Outline& outline, const std::vector<Node*>& listed, IsListed isListed) {
    if (listed.size() <= kSortedUpTo)
        return sortedInDocumentOrder(listed);
    std::vector<Node*> ordered;
    ordered.reserve(listed.size());
    for (Node* n = outline.first(); n && ordered.size() < listed.size(); n = outline.next(n))
        if (isListed(n))
            ordered.push_back(n);
    return ordered;
}

} // namespace

void Outline::listSelected(Node* node) {
    selectionAboutToChange();
    node->selectionSlot_ = static_cast<std::uint32_t>(selection_.size());
    selection_.push_back(node);
}

void Outline::unlistSelected(Node* node) {
    selectionAboutToChange();
    Node* last = selection_.back();
    selection_[node->selectionSlot_] = last;
    last->selectionSlot_ = node->selectionSlot_;
    selection_.pop_back();
}

void Outline::unlistSelectedAndMarkedIn(Node* node) {
    if (selection_.empty() && marked_.empty())
        return;
    forEachInSubtree(node, [this](Node* n) {
        if (n->isSelected())
            unlistSelected(n);
        if (n->mark_ != ClipboardMark::None)
            marked_.erase(n);
    });
}

void Outline::listSelectedAndMarkedIn(Node* node) {
    forEachInSubtree(node, [this](Node* n) {
        if (n->isSelected())
            listSelected(n);
        if (n->mark_ != ClipboardMark::None)
            marked_.insert(n);
    });
}

void Outline::setSelected(Node* node, bool selected) {
    if (!node || node == root_ || node->isSelected() == selected)
        return;
    if (selected && !multiSelect_)
        clearSelection();
    node->states_ ^= NodeState::Selected;
    if (selected)
        listSelected(node);
    else
        unlistSelected(node);
    announceStates(node);
}

void Outline::clearSelection() {
    if (selection_.empty())
        return;
    selectionAboutToChange();
    for (Node* n : selection_)
        n->states_ &= ~NodeState::Selected;
    selection_.clear();
    announceAllStates();
}

void Outline::selectAll() {
    if (!multiSelect_)
        return;
    forEach([this](Node* n) {
        if (!n->isSelected()) {
            n->states_ |= NodeState::Selected;
            listSelected(n);
        }
    });
    announceAllStates();
}

Node* Outline::firstSelected() const {
    if (selection_.empty())
        return nullptr;
    if (selection_.size() <= kSortedUpTo)
        return sortedInDocumentOrder(selection_).front();
    for (Node* n = first(); n; n = next(n))
        if (n->isSelected())
            return n;
    return nullptr;
}

std::vector<Node*> Outline::selectedNodes() const {
    return inDocumentOrder(*this, selection_, [](const Node* n) { return n->isSelected(); });
}

std::vector<Node*> Outline::markedNodes() const {
    return inDocumentOrder(*this, std::vector<Node*>(marked_.begin(), marked_.end()),
                           [](const Node* n) { return n->mark() != ClipboardMark::None; });
}

std::vector<Node*> Outline::reducedSelection() const {
    std::vector<Node*> reduced;
    for (Node* node : selection_) {
        const Node* above = node->parent_;
        while (above != root_ && !above->isSelected())
            above = above->parent_;
        if (above == root_)
            reduced.push_back(node);
    }
    return sortedInDocumentOrder(reduced);
}

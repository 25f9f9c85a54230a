/*
 * Provides the commands that change which items are selected. The walks over displayed items skip
 * hidden items with their subtrees and enter only expanded items. Changes that touch many items go
 * through changeSelection with their count. Clearing falls back to clearSelection above
 * kItemsAnnouncedOneByOne. selectOnly and selectDisplayedRange build on UnselectAll.
 */
#include "Selection.h"

#include "StateChanges.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace {

// The displayed items in document order: a hidden or collapsed item's children are never visited.
template <class F> void forEachDisplayed(const Outline& outline, F&& f) {
    // The stack is filled in reverse so that the first child is popped first, which gives document
    // order.
    std::vector<Node*> pending(outline.root()->children().rbegin(), outline.root()->children().rend());
    while (!pending.empty()) {
        Node* n = pending.back();
        pending.pop_back();
        // Skipping an invisible item also skips its subtree, because its children are never
        // pushed.
        if (!n->isVisible())
            continue;
        f(n);
        if (n->isExpanded())
            pending.insert(pending.end(), n->children().rbegin(), n->children().rend());
    }
}

// The displayed item after a displayed one.
Node* nextDisplayed(const Outline& outline, Node* node) {
    // The first visible child of an expanded item comes next. Otherwise the walk climbs, looking
    // for a visible later sibling of the item or of an ancestor, and gives nullptr at the end.
    if (node->isExpanded())
        for (Node* child : node->children())
            if (child->isVisible())
                return child;
    for (Node* n = node; n != outline.root(); n = n->parent()) {
        const Node* parent = n->parent();
        for (int i = n->index() + 1; i < parent->childCount(); ++i)
            if (parent->child(i)->isVisible())
                return parent->child(i);
    }
    return nullptr;
}

// Whether `a` comes before `b` in document order.
bool precedes(const Outline& outline, const Node* a, const Node* b) {
    // Builds the row indices from the top down. Vectors compare lexicographically, so [0,2] <
    // [0,2,1] < [1], and an ancestor comes before its descendants.
    auto path = [&outline](const Node* n) {
        std::vector<int> rows;
        for (; n != outline.root(); n = n->parent())
            rows.push_back(n->index());
        return std::vector<int>(rows.rbegin(), rows.rend());
    };
    return path(a) < path(b);
}

} // namespace

void SelectAll(Outline& outline) { outline.selectAll(); }

void SelectAllVisible(Outline& outline) {
    // Only the items not yet selected are collected, so the count passed to changeSelection is the
    // number that actually change.
    std::vector<Node*> unselected;
    forEachDisplayed(outline, [&unselected](Node* n) {
        if (!n->isSelected())
            unselected.push_back(n);
    });
    changeSelection(outline, unselected.size(), [&] {
        for (Node* n : unselected)
            outline.setSelected(n, true);
    });
}

void UnselectAll(Outline& outline) {
    // Above the threshold the selection is cleared in one step. Otherwise each item is unselected
    // on its own.
    if (static_cast<std::size_t>(outline.selectedCount()) > kItemsAnnouncedOneByOne) {
        outline.clearSelection();
        return;
    }
    for (Node* n : outline.selectedNodes())
        outline.setSelected(n, false);
}

void Invert(Outline& outline) {
    // Uses forEach, not the displayed walk, and passes totalCount as the size of the change.
    changeSelection(outline, static_cast<std::size_t>(outline.totalCount()),
                    [&outline] { outline.forEach([&outline](Node* n) { outline.setSelected(n, !n->isSelected()); }); });
}

void selectOnly(Outline& outline, Node* item) {
    // An item that is already the only selected one needs no change.
    if (outline.selectedCount() == 1 && item->isSelected())
        return;
    // A selected item with few others beside it keeps its state, and only the others are
    // unselected.
    if (item->isSelected() && static_cast<std::size_t>(outline.selectedCount()) <= kItemsAnnouncedOneByOne) {
        for (Node* n : outline.selectedNodes())
            if (n != item)
                outline.setSelected(n, false);
        return;
    }
    UnselectAll(outline);
    outline.setSelected(item, true);
}

void selectDisplayedRange(Outline& outline, Node* from, Node* to, bool addToSelection) {
    if (!addToSelection)
        UnselectAll(outline);
    // The bounds are put in document order so the walk can go forward.
    if (precedes(outline, to, from))
        std::swap(from, to);
    std::vector<Node*> range{from};
    // The walk ends at `to`, or at the last displayed item if `to` is not reached. `from` is
    // always included.
    for (Node* n = from; n != to && (n = nextDisplayed(outline, n));)
        range.push_back(n);
    changeSelection(outline, range.size(), [&] {
        for (Node* n : range)
            outline.setSelected(n, true);
    });
}

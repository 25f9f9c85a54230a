/*
 * Restructures the selected items. Each move command takes the reduced selection and finds an
 * anchor from its first item: a sibling or the parent. It then moves every item relative to that
 * anchor inside one BulkChange. Grouping inserts a new item before the first selected one and
 * moves the selection under it. Setting a type edits each target's record.
 */
#include "Restructure.h"

#include "collection/ItemOperations.h"
#include "editing/BulkChange.h"

#include <algorithm>
#include <vector>

namespace {

enum class Order { Document, Reverse };

// Moves every item of the reduced selection to `mode` relative to the anchor the first item gives.
template <class AnchorOf> void moveSelected(Outline& tree, AnchorOf anchorOf, AttachMode mode, Order order) {
    // The reduced selection lets an item and its own descendant not both be moved. An empty
    // selection does nothing.
    std::vector<Node*> items = tree.reducedSelection();
    if (!items.empty()) {
        BulkChange batch(tree, items.size());
        Node* anchor = anchorOf(tree, items.front());
        if (order == Order::Reverse)
            std::reverse(items.begin(), items.end());
        // When the first item has no anchor, the items go with FirstChild and a null anchor
        // instead of the command's mode.
        moveEach(tree, items, anchor, anchor ? mode : AttachMode::FirstChild);
    }
}

} // namespace

void MoveItemsUp(Outline& tree) {
    moveSelected(
        tree, [](const Outline& t, const Node* first) { return t.previousSibling(first); }, AttachMode::Before,
        Order::Document);
}

void MoveItemsDown(Outline& tree) {
    moveSelected(
        tree, [](const Outline& t, const Node* first) { return t.nextSibling(first); }, AttachMode::After,
        Order::Document);
}

// The items become the last children of the first item's previous sibling.
void MoveItemsRight(Outline& tree) {
    moveSelected(
        tree, [](const Outline& t, const Node* first) { return t.previousSibling(first); }, AttachMode::LastChild,
        Order::Document);
}

// This command alone passes Order::Reverse to moveSelected.
void MoveItemsLeft(Outline& tree) {
    moveSelected(
        tree, [](const Outline& t, const Node* first) { return t.parentOf(first); }, AttachMode::After, Order::Reverse);
}

Node* GroupItems(Outline& tree) {
    const std::vector<Node*> items = tree.reducedSelection();
    Node* group = nullptr;
    {
        BulkChange batch(tree, items.size());
        // The group is placed just before the first selected item. With nothing selected, an empty
        // group is still made with a null anchor and FirstChild, and it is returned.
        group = items.empty() ? tree.insertNode(nullptr, AttachMode::FirstChild)
                              : tree.insertNode(items.front(), AttachMode::Before);
        moveEach(tree, items, group, AttachMode::LastChild);
    }
    return group;
}

void SetItemType(Outline& tree, std::int32_t itemType) {
    // Uses the selection, or the focused item as the targets give it, and edits each record in
    // turn.
    for (Node* item : Targets::selectionOrFocused(tree))
        tree.editRecord(item, [itemType](LinkItem& record) { record.ItemType = itemType; });
}

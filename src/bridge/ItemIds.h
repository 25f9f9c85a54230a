// The ids requests name items by. The running program hands one out the first time an answer names an
// item, never gives the same id twice, and forgets it when the item leaves the outline (deleted, moved
// to another outline, or the whole collection replaced): an id of an item that is gone finds nothing,
// so a request never reaches a node that no longer exists. An item brought back by "Undo" gets a new id.
#pragma once

#include "bridge/Requests.h"
#include "collection/Outline.h"

#include <unordered_map>

class ItemIds final : private OutlineListener {
public:
    explicit ItemIds(Outline& outline);
    ~ItemIds() override;
    ItemIds(const ItemIds&) = delete;
    ItemIds& operator=(const ItemIds&) = delete;

    // The item's id, given now when it has none.
    ItemId idOf(const Node* item);
    // The item of an id; nullptr for an id never given or of an item that is gone.
    Node* itemOf(ItemId id) const;

private:
    // Told of each removal inside batches too, so that ids outlive a batch that keeps their items.
    bool hearsEveryChange() const override { return true; }
    void nodesAboutToBeRemoved(Node* parent, int first, int last) override;
    void contentsReplaced() override;

    Outline& outline_;
    std::unordered_map<const Node*, ItemId> ids_;
    std::unordered_map<ItemId, Node*> items_;
    ItemId last_ = 0;
};

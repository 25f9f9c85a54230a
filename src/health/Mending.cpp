/*
 * Mends the outline through editRecord and deleteNode, each batch held in a BulkChange given the
 * number of items the change may touch.
 */
#include "Mending.h"

#include "editing/BulkChange.h"

#include <unordered_set>

std::size_t updateAddresses(Outline& outline, const std::vector<NewAddress>& changes) {
    BulkChange batch(outline, changes.size());
    std::size_t changed = 0;
    for (const NewAddress& change : changes) {
        // Items whose address already matches are skipped and not counted.
        if (change.item->data.URL == change.address)
            continue;
        outline.editRecord(change.item, [&](LinkItem& item) { item.URL = change.address; });
        ++changed;
    }
    return changed;
}

std::size_t deleteItems(Outline& outline, const std::vector<Node*>& items) {
    const std::unordered_set<const Node*> given(items.begin(), items.end());
    std::unordered_set<const Node*> taken;
    std::vector<Node*> tops;
    for (Node* item : items) {
        bool below = false;
        // An item with any given ancestor is dropped, since deleting that ancestor removes it;
        // taken drops repeats of the same item.
        for (const Node* a = outline.parentOf(item); a && !below; a = outline.parentOf(a))
            below = given.count(a) > 0;
        if (!below && taken.insert(item).second)
            tops.push_back(item);
    }
    std::size_t deleted = 0;
    // Counted before any deletion, while the subtrees can still be walked, so the BulkChange gets
    // the full count.
    for (Node* top : tops)
        outline.forEachInSubtree(top, [&deleted](Node*) { ++deleted; });
    BulkChange batch(outline, deleted);
    for (Node* top : tops)
        outline.deleteNode(top);
    return deleted;
}

std::size_t markItems(Outline& outline, const std::vector<Node*>& items, std::int32_t backColor) {
    BulkChange batch(outline, items.size());
    std::size_t changed = 0;
    for (Node* item : items) {
        // Items already of that colour are skipped and not counted.
        if (item->data.BkColor == backColor)
            continue;
        outline.editRecord(item, [backColor](LinkItem& record) { record.BkColor = backColor; });
        ++changed;
    }
    return changed;
}

/*
 * Gives outline items numeric ids on first request and finds items back by id, keeping two maps in
 * step; as an outline listener it drops the ids of removed subtrees, and all ids when the contents
 * are replaced.
 */
#include "ItemIds.h"

ItemIds::ItemIds(Outline& outline) : outline_(outline) { outline_.addListener(this); }

ItemIds::~ItemIds() { outline_.removeListener(this); }

ItemId ItemIds::idOf(const Node* item) {
    // last_ only grows, so an id is never handed out twice, even after its item was removed or the
    // contents replaced.
    const auto [found, added] = ids_.try_emplace(item, last_ + 1);
    if (added)
        items_.emplace(++last_, const_cast<Node*>(item));
    return found->second;
}

Node* ItemIds::itemOf(ItemId id) const {
    const auto found = items_.find(id);
    return found == items_.end() ? nullptr : found->second;
}

void ItemIds::nodesAboutToBeRemoved(Node* parent, int first, int last) {
    if (ids_.empty())
        return;
    Node* const owner = parent ? parent : outline_.root();
    for (int row = first; row <= last && row < owner->childCount(); ++row)
        outline_.forEachInSubtree(owner->child(row), [this](Node* n) {
            if (const auto found = ids_.find(n); found != ids_.end()) {
                items_.erase(found->second);
                ids_.erase(found);
            }
        });
}

void ItemIds::contentsReplaced() {
    ids_.clear();
    items_.clear();
}

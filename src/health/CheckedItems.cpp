/*
 * Keeps a check window's rows in step with the outline as its listener. rows_ holds the rows in
 * scope order, rowByNode_ finds a node's row, and rowsByKey_ the rows judged under one key.
 * Removals, insertions and edits arrive as outline callbacks, update the row and its key list, and
 * report the row through onChanged_. A replaced content is only marked, then re-examined in the
 * listener's reset.
 */
#include "CheckedItems.h"

#include <unordered_set>
#include <utility>

CheckedItems::CheckedItems(Outline& outline) : outline_(outline) { outline_.addListener(this); }

CheckedItems::~CheckedItems() { outline_.removeListener(this); }

void CheckedItems::reset(std::vector<ScopeItem> items) {
    rows_.clear();
    rowByNode_.clear();
    rowsByKey_.clear();
    rows_.reserve(items.size());
    for (ScopeItem& item : items) {
        rowByNode_.emplace(item.node, rows_.size());
        // Items with the same address share a key, so each key holds a list of rows.
        rowsByKey_[item.target.key].push_back(rows_.size());
        rows_.push_back({item.node, std::move(item.target), true, {}, {}});
    }
}

const std::vector<std::size_t>& CheckedItems::rowsOf(const std::string& key) const {
    // A static empty list lets an unknown key return a reference just as a known one does.
    static const std::vector<std::size_t> none;
    const auto it = rowsByKey_.find(key);
    return it == rowsByKey_.end() ? none : it->second;
}

// The item's address may have changed: its row is judged under the key of the new one.
void CheckedItems::retarget(std::size_t i) {
    Row& row = rows_[i];
    CheckTarget target = checkTargetOf(row.node->data);
    if (target.key != row.target.key) {
        std::vector<std::size_t>& old = rowsByKey_[row.target.key];
        std::erase(old, i);
        // A key with no rows left is dropped, so rowsByKey_ names only keys that some row is
        // judged under.
        if (old.empty())
            rowsByKey_.erase(row.target.key);
        rowsByKey_[target.key].push_back(i);
    }
    row.target = std::move(target);
}

long CheckedItems::rowOf(const Node* node) const {
    const auto it = rowByNode_.find(node);
    return it == rowByNode_.end() ? -1 : static_cast<long>(it->second);
}

template <class F> void CheckedItems::forListedIn(Node* parent, int first, int last, F&& f) {
    if (rowByNode_.empty())
        return;
    for (int i = first; i <= last; ++i)
        outline_.forEachInSubtree(parent->child(i), [&](Node* node) {
            if (const auto it = rowByNode_.find(node); it != rowByNode_.end())
                f(it->second);
        });
}

void CheckedItems::nodesAboutToBeRemoved(Node* parent, int first, int last) {
    forListedIn(parent, first, last, [this](std::size_t i) {
        Row& row = rows_[i];
        if (!row.present)
            return;
        row.present = false;
        // Name and address are copied now, while the node is still there; after this the row no
        // longer reads it.
        row.nameWhenRemoved = row.node->data.Name.str();
        row.addressWhenRemoved = row.node->data.URL.str();
        changed(i);
    });
}

// The very same node comes back when a deletion is undone. One made anew where a deleted one was
// comes back only with the name and address it had.
void CheckedItems::nodesInserted(Node* parent, int first, int last) {
    forListedIn(parent, first, last, [this](std::size_t i) {
        Row& row = rows_[i];
        if (row.present || row.node->data.Name != row.nameWhenRemoved || row.node->data.URL != row.addressWhenRemoved)
            return;
        row.present = true;
        // The target follows more than name and address, such as the item's type, so it is
        // computed again.
        retarget(i);
        changed(i);
    });
}

void CheckedItems::recordChanged(Node* node) {
    const auto it = rowByNode_.find(node);
    if (it == rowByNode_.end() || !rows_[it->second].present)
        return;
    retarget(it->second);
    changed(it->second);
}

// Another collection, or the top level sorted: the items still in the outline stay.
void CheckedItems::reset() {
    // Without a content replacement before it, this reset does nothing.
    if (!std::exchange(revalidate_, false))
        return;
    std::unordered_set<const Node*> inOutline;
    outline_.forEach([&](const Node* node) { inOutline.insert(node); });
    for (Row& row : rows_)
        row.present = row.present && inOutline.count(row.node) > 0;
    if (onChanged_ && !rows_.empty())
        onChanged_(0, rows_.size() - 1);
}

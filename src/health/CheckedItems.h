// The items a check window lists, kept true to the outline while it changes: an item deleted leaves
// the list and comes back when the deletion is undone; an item edited shows its new name and is
// judged by its new address (an address no check has seen has no result yet). The list hears every
// change of the outline, inside batches too, so it never holds on to an item that is gone.
#pragma once

#include "collection/Outline.h"
#include "health/CheckScope.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

class CheckedItems : private OutlineListener {
public:
    struct Row {
        Node* node;         // read only while present
        CheckTarget target; // as the item's address calls for now
        bool present = true;
        std::string nameWhenRemoved, addressWhenRemoved; // tell a deleted item that comes back
    };

    explicit CheckedItems(Outline& outline);
    ~CheckedItems() override;
    CheckedItems(const CheckedItems&) = delete;
    CheckedItems& operator=(const CheckedItems&) = delete;

    // The rows of another scope.
    void reset(std::vector<ScopeItem> items);

    std::size_t size() const { return rows_.size(); }
    const Row& row(std::size_t i) const { return rows_[i]; }
    // The row of an item, -1 when it is not listed.
    long rowOf(const Node* node) const;
    // The rows whose address is judged under the key.
    const std::vector<std::size_t>& rowsOf(const std::string& key) const;
    const Outline& outline() const { return outline_; }

    // Told when rows changed: their item's name or address, or whether it is present. The whole
    // list may have changed when `first` is 0 and `last` is size() - 1.
    void setOnRowsChanged(std::function<void(std::size_t first, std::size_t last)> onChanged) {
        onChanged_ = std::move(onChanged);
    }

private:
    bool hearsEveryChange() const override { return true; }
    void nodesAboutToBeRemoved(Node* parent, int first, int last) override;
    void nodesInserted(Node* parent, int first, int last) override;
    void recordChanged(Node* node) override;
    void contentsReplaced() override { revalidate_ = true; }
    void reset() override;

    // Calls `f` with the row of each listed item in the subtrees of parent's children first..last.
    template <class F> void forListedIn(Node* parent, int first, int last, F&& f);
    void changed(std::size_t row) {
        if (onChanged_)
            onChanged_(row, row);
    }
    void retarget(std::size_t row);

    Outline& outline_;
    std::vector<Row> rows_;
    std::unordered_map<const Node*, std::size_t> rowByNode_;
    std::unordered_map<std::string, std::vector<std::size_t>> rowsByKey_;
    std::function<void(std::size_t, std::size_t)> onChanged_;
    bool revalidate_ = false; // the content was replaced: the rows are looked for when the batch ends
};

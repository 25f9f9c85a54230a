// The items that carry each hot key text, kept true to the outline as it changes, so that a press of
// a hot key finds its items without a walk over every item (at a million items a walk holds the
// window for tens of milliseconds). Made at the first question after a collection is opened, and
// from then on changed with every insertion, deletion and edit, inside batches too. Inserted items are
// filed at the next question, as the file reader fills a record after its node was announced. A record
// written without being announced is not seen, but never makes an item launch for a text it no longer
// carries.
#pragma once

#include "collection/Outline.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class HotKeyItems final : private OutlineListener {
public:
    explicit HotKeyItems(Outline& outline);
    ~HotKeyItems() override;
    HotKeyItems(const HotKeyItems&) = delete;
    HotKeyItems& operator=(const HotKeyItems&) = delete;

    // The items whose HotKey field is `text`, in document order; none for an empty text.
    std::vector<Node*> itemsWith(std::string_view text);
    // Whether any item's HotKey field is `text`.
    bool anyWith(std::string_view text);

private:
    bool hearsEveryChange() const override { return true; }
    void nodesInserted(Node* parent, int first, int last) override;
    void nodesAboutToBeRemoved(Node* parent, int first, int last) override;
    void recordChanged(Node* node) override;
    // (The resets that end batches tell nothing new: every change inside them was heard.)
    void contentsReplaced() override { made_ = false; }

    // Made, with the items inserted since the last question filed.
    void make();
    // Files a node not filed yet under the text it carries.
    void file(Node* node);
    // Files the node under the text it carries now, out of the one it was filed under.
    void refile(Node* node);
    void forget(Node* node);

    Outline& outline_;
    std::unordered_map<std::string, std::unordered_set<Node*>> items_;
    std::unordered_map<const Node*, std::string> textOf_; // of the items filed
    std::vector<Node*> inserted_;                         // the tops of the subtrees inserted since
    bool made_ = false;
};

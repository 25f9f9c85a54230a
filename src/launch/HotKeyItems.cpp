/*
 * Keeps an index from hot key text to the nodes of an Outline, listening to it for changes. make
 * builds it on the first question and again whenever made_ has been cleared; between questions,
 * inserted subtrees are queued in inserted_ and filed at the next question, removed subtrees are
 * forgotten at once and changed records are refiled. items_ maps each text to its nodes and
 * textOf_ maps each node back to the text it was filed under, so a node can be found and removed
 * after its HotKey has changed.
 */
#include "HotKeyItems.h"

#include <algorithm>
#include <utility>

namespace {

// Inserted subtrees followed until the next question; past this many, the next question walks instead.
constexpr std::size_t kMostInserted = 1024;

} // namespace

HotKeyItems::HotKeyItems(Outline& outline) : outline_(outline) { outline_.addListener(this); }

HotKeyItems::~HotKeyItems() { outline_.removeListener(this); }

// Filed nodes are checked again against their current HotKey, so only exact present carriers are
// returned, sorted into document order.
std::vector<Node*> HotKeyItems::itemsWith(std::string_view text) {
    if (text.empty())
        return {};
    make();
    const auto found = items_.find(std::string(text));
    if (found == items_.end())
        return {};
    std::vector<Node*> items;
    for (Node* node : found->second)
        if (std::string_view(node->data.HotKey) == text)
            items.push_back(node);
    return sortedInDocumentOrder(items);
}

bool HotKeyItems::anyWith(std::string_view text) {
    if (text.empty())
        return false;
    make();
    const auto found = items_.find(std::string(text));
    return found != items_.end() && std::any_of(found->second.begin(), found->second.end(), [text](const Node* node) {
               return std::string_view(node->data.HotKey) == text;
           });
}

void HotKeyItems::make() {
    if (made_) {
        // exchange empties the queue as it is walked; only queued subtrees are visited, not the
        // whole outline.
        for (Node* top : std::exchange(inserted_, {}))
            outline_.forEachInSubtree(top, [this](Node* node) { refile(node); });
        return;
    }
    // A full rebuild, on the first question or after too many inserts.
    items_.clear();
    textOf_.clear();
    inserted_.clear();
    outline_.forEach([this](Node* node) { file(node); });
    made_ = true;
}

void HotKeyItems::file(Node* node) {
    const std::string_view text = node->data.HotKey;
    if (text.empty())
        return;
    items_[std::string(text)].insert(node);
    textOf_.emplace(node, text);
}

// Nothing to do when the filed text still matches; otherwise the node is removed and filed again,
// and a node whose text became empty stays unfiled.
void HotKeyItems::refile(Node* node) {
    const auto filed = textOf_.find(node);
    if (filed != textOf_.end() && filed->second == std::string_view(node->data.HotKey))
        return;
    forget(node);
    file(node);
}

void HotKeyItems::forget(Node* node) {
    const auto filed = textOf_.find(node);
    if (filed == textOf_.end())
        return;
    const auto items = items_.find(filed->second);
    items->second.erase(node);
    if (items->second.empty())
        items_.erase(items);
    textOf_.erase(filed);
}

// Before the index is made nothing is queued, since the next question walks the whole outline;
// rows past childCount are ignored.
void HotKeyItems::nodesInserted(Node* parent, int first, int last) {
    if (!made_)
        return;
    Node* const owner = parent ? parent : outline_.root();
    for (int row = first; row <= last && row < owner->childCount(); ++row) {
        // At 1024 queued subtrees made_ is cleared and the next question rebuilds instead.
        if (inserted_.size() == kMostInserted) { // cheaper to make again than to follow
            made_ = false;
            return;
        }
        inserted_.push_back(owner->child(row));
    }
}

void HotKeyItems::nodesAboutToBeRemoved(Node* parent, int first, int last) {
    if (!made_)
        return;
    Node* const owner = parent ? parent : outline_.root();
    // Removing every top-level row empties the index at once; made_ stays true because an empty
    // outline has nothing to file.
    if (owner == outline_.root() && first == 0 && last + 1 >= outline_.rootCount()) {
        items_.clear(); // the whole outline
        textOf_.clear();
        inserted_.clear();
        return;
    }
    for (int row = first; row <= last && row < owner->childCount(); ++row) {
        Node* const top = owner->child(row);
        // Queued subtrees at or under the removed row are dropped, so make never walks nodes that
        // are gone.
        std::erase_if(inserted_, [&](const Node* n) { return n == top || outline_.isAncestorOf(top, n); });
        // The subtree walk is skipped when nothing is filed.
        if (!textOf_.empty())
            outline_.forEachInSubtree(top, [this](Node* node) { forget(node); });
    }
}

void HotKeyItems::recordChanged(Node* node) {
    if (made_)
        refile(node);
}

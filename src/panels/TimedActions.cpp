#include "TimedActions.h"

#include <algorithm>
#include <utility>

std::string reminderText(const LinkItem& item) {
    if (item.Execute.empty())
        return kReminderPrefix + item.Name.str();
    return item.Name + kReminderSuffix;
}

namespace {

// More records changed than this between two ticks are cheaper to find by walking the outline.
constexpr std::size_t kMostTouched = 1024;
// A subtree removed or moved with more nodes than this is cheaper to drop by walking the outline again.
constexpr std::size_t kMostForgotten = 4096;

} // namespace

TimedActions::TimedActions(Outline& outline) : outline_(outline) { outline_.addListener(this); }

TimedActions::~TimedActions() { outline_.removeListener(this); }

void TimedActions::keep(std::vector<Node*>& list, Node* node) {
    if (list.size() < kMostTouched)
        list.push_back(node);
    else
        changed();
}

void TimedActions::recordChanged(Node* node) { keep(touched_, node); }

// Inserted nodes move no other node in document order: their items that can fire are added to the list
// at the next tick, as changed records are.
void TimedActions::nodesInserted(Node* parent, int first, int last) {
    for (int row = first; row <= last; ++row)
        noteInserted(parent->child(row));
}

void TimedActions::noteInserted(Node* top) {
    if (current())
        keep(inserted_, top);
}

void TimedActions::nodesAboutToBeRemoved(Node* parent, int first, int last) {
    for (int row = first; row <= last; ++row)
        forget(parent->child(row));
}

// Placed nodes leave the list and come back as inserted, as moved ones do; very many at once make it
// stale instead.
void TimedActions::nodesAboutToBePlaced(const std::vector<NodePlace>& places) {
    if (places.size() > kMostTouched) {
        changed();
        return;
    }
    for (const NodePlace& place : places)
        forget(place.node);
}

void TimedActions::nodesPlaced(const std::vector<NodePlace>& places) {
    for (const NodePlace& place : places)
        noteInserted(place.node);
}

void TimedActions::forget(Node* top) {
    if (!current())
        return;
    std::vector<const Node*> gone;
    bool timed = false;
    outline_.forEachInSubtree(top, [&](const Node* n) {
        gone.push_back(n);
        timed = timed || canFire(n);
    });
    if (gone.size() > kMostForgotten) {
        changed();
        return;
    }
    std::sort(gone.begin(), gone.end());
    auto goes = [&gone](const Node* n) { return std::binary_search(gone.begin(), gone.end(), n); };
    // (A node changed or inserted may be anywhere in the subtree, whatever its fields are now.)
    std::erase_if(touched_, goes);
    std::erase_if(inserted_, goes);
    if (timed) {
        std::erase_if(pending_, goes);
        ++forgotten_;
    }
}

void TimedActions::rebuild() {
    pending_.clear();
    touched_.clear();
    inserted_.clear();
    for (Node* n = outline_.first(); n; n = outline_.next(n))
        if (canFire(n))
            pending_.push_back(n);
    builtAt_ = changes_;
}

void TimedActions::adopt(std::vector<Node*> timedItems) {
    pending_ = std::move(timedItems);
    touched_.clear();
    inserted_.clear();
    builtAt_ = changes_;
}

// Adds the changed records and inserted items that can now fire, keeping document order. Removed nodes
// left the lists as they went, so every touched and inserted node still exists.
void TimedActions::takeTouched() {
    std::vector<Node*> candidates = std::exchange(touched_, {});
    for (Node* top : std::exchange(inserted_, {}))
        outline_.forEachInSubtree(top, [&candidates](Node* n) {
            if (canFire(n))
                candidates.push_back(n);
        });
    if (candidates.size() > kMostTouched) { // too many to place one by one
        rebuild();
        return;
    }
    bool added = false;
    for (Node* n : candidates)
        if (canFire(n) && std::find(pending_.begin(), pending_.end(), n) == pending_.end()) {
            pending_.push_back(n);
            added = true;
        }
    if (!added)
        return;
    pending_ = sortedInDocumentOrder(pending_);
}

void TimedActions::fire(const Clock& clock, const TimedActionServices& services) {
    if (!current())
        rebuild();
    else
        takeTouched();
    const std::string now = getTime(clock);
    const std::uint64_t tick = ++ticks_;
    std::uint64_t forgotten = forgotten_;
    for (std::size_t i = 0; i < pending_.size();) {
        LinkItem& item = pending_[i]->data;
        if (item.Fired != 0) {
            pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (item.Time != now) {
            ++i;
            continue;
        }
        // Marked before acting: a launch can open a modal message, whose event loop runs the timer
        // again, and the item must not fire a second time from inside its own launch.
        item.Fired = 255;
        Node* node = pending_[i];
        pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
        if (!item.Remind.empty() && services.balloon)
            services.balloon(kReminderTitle, reminderText(item), kReminderSeconds);
        if (!item.Execute.empty() && services.launch)
            services.launch(node);
        // A tick run inside the action has fired what was due. A change made meanwhile leaves the
        // list stale, or changes it: it is built again or brought up to date, and the walk starts
        // over, the fired items no longer in it.
        if (ticks_ != tick)
            return;
        const bool someLeft = std::exchange(forgotten, forgotten_) != forgotten_; // perhaps items before i
        if (!current()) {
            rebuild();
            i = 0;
        } else if (!touched_.empty() || !inserted_.empty()) { // an item the action added or changed may be due now
            takeTouched();
            i = 0;
        } else if (someLeft) {
            i = 0;
        }
    }
}

/*
 * Looks up each address key of an import in the outline by walking it node by node in timed
 * slices, moving every key it meets from importing_ to known_. Each listener call either looks at
 * an edited node at once or puts known_ back into importing_ and restarts the walk from the first
 * node.
 */
#include "KnownAddressWalk.h"

KnownAddressWalk::KnownAddressWalk(Outline& tree, KnownAddresses importing)
    : tree_(tree), importing_(std::move(importing)) {
    tree_.addListener(this);
}

KnownAddressWalk::~KnownAddressWalk() { tree_.removeListener(this); }

bool KnownAddressWalk::step(std::chrono::microseconds budget) {
    if (!started_) {
        next_ = tree_.first();
        started_ = true;
    }
    const auto end = std::chrono::steady_clock::now() + budget;
    // The clock is read every thousand items or so: a look costs well under a microsecond.
    constexpr int kBetweenClockReadings = 1024;
    // The walk also ends once every key is found, even with nodes left to visit.
    while (next_ && !importing_.empty()) {
        for (int i = 0; i < kBetweenClockReadings && next_; ++i) {
            look(next_);
            next_ = tree_.next(next_);
        }
        if (std::chrono::steady_clock::now() >= end)
            break;
    }
    return !next_ || importing_.empty();
}

void KnownAddressWalk::look(const Node* node) {
    const std::string_view url(node->data.URL);
    if (url.empty() || importing_.empty())
        return;
    addressKeyInto(url, key_);
    if (const auto found = importing_.find(key_); found != importing_.end())
        known_.insert(importing_.extract(found));
}

void KnownAddressWalk::startAgain() {
    // What was found stays found only if the walk finds it again.
    importing_.merge(known_);
    started_ = false;
}

KnownAddresses knownAddressesOf(Outline& tree, const BookmarkTree& importing) {
    KnownAddressWalk walk(tree, addressKeysOf(importing));
    // An hour's budget, so a step normally finishes the walk in one call; the loop covers a step
    // that stops short.
    while (!walk.step(std::chrono::hours(1))) {
    }
    return walk.takeKnown();
}

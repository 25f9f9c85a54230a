// The duplicate rule's look at the collection: which of an import's addresses the collection holds
// already. A walk over a large collection takes about half a second at a million items, so it goes in
// slices between the window's events. The collection may change between two slices: an item edited
// meanwhile is looked at when the edit is announced, and any other change starts the walk again (a
// removal or move may take the walk's place away, and an inserted item may be filled after it is
// announced), so that the answer holds for the collection as it stands when the walk ends.
#pragma once

#include "collection/Outline.h"
#include "exchange/BookmarkImport.h"

#include <chrono>

class KnownAddressWalk : private OutlineListener {
public:
    // `importing`: the comparison form (addressKey) of the addresses to look for.
    KnownAddressWalk(Outline& tree, KnownAddresses importing);
    ~KnownAddressWalk() override;
    KnownAddressWalk(const KnownAddressWalk&) = delete;
    KnownAddressWalk& operator=(const KnownAddressWalk&) = delete;

    // Walks on for about `budget`; true once the whole collection is walked.
    bool step(std::chrono::microseconds budget);
    // The addresses found in the collection (once `step` said true).
    KnownAddresses takeKnown() { return std::move(known_); }
    // The addresses not found (once `step` said true): letting a hundred thousand of them go takes tens
    // of milliseconds, which the caller may spend away from the window's thread.
    KnownAddresses takeUnknown() { return std::move(importing_); }

private:
    void look(const Node* node);
    void startAgain();

    void nodesInserted(Node*, int, int) override { startAgain(); }
    void nodesAboutToBeRemoved(Node*, int, int) override { startAgain(); }
    void nodeAboutToBeMoved(Node*, Node*, int) override { startAgain(); }
    void recordChanged(Node* node) override { look(node); }
    void aboutToReset() override { startAgain(); }
    void contentsReplaced() override { startAgain(); }

    Outline& tree_;
    KnownAddresses importing_; // not found yet
    KnownAddresses known_;
    const Node* next_ = nullptr; // the walk's place: the next node to look at
    bool started_ = false;
    std::string key_; // one buffer for every address looked at
};

// The addresses of `importing` that `tree` holds, in one walk: for a collection that is not shown yet.
KnownAddresses knownAddressesOf(Outline& tree, const BookmarkTree& importing);

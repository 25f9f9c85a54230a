// Finding items of an outline by a query (FindQuery.h): every item is looked at as it is now, hidden
// and collapsed ones included, so a change made a moment ago is found. The best matches come first:
// by rank (ItemMatch.h), then, where asked, the item launched most recently, then document order.
//
// Searches read the index of folded texts (FindIndex.h) once it is built, and every record until
// then; both give the same result. A query that only adds to the last one (one more letter typed, one
// more word) looks only at the items the last one found.
#pragma once

#include "collection/Outline.h"
#include "find/FindIndex.h"
#include "find/FindQuery.h"
#include "find/LaunchRecency.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

struct FindOptions {
    std::size_t limit = 200;  // the most items the result holds
    bool recentFirst = false; // among equal ranks, the most recently launched first
};

struct FindResult {
    std::vector<Node*> items; // the best matches, best first
    std::size_t total = 0;    // how many items match in all
    std::uint64_t generation = 0;
};

class Finder final : private OutlineListener {
public:
    // Without `indexed`, every search reads every record (a reference to hold the index against).
    explicit Finder(Outline& outline, DateOrder dateOrder = localeDateOrder(), bool indexed = true);
    ~Finder() override;
    Finder(const Finder&) = delete;
    Finder& operator=(const Finder&) = delete;

    Outline& outline() const { return outline_; }

    // The matches of a query typed as UTF-8; none for an empty query.
    FindResult find(std::string_view typed, const FindOptions& options = {}) const;
    // The same search on another thread, while the window's thread goes on (typing into a find bar over
    // a large collection). The window's thread first asks whether the query may be searched there:
    // only over the built index (which keeps the launch stamps), and only when the query reads no
    // record (a type), which the window's thread may be writing meanwhile; it folds what waits to be
    // folded. Meanwhile every change of the outline that the finder hears waits for the
    // search to end. Nothing when the index changed after it was made ready: ask find() instead.
    bool readyToFindAside(std::string_view typed, const FindOptions& options);
    std::optional<FindResult> findAside(std::string_view typed, const FindOptions& options) const;
    // The items whose address, folded (foldedText), is `folded` or `folded` and a slash, in document
    // order, read from the index (a small collection's is built for it); nothing while a large
    // collection's index is not built yet.
    std::optional<std::vector<Node*>> itemsWithFoldedAddress(std::string_view folded) const;
    // How many items the index holds (none before it is built).
    std::size_t indexedItems() const { return index_ && index_->complete() ? index_->size() : 0; }
    // False once an item may have left the outline since the result was made: its nodes must not be
    // used, the query is run again.
    bool isCurrent(const FindResult& result) const { return result.generation == generation_; }

    // An item was launched from a find: it counts as the most recent launch, before any stamp of the
    // same minute.
    void launched(Node* item);

    // Builds the index for about `budget`; true once it is built. A small collection is indexed by
    // its first find; a large one is built in slices after start-up, and again after a reset, when the
    // request is told.
    bool buildIndex(std::chrono::microseconds budget) {
        const auto held = hold();
        return !index_ || index_->build(budget);
    }
    void setIndexBuildRequest(std::function<void()> request) {
        if (index_)
            index_->setBuildRequest(std::move(request));
    }

    // A match as the ranking orders them.
    struct Candidate;

private:
    class IndexSink;
    // The search over the index; `result` holds the generation already.
    void findIndexed(const FindQuery& query, const FindOptions& options, FindResult& result) const;
    // `stamp`: the item's "Last visited" stamp as the index keeps it; else read from the record.
    Candidate candidate(int rank, std::size_t ordinal, Node* node, const FindOptions& options,
                        std::optional<std::int64_t> stamp = std::nullopt) const;
    // Held while searching and while changing what a search reads (FindIndex::hold).
    std::unique_lock<std::mutex> hold() const { return index_ ? index_->hold() : std::unique_lock<std::mutex>(); }
    // Whether the index can be read: built, or a small collection's built now (within a moment).
    bool indexReady() const;

    // What the last search over the index found, so that a query adding to it looks at no other item.
    struct LastSearch {
        FindQuery query;
        std::uint64_t indexGeneration = 0;
        std::vector<std::uint32_t> matches;   // index positions, ascending
        std::vector<FindIndex::Place> places; // FindIndex::Sink::places
        bool valid = false;
    };
    // Buffers kept from the searches before the last one, one for each part of a search.
    struct Spare {
        std::vector<std::uint32_t> matches;
        std::vector<FindIndex::Place> places;
    };

    void nodesAboutToBeRemoved(Node* parent, int first, int last) override;
    void aboutToReset() override;

    Outline& outline_;
    DateOrder dateOrder_;
    std::unordered_map<const Node*, std::uint64_t> launches_; // this run's launches, by order
    std::uint64_t launchCount_ = 0;
    std::uint64_t generation_ = 0;
    std::unique_ptr<FindIndex> index_; // none when not indexed
    mutable LastSearch last_;
    mutable Spare spare_[FindIndex::kParts];
};

#include "Finder.h"

#include "find/FindQuery.h"
#include "find/ItemMatch.h"

#include <algorithm>
#include <limits>
#include <queue>

struct Finder::Candidate {
    int rank;
    std::int64_t stamp;   // 0 unless recent items come first
    std::uint64_t launch; // this run's launch order, 0 for none
    std::size_t ordinal;  // document order
    Node* node;
};

namespace {

using Candidate = Finder::Candidate;

// The first find of a collection indexes it when that takes no longer than this.
constexpr std::chrono::microseconds kIndexOnFirstFind{2000};

// True when a comes before b in the result.
bool before(const Candidate& a, const Candidate& b) {
    if (a.rank != b.rank)
        return a.rank < b.rank;
    if (a.stamp != b.stamp)
        return a.stamp > b.stamp;
    if (a.launch != b.launch)
        return a.launch > b.launch;
    return a.ordinal < b.ordinal;
}

// The worst of the best `limit` candidates on top, to be replaced by a better one.
using Best = std::priority_queue<Candidate, std::vector<Candidate>, decltype(&before)>;

void consider(Best& best, const Candidate& c, std::size_t limit) {
    if (best.size() < limit) {
        best.push(c);
    } else if (before(c, best.top())) {
        best.pop();
        best.push(c);
    }
}

// Whether every item matching `next` matches `last` too: each word of the last query is part of a
// word of the next one, looked for in the same fields.
bool narrows(const FindQuery& last, const FindQuery& next) {
    for (const FindWord& old : last.words) {
        bool kept = false;
        for (const FindWord& word : next.words)
            kept = kept || (word.field == old.field && word.text.find(old.text) != std::string::npos);
        if (!kept)
            return false;
    }
    return true;
}

} // namespace

Finder::Finder(Outline& outline, DateOrder dateOrder, bool indexed)
    : outline_(outline), dateOrder_(dateOrder),
      index_(indexed ? std::make_unique<FindIndex>(outline, dateOrder) : nullptr) {
    outline_.addListener(this);
}

Finder::~Finder() { outline_.removeListener(this); }

bool Finder::indexReady() const { return index_ && (index_->complete() || index_->build(kIndexOnFirstFind)); }

std::optional<std::vector<Node*>> Finder::itemsWithFoldedAddress(std::string_view folded) const {
    const auto held = hold();
    if (indexReady())
        return index_->itemsWithFoldedAddress(folded);
    return std::nullopt;
}

FindResult Finder::find(std::string_view typed, const FindOptions& options) const {
    const auto held = hold();
    FindResult result;
    result.generation = generation_;
    const FindQuery query = parseFindQuery(typed);
    if (query.empty() || options.limit == 0)
        return result;
    if (indexReady()) {
        findIndexed(query, options, result);
        return result;
    }
    last_.valid = false;
    ItemMatcher matcher(query);
    Best best(&before);
    std::size_t ordinal = 0;
    for (Node* node = outline_.first(); node; node = outline_.next(node)) {
        const std::size_t here = ordinal++;
        const int rank = matcher.rank(node->data);
        if (rank < 0)
            continue;
        ++result.total;
        consider(best, candidate(rank, here, node, options), options.limit);
    }
    result.items.resize(best.size());
    for (std::size_t i = best.size(); i > 0; --i) {
        result.items[i - 1] = best.top().node;
        best.pop();
    }
    return result;
}

bool Finder::readyToFindAside(std::string_view typed, const FindOptions& options) {
    if (!index_ || options.limit == 0)
        return false;
    const FindQuery query = parseFindQuery(typed);
    if (query.empty() || std::any_of(query.words.begin(), query.words.end(),
                                     [](const FindWord& w) { return w.field == FindField::Type; }))
        return false;
    const auto held = hold();
    if (!index_->complete())
        return false;
    return index_->build(std::chrono::hours(1)); // folds what waits to be folded
}

std::optional<FindResult> Finder::findAside(std::string_view typed, const FindOptions& options) const {
    const auto held = hold();
    if (!index_ || !index_->complete() || index_->foldsWaiting())
        return std::nullopt;
    FindResult result;
    result.generation = generation_;
    findIndexed(parseFindQuery(typed), options, result);
    return result;
}

Candidate Finder::candidate(int rank, std::size_t ordinal, Node* node, const FindOptions& options,
                            std::optional<std::int64_t> stamp) const {
    Candidate c{rank, 0, 0, ordinal, node};
    if (options.recentFirst) {
        c.stamp = stamp ? *stamp : accessStamp(std::string_view(node->data.AccessInfo), dateOrder_);
        if (auto it = launches_.find(node); it != launches_.end())
            c.launch = it->second;
    }
    return c;
}

// One part of a search over the index: its matches and its best candidates.
class Finder::IndexSink final : public FindIndex::Sink {
public:
    IndexSink(const Finder& finder, const FindOptions& options) : finder_(finder), options_(options) {}

    // A full list takes a later match only with a better rank, or with an equal one when recent
    // launches come first.
    int rankNeededUpTo() const override {
        if (best_.size() < options_.limit)
            return std::numeric_limits<int>::max();
        return options_.recentFirst ? best_.top().rank : best_.top().rank - 1;
    }
    void ranked(const FindIndex::Hit& hit) override {
        consider(best_, finder_.candidate(hit.rank, hit.position, hit.node, options_, hit.stamp), options_.limit);
    }

    Best best_{&before};

private:
    const Finder& finder_;
    const FindOptions& options_;
};

void Finder::findIndexed(const FindQuery& query, const FindOptions& options, FindResult& result) const {
    const bool narrowing = last_.valid && last_.indexGeneration == index_->generation() && narrows(last_.query, query);
    IndexSink first(*this, options), second(*this, options);
    // The buffers of the searches before, whose pages are ready to be written.
    for (int part = 0; part < FindIndex::kParts; ++part) {
        IndexSink& sink = part == 0 ? first : second;
        sink.matches = std::move(spare_[part].matches);
        sink.places = std::move(spare_[part].places);
        sink.matches.clear();
        sink.places.clear();
    }
    FindIndex::Sink* const sinks[] = {&first, &second};
    const FindIndex::Narrowing lastResult{last_.query, last_.matches, last_.places};
    index_->search(query, narrowing ? &lastResult : nullptr, sinks);
    // The first part holds the earlier positions.
    first.matches.insert(first.matches.end(), second.matches.begin(), second.matches.end());
    first.places.insert(first.places.end(), second.places.begin(), second.places.end());
    spare_[0].matches = std::exchange(last_.matches, std::move(first.matches));
    spare_[0].places = std::exchange(last_.places, std::move(first.places));
    spare_[1].matches = std::move(second.matches);
    spare_[1].places = std::move(second.places);
    last_.query = query;
    last_.indexGeneration = index_->generation();
    last_.valid = true;
    result.total = last_.matches.size();
    std::vector<Candidate> chosen;
    for (Best* part : {&first.best_, &second.best_})
        for (; !part->empty(); part->pop())
            chosen.push_back(part->top());
    std::sort(chosen.begin(), chosen.end(), before);
    if (chosen.size() > options.limit)
        chosen.resize(options.limit);
    for (const Candidate& c : chosen)
        result.items.push_back(c.node);
}

void Finder::launched(Node* item) {
    const auto held = hold();
    if (item)
        launches_[item] = ++launchCount_;
}

void Finder::nodesAboutToBeRemoved(Node* parent, int first, int last) {
    const auto held = hold(); // a search on another thread ends first
    ++generation_;
    if (launches_.empty())
        return;
    for (int row = first; row <= last; ++row) {
        const Node* removed = parent->child(row);
        std::erase_if(launches_, [&](const auto& entry) {
            return entry.first == removed || outline_.isAncestorOf(removed, entry.first);
        });
    }
}

void Finder::aboutToReset() {
    const auto held = hold();
    ++generation_;
    launches_.clear();
}

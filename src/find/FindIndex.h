// The folded texts of every item of an outline, in document order, kept for finding (Finder.h): a key
// typed into the find bar reads packed texts that need no folding, instead of every field of every
// record. The index follows the outline's announcements: insertions, removals and moves change it in
// place, an edited record is folded again before the next search, and a reset (another collection, a
// bulk change) empties it until it is built again. Building walks the outline in slices of a given
// time, so that a large collection is indexed between the window's events. Each item's "Last
// visited" stamp is kept beside its texts, so that ranking the recently launched first reads no
// record either (a search may then run on another thread, Finder::findAside).
//
// The texts are kept in blocks of a few thousand items, each with a text buffer of its own, so that a
// change costs one block. Items inserted or edited wait to be folded: a block at a time between the
// window's events (build), and whatever is left when the next search asks for them. Code that fills
// a node right after inserting it is then read as it ended up, and a large insertion (an import)
// holds neither the window nor the next key typed.
#pragma once

#include "collection/Outline.h"
#include "collection/UnsharedAllocator.h"
#include "find/FindQuery.h"
#include "find/HelperThread.h"
#include "find/ItemMatch.h"
#include "find/LaunchRecency.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class FindIndex final : private OutlineListener {
public:
    // `dateOrder` reads the items' "Last visited" stamps (LaunchRecency.h).
    FindIndex(Outline& outline, DateOrder dateOrder);
    ~FindIndex() override;
    FindIndex(const FindIndex&) = delete;
    FindIndex& operator=(const FindIndex&) = delete;

    // Whether every item is in the index, so that searches may use it.
    bool complete() const { return state_ == State::Complete; }
    // Indexes items in document order for about `budget`, or once it is complete, folds the items
    // waiting to be folded, a block at a time; true once it is complete and none is waiting.
    bool build(std::chrono::microseconds budget);
    // Told whenever the index has become incomplete (a reset) or items wait to be folded, so that
    // someone builds it again.
    void setBuildRequest(std::function<void()> request) { buildRequest_ = std::move(request); }
    // How many items it holds.
    std::size_t size() const { return blocks_.empty() ? 0 : blocks_.back()->first + blocks_.back()->entries.size(); }
    // Whether items wait to be folded: a search folds them first, on the thread that asks for it.
    bool foldsWaiting() const { return unfoldedBlocks_ != 0; }
    // A search may run on another thread (Finder::findAside) while the window's thread goes on: every
    // change the index hears waits for it by holding this first, and whoever searches holds it.
    std::unique_lock<std::mutex> hold() const { return std::unique_lock(inUse_); }
    // Grows with every change of the index; positions of one generation mean nothing in another.
    std::uint64_t generation() const { return generation_; }

    // One ranked match.
    struct Hit {
        std::uint32_t position; // in document order
        int rank;
        Node* node;
        std::int64_t stamp; // its "Last visited" stamp (accessStamp), read when it was folded
    };
    // Where a match's scanned word occurs first, or an earlier place, in its block's texts (valid while
    // the index's generation is the same): the next search reads the item's texts from there without
    // its entry.
    struct Place {
        static constexpr std::size_t kFollowing = 2;

        std::uint32_t at = 0;         // the place
        std::uint32_t end = 0;        // where the item's texts end
        std::uint8_t rankAtLeast = 0; // the best rank (MatchPlace) the word may have there or further on
        std::uint8_t known = 0;       // how many bytes after the word `following` holds
        char following[kFollowing]{}; // the bytes after the word there; a line break past the item's end
    };
    // What a search hands its matches to, in document order.
    class Sink {
    public:
        virtual ~Sink() = default;
        // The highest rank the sink still needs to know: a match ranked worse is only counted (a full
        // list of matches earlier in document order has no room for it). Asked again after each rank.
        virtual int rankNeededUpTo() const = 0;
        virtual void ranked(const Hit& hit) = 0;
        std::vector<std::uint32_t> matches; // the positions of every match, ranked or not
        // For each match, where the query's scanned word (scannedWord) occurs first: a longer word
        // typed next is looked for from there. None where that word is of one byte (found by a
        // signature bit, or a place too early to help) or the query has none.
        std::vector<Place> places;
    };
    // The result of the last search, which the next query narrows (it only adds to the last one).
    struct Narrowing {
        const FindQuery& query;
        const std::vector<std::uint32_t>& positions; // ascending
        const std::vector<Place>& places;            // as Sink::places
    };
    // Ranks the items the last search found (every item when null) against the query. The index
    // must be complete; items waiting to be folded are folded first. Large searches run on two
    // threads: the first half of the items goes to sinks[0], the second to sinks[1].
    void search(const FindQuery& query, const Narrowing* last, Sink* const (&sinks)[2]);
    // The items whose address, folded (foldedText), is `folded` or `folded` and a slash, in document
    // order: one pass over the entries, the addresses of other lengths passed by their entries alone.
    // The index must be complete; items waiting to be folded are folded first.
    std::vector<Node*> itemsWithFoldedAddress(std::string_view folded);
    // The word of a query that a search looks for in the items' texts first: the longest.
    static const FindWord* scannedWord(const FindQuery& query);
    // How many parts search() may use.
    static constexpr int kParts = 2;

private:
    class Search; // FindIndexSearch.h

    // 32 bytes: an entry waiting to be folded has no name length (kUnfolded) instead of a flag.
    struct Entry {
        static constexpr std::uint32_t kUnfolded = 0xFFFFFFFF;

        Node* node;
        std::uint32_t text = 0; // where the texts start in the block's buffer
        std::uint32_t name = kUnfolded, url = 0, note = 0, keywords = 0, rest = 0; // their lengths

        bool folded() const { return name != kUnfolded; }
        void unfold() { name = kUnfolded; }
        // The bytes of its texts with the line breaks between them.
        std::uint32_t length() const { return name + url + note + keywords + rest + 4; }
    };
    // What an entry's texts hold, apart from the entries, so that a search that passes over most
    // items reads 24 bytes of each.
    struct Signature {
        // Which folded bytes the texts hold (charsOf), and which letters begin a word of the name
        // (nameWordStartsOf): a search ranking by the name passes most names without reading them.
        std::uint64_t chars = 0;
        std::uint64_t pairs[2] = {0, 0}; // which pairs of adjacent bytes they hold (addPairsOf)
    };
    // Kept out of snapshot processes, which never search.
    using Entries = std::vector<Entry, UnsharedAllocator<Entry>>;
    using Signatures = std::vector<Signature, UnsharedAllocator<Signature>>;
    using Texts = std::basic_string<char, std::char_traits<char>, UnsharedAllocator<char>>;
    using Stamps = std::vector<std::int64_t, UnsharedAllocator<std::int64_t>>;
    struct Block {
        Entries entries;
        Signatures signatures; // one per entry
        Stamps stamps;         // one per entry, read only when ranking a match
        Texts texts;
        std::size_t liveBytes = 0;
        std::uint32_t unfolded = 0;
        std::uint32_t first = 0; // the position of its first entry
    };
    enum class State { Empty, Building, Complete };

    void nodesAboutToBeRemoved(Node* parent, int first, int last) override;
    void nodesInserted(Node* parent, int first, int last) override;
    void nodeAboutToBeMoved(Node* node, Node* newParent, int destinationRow) override;
    void nodeMoved(Node* node) override;
    void recordChanged(Node* node) override;
    void aboutToReset() override;
    void reset() override;

    void invalidate();
    void changed() { ++generation_; }
    // The block and entry of a node of the index.
    std::pair<std::size_t, std::size_t> locate(const Node* node) const;
    // Where a node not in the index would go.
    std::pair<std::size_t, std::size_t> insertionPoint(const Node* node) const;
    std::vector<Entry> take(Node* top);
    void put(std::vector<Entry> entries);
    // Replaces block b by blocks of the usual size holding its entries with `entries` put before its
    // entry i, each block with its own texts: a block is cut rather than grown past its size.
    void cutWith(std::size_t b, std::size_t i, const std::vector<Entry>& entries);
    void renumber();
    void fold(Block& block, std::size_t index);
    // Folds the waiting items, block by block, until `until`; true once none is left.
    bool foldPending(std::chrono::steady_clock::time_point until = std::chrono::steady_clock::time_point::max());
    void requestBuild() const;
    void compact(Block& block);

    Outline& outline_;
    DateOrder dateOrder_;
    std::vector<std::unique_ptr<Block>> blocks_;
    State state_ = State::Empty;
    Node* buildNext_ = nullptr; // the next node to index while building
    std::vector<Entry> moving_; // the entries of a node being moved
    std::uint32_t unfoldedBlocks_ = 0;
    std::uint64_t generation_ = 0;
    std::function<void()> buildRequest_;
    std::string folding_;                  // the folded form of a field, before it joins a block's texts
    std::unique_ptr<HelperThread> helper_; // searches the second half of a large search, made at the first
    mutable std::mutex inUse_;
};

// The bits a text's folded bytes set: one per letter and digit, one for the other ASCII bytes and one
// for the bytes beyond ASCII. A word can occur in texts only when their bits hold all of its own; a
// word of one letter or digit occurs exactly when its bit is set.
std::uint64_t charsOf(std::string_view folded);
// The bits, apart from those of charsOf, of the letters that begin the words of a folded name (its
// start, and each place after a byte that belongs to no word): one per letter.
std::uint64_t nameWordStartsOf(std::string_view folded);
// The bit of nameWordStartsOf for a letter from 'a' to 'z'.
constexpr std::uint64_t nameWordStartBit(char letter) { return std::uint64_t{1} << (36 + (letter - 'a')); }
// Whether an item's bits (charsOf and nameWordStartsOf) tell that no word of its name begins with `c`;
// false for a byte that is not a letter, of which they tell nothing.
constexpr bool noNameWordBeginsWith(std::uint64_t bits, char c) {
    return c >= 'a' && c <= 'z' && (bits & nameWordStartBit(c)) == 0;
}
// The same for the pairs of adjacent bytes, 128 bits shared by all pairs: a word of three letters or
// more is rarely let through by texts that do not hold it.
void addPairsOf(std::string_view folded, std::uint64_t (&bits)[2]);

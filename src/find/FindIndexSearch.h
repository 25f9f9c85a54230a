// One search over FindIndex (FindIndex::search): signatures first, then the texts of the items that
// pass them. Private to the index.
//
// A block's texts lie in the order of its entries. The items of a run (consecutive entries passing
// their signatures) are searched for the query's longest word in one pass over their texts, not item
// by item: most items of a run hold no such word and are passed over at the speed of the byte scan.
// An item where the word occurs is then read as before, word by word and field by field. A query of
// one short word, which most items hold, is looked for in a block's texts in one stream instead
// (scanBlock, FindIndexStream.cpp): each item's first place taken as the scan passes it. A query of
// one letter that can only rank by the start of a word of the name passes the names where no word
// begins with that letter by their signatures (nameWordStartsOf); so does a longer word found first
// inside a word of such a name, which can rank no better than there.
//
// A query that only grew reads the items the last one found, each from where the last query's
// longest word occurred first (Sink::places) when that word begins the new one: one more letter
// typed is mostly one comparison an item. A match is ranked only while its words can still earn a
// rank the list needs; otherwise it is only counted.
#pragma once

#include "find/FindIndex.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

class FindIndex::Search {
public:
    Search(const FindIndex& index, const FindQuery& query, const Narrowing* last);

    // How many positions the search reads: those of the last result, or every item.
    std::size_t total() const;
    // Searches the positions [from, to) of the last result, or of the index, into `sink`.
    void run(Sink& sink, std::size_t from, std::size_t to) const;

private:
    class Part;
    friend class Part;

    // The best place (MatchPlace) the scanned word may have in an item whose texts hold it first at `found`.
    int placeAtLeast(const Entry& e, const Signature& signature, std::size_t found) const;
    bool signatureHolds(const Signature& signature) const;
    // The rank of an item whose texts hold the query's one word first at `found` (in its field).
    int rankOfWordAt(const Entry& e, const Signature& signature, std::string_view name, std::size_t found) const;

    const FindIndex& index_;
    const FindQuery& query_;
    const Narrowing* last_;
    const std::vector<std::uint32_t>* positions_ = nullptr; // of the last result, when narrowing
    std::uint64_t needed_ = 0;
    std::uint64_t neededPairs_[2] = {0, 0};
    bool readsType_ = false;
    bool anyFieldOnly_ = true; // then a word occurring anywhere in an item's texts matches
    bool bitsTell_ = true;     // every word is one letter or digit, whose bit tells whether it occurs
    const FindWord* scanned_ = nullptr;
    bool oneWord_ = false; // the scanned word is the query's only word
    // Where the scanned word is the whole query, finding it in an item's texts is a match.
    bool scannedAlone_ = false;
    // Where the last scanned word begins this one, in the same fields, this one occurs nowhere before
    // the first place of that one: the last search's places are where an item's texts are read from.
    bool placesHold_ = false;
    // Whether the matches' places are kept (Sink::places): the next search reads from them only
    // where this scanned word is longer than one byte (placesHold).
    bool keepsPlaces_ = false;
    std::size_t lastWordSize_ = 0; // the last scanned word's bytes, where its places hold
    // A word short enough that most items hold it: their blocks' texts are scanned as one stream.
    bool streams_ = false;
};

// One thread's share of a search: its sink, its matcher and the run of entries waiting to be read.
class FindIndex::Search::Part {
public:
    // Whether `word` is at `at`: compared in place, as most words are short and most places differ early
    // (a call of memcmp would cost more than the comparison).
    static bool holdsAt(const char* texts, std::size_t at, std::string_view word) {
        for (std::size_t k = 0; k < word.size(); ++k)
            if (texts[at + k] != word[k])
                return false;
        return true;
    }

    Part(const Search& search, Sink& sink)
        : s_(search), sink_(sink), matcher_(search.query_), neededUpTo_(sink.rankNeededUpTo()) {}

    void run(std::size_t from, std::size_t to) {
        if (from >= to)
            return;
        if (s_.positions_ && s_.placesHold_)
            return narrowFromPlaces(from, to);
        if (s_.positions_)
            return narrow(from, to);
        const auto& blocks = s_.index_.blocks_;
        auto b =
            static_cast<std::size_t>(std::upper_bound(blocks.begin(), blocks.end(), from,
                                                      [](std::size_t f, const auto& bl) { return f < bl->first; }) -
                                     blocks.begin() - 1);
        for (; b < blocks.size() && blocks[b]->first < to; ++b) {
            const Block& block = *blocks[b];
            const std::size_t begin = std::max<std::size_t>(from, block.first) - block.first;
            const std::size_t end = std::min<std::size_t>(to - block.first, block.entries.size());
            if (s_.streams_) {
                scanBlock(block, begin, end, nullptr, nullptr);
                continue;
            }
            for (std::size_t i = begin; i < end; ++i)
                consider(block, i);
        }
        readRun();
    }

private:
    void take(std::size_t position, const Place& place) {
        sink_.matches.push_back(static_cast<std::uint32_t>(position));
        if (s_.keepsPlaces_)
            sink_.places.push_back(place);
    }
    // A match whose scanned word is at `place` in the texts of entry e of the block.
    void take(std::size_t position, const Block& block, const Entry& e, std::size_t place) {
        if (!s_.keepsPlaces_)
            return takeUnplaced(position);
        const std::uint32_t at = e.text + static_cast<std::uint32_t>(place);
        Place kept{at, e.text + e.length(),
                   static_cast<std::uint8_t>(s_.placeAtLeast(e, block.signatures[position - block.first], place))};
        follow(kept, block.texts.data());
        take(position, kept);
    }
    // Notes the bytes after the scanned word at a place, for the next search.
    void follow(Place& place, const char* texts) const {
        const std::size_t after = place.at + s_.scanned_->text.size();
        place.known = Place::kFollowing;
        for (std::size_t k = 0; k < Place::kFollowing; ++k)
            place.following[k] = after + k < place.end ? texts[after + k] : '\n';
    }
    // A match of a word of one letter or digit, found by its signature: no place is read from it.
    void takeUnplaced(std::size_t position) { take(position, Place{}); }
    void ranked(const Block& block, std::size_t index, int rank) {
        sink_.ranked(
            Hit{static_cast<std::uint32_t>(block.first + index), rank, block.entries[index].node, block.stamps[index]});
        neededUpTo_ = sink_.rankNeededUpTo();
    }

    // The block of position p, looked for from block b on (positions ascend).
    const Block& blockOf(std::size_t& b, std::uint32_t p) const {
        const auto& blocks = s_.index_.blocks_;
        while (p >= blocks[b]->first + blocks[b]->entries.size())
            ++b;
        return *blocks[b];
    }

    // Reads the texts of an item that passed its signature; the scanned word occurs nowhere in them
    // before `place`.
    void confirm(const Block& block, std::size_t index, std::size_t position, std::size_t place);
    // Whether the name may give the word the place a rank still needs: the start alone, or any.
    // A match of a query of one word whose rank can only come from the name (the ranks still
    // needed are better than an address's): its name alone is read, and ranks it as the matcher would.
    void rankByName(const Block& block, std::size_t index);
    // An entry of a search that reads runs: read with the run it continues, or starting one.
    void consider(const Block& block, std::size_t index);
    void readRun();
    // Where the texts of a word's field lie in an entry's texts: [first, second).
    static std::pair<std::size_t, std::size_t> fieldOf(const Entry& e, FindField field) {
        switch (field) {
        case FindField::Name:
            return {0, e.name};
        case FindField::Url:
            return {e.name + 1, e.name + 1 + e.url};
        case FindField::Note:
            return {e.name + e.url + 2, e.name + e.url + 2 + e.note};
        case FindField::Tag:
            return {e.name + e.url + e.note + 3, e.name + e.url + e.note + 3 + e.keywords};
        case FindField::Type:
        case FindField::Any:
            break;
        }
        return {0, e.length()};
    }
    // The entries [begin, end) of a block, their texts scanned for the scanned word as one stream;
    // with `wanted`, only the positions [wanted, wantedEnd) among them.
    void scanBlock(const Block& block, std::size_t begin, std::size_t end, const std::uint32_t* wanted,
                   const std::uint32_t* wantedEnd);
    // Whether the bytes that followed the last word at a place are those added to it: the word is
    // there, and the item's texts need not be read.
    bool tells(const Place& place) const;
    // The same, and if so, the bytes left after the added ones are kept.
    bool stillAt(Place& place) const;
    // The positions [from, to) of the last result, each item read from the place of the last word.
    void narrowFromPlaces(std::size_t from, std::size_t to);
    // The positions [from, to) of the last result, read in runs, or block by block where they are dense.
    void narrow(std::size_t from, std::size_t to);

    const Search& s_;
    Sink& sink_;
    ItemMatcher matcher_;
    int neededUpTo_;
    std::string_view keywords_[1];
    std::string_view others_[2];
    // The run waiting to be read: the entries [runFirst_, runEnd_) of one block, whose texts are
    // searched for the scanned word in one pass. A few entries failing their signatures between
    // others are read with them, which costs less than a pass of their own.
    const Block* runBlock_ = nullptr;
    std::size_t runFirst_ = 0;
    std::size_t runEnd_ = 0;
    std::size_t runLastKept_ = 0; // the last entry passing its signature
};

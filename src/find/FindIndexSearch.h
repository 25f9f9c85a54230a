// One search over FindIndex (FindIndex::search): signatures first, then the texts of the items that
// pass them. Private to the index.
//
// A block's texts lie in the order of its entries. The items of a run (consecutive entries passing
// their signatures) are searched for the query's longest word in one pass over their texts, not item
// by item: most items of a run hold no such word and are passed over at the speed of the byte scan.
// An item where the word occurs is then read as before, word by word and field by field. A query of
// one short word, which most items hold, is looked for in a block's texts in one stream instead
// (scanBlock): each item's first place taken as the scan passes it.
//
// A query that only grew reads the items the last one found, each from where the last query's
// longest word occurred first (Sink::from) when that word begins the new one: one more letter
// typed is mostly one comparison an item. A match is ranked only while its words can still earn a
// rank the list needs; otherwise it is only counted.
#pragma once

#include "find/FindIndex.h"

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
    int placeAtLeast(const Entry& e, std::size_t found) const;
    bool signatureHolds(const Signature& signature) const;
    // The rank of an item whose texts hold the query's one word first at `found` (in its field).
    int rankOfWordAt(const Entry& e, std::string_view name, std::size_t found) const;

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

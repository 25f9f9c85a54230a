#include "FindIndexSearch.h"

#include "find/FoldedText.h"

#include <algorithm>
#include <future>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr std::size_t kParallelFrom = 16384; // items from which a search uses both threads
constexpr std::size_t kGapInRun = 3;         // entries failing their signatures read with a run
constexpr std::size_t kStreamedWord = 2;     // the longest word whose blocks are scanned as one stream

// Whether `word` is at `at`: compared in place, as most words are short and most places differ early
// (a call of memcmp would cost more than the comparison).
bool holdsAt(const char* texts, std::size_t at, std::string_view word) {
    for (std::size_t k = 0; k < word.size(); ++k)
        if (texts[at + k] != word[k])
            return false;
    return true;
}

// The place (MatchPlace) of a letter or digit in a name, or -1, as the matcher gives it
// (MatchPlace::ofNameHit): the start, else the start of a word, else anywhere.
int placeOfLetter(std::string_view name, char letter) {
    int place = -1;
    for (std::size_t at = name.find(letter); at != std::string_view::npos; at = name.find(letter, at + 1)) {
        if (at == 0)
            return MatchPlace::NameStart;
        if (!isWordByte(name[at - 1]))
            return MatchPlace::NameWordStart;
        place = MatchPlace::InName;
    }
    return place;
}

#if defined(__SSE2__)
// The first place in [at, stop) where the first two bytes of `word` (its only one, if it has one) are,
// or `stop`; the bytes up to stop + 16 are read.
std::size_t nextCandidate(const char* h, std::size_t at, std::size_t stop, std::string_view word) {
    const __m128i first = _mm_set1_epi8(word[0]);
    const __m128i second = _mm_set1_epi8(word.size() > 1 ? word[1] : word[0]);
    const bool two = word.size() > 1;
    for (; at < stop; at += 16) {
        auto candidates = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(h + at)), first)));
        if (two)
            candidates &= static_cast<unsigned>(_mm_movemask_epi8(
                _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(h + at + 1)), second)));
        if (candidates)
            return std::min(stop, at + static_cast<std::size_t>(__builtin_ctz(candidates)));
    }
    return stop;
}
#endif

} // namespace

const FindWord* FindIndex::scannedWord(const FindQuery& query) {
    const FindWord* scanned = nullptr;
    for (const FindWord& word : query.words)
        if (word.field != FindField::Type && (!scanned || word.text.size() > scanned->text.size()))
            scanned = &word;
    return scanned;
}

void FindIndex::search(const FindQuery& query, const Narrowing* last, Sink* const (&sinks)[2]) {
    foldPending();
    const Search search(*this, query, last);
    const std::size_t total = search.total();
    if (total < kParallelFrom) {
        search.run(*sinks[0], 0, total);
        return;
    }
    const std::size_t half = total / 2;
    auto second = std::async(std::launch::async, [&] { search.run(*sinks[1], half, total); });
    search.run(*sinks[0], 0, half);
    second.get();
}

FindIndex::Search::Search(const FindIndex& index, const FindQuery& query, const Narrowing* last)
    : index_(index), query_(query), last_(last), positions_(last ? &last->positions : nullptr) {
    for (const FindWord& word : query.words) {
        if (word.field == FindField::Type) {
            readsType_ = true;
            continue;
        }
        needed_ |= charsOf(word.text);
        addPairsOf(word.text, neededPairs_);
        anyFieldOnly_ = anyFieldOnly_ && word.field == FindField::Any;
        const char c = word.text.size() == 1 ? word.text[0] : '\0';
        bitsTell_ = bitsTell_ && ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'));
    }
    scanned_ = scannedWord(query);
    oneWord_ = scanned_ && query.words.size() == 1;
    scannedAlone_ = oneWord_ && scanned_->field == FindField::Any;
    const FindWord* lastScanned = last ? scannedWord(last->query) : nullptr;
    // (A word of one letter or digit was found by its signature bit, not by a place.)
    placesHold_ = scanned_ && lastScanned && lastScanned->field == scanned_->field && lastScanned->text.size() > 1 &&
                  scanned_->text.starts_with(lastScanned->text) && last->places.size() == last->positions.size();
    keepsPlaces_ = scanned_ && scanned_->text.size() > 1;
    lastWordSize_ = placesHold_ ? lastScanned->text.size() : 0;
    // (A word of one letter or digit in any field is found by its signature bit alone.)
    streams_ = scanned_ && query.words.size() == 1 && scanned_->text.size() <= kStreamedWord &&
               (scanned_->field != FindField::Any || !bitsTell_);
}

std::size_t FindIndex::Search::total() const {
    if (positions_)
        return positions_->size();
    const auto& blocks = index_.blocks_;
    return blocks.empty() ? 0 : blocks.back()->first + blocks.back()->entries.size();
}

int FindIndex::Search::placeAtLeast(const Entry& e, std::size_t found) const {
    switch (scanned_->field) {
    case FindField::Name:
        return MatchPlace::NameStart;
    case FindField::Url:
        return MatchPlace::Address;
    case FindField::Note:
    case FindField::Tag:
    case FindField::Type:
        return MatchPlace::OtherField;
    case FindField::Any:
        break;
    }
    if (found == 0)
        return MatchPlace::NameStart;
    if (found < e.name)
        return MatchPlace::NameWordStart;
    return found < e.name + 1 + e.url ? MatchPlace::Address : MatchPlace::OtherField;
}

int FindIndex::Search::rankOfWordAt(const Entry& e, std::string_view name, std::size_t found) const {
    const std::string_view word = scanned_->text;
    switch (scanned_->field) {
    case FindField::Name:
        return MatchPlace::ofNameHit(findInFolded(name, word));
    case FindField::Url:
        return MatchPlace::Address;
    case FindField::Note:
    case FindField::Tag:
    case FindField::Type:
        return MatchPlace::OtherField;
    case FindField::Any:
        break;
    }
    if (found < e.name) // the name holds it, the first field of the texts
        return MatchPlace::ofNameHit(findInFolded(name, word));
    return found < e.name + 1 + e.url ? MatchPlace::Address : MatchPlace::OtherField;
}

bool FindIndex::Search::signatureHolds(const Signature& sig) const {
    return (sig.chars & needed_) == needed_ && (sig.pairs[0] & neededPairs_[0]) == neededPairs_[0] &&
           (sig.pairs[1] & neededPairs_[1]) == neededPairs_[1];
}

// One thread's share of a search: its sink, its matcher and the run of entries waiting to be read.
class FindIndex::Search::Part {
public:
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
        Place kept{at, e.text + e.length(), static_cast<std::uint8_t>(s_.placeAtLeast(e, place))};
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
    void ranked(std::size_t position, int rank, Node* node) {
        sink_.ranked(Hit{static_cast<std::uint32_t>(position), rank, node});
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

void FindIndex::Search::Part::confirm(const Block& block, std::size_t index, std::size_t position, std::size_t place) {
    const Entry& e = block.entries[index];
    const std::string_view texts(block.texts.data() + e.text, e.length());
    const std::string_view name = texts.substr(0, e.name);
    const std::string_view url = texts.substr(e.name + 1, e.url);
    const std::string_view note = texts.substr(e.name + e.url + 2, e.note);
    keywords_[0] = texts.substr(e.name + e.url + e.note + 3, e.keywords);
    // The texts of a word's fields (all of them for a word of any field: no word holds the line
    // breaks between them).
    auto fieldsOf = [&](const FindWord& word) {
        switch (word.field) {
        case FindField::Name:
            return name;
        case FindField::Url:
            return url;
        case FindField::Note:
            return note;
        case FindField::Tag:
            return keywords_[0];
        case FindField::Type:
        case FindField::Any:
            break;
        }
        return texts;
    };
    const FindWord* const scanned = s_.scanned_;
    std::size_t found = 0;
    if (scanned) {
        const std::string_view word = scanned->text;
        const std::string_view where = fieldsOf(*scanned);
        const auto begin = static_cast<std::size_t>(where.data() - texts.data());
        const std::size_t end = begin + where.size();
        found = std::max(place, begin);
        if (found + word.size() > end)
            return;
        if (!holdsAt(texts.data(), found, word)) {
            const std::size_t next = firstInFolded(texts.substr(found + 1, end - found - 1), word);
            if (next == std::string_view::npos)
                return;
            found += 1 + next;
        }
    }
    // The scanned word alone ranks the item below the ranks still needed: it is only counted.
    const bool rank = neededUpTo_ >= 0 && (!scanned || s_.placeAtLeast(e, found) <= neededUpTo_);
    if (s_.scannedAlone_ && !rank)
        return take(position, block, e, found);
    // Whether every other word occurs in the texts of its fields. Where no rank is needed, this
    // alone tells a match.
    for (const FindWord& word : s_.query_.words)
        if (&word != scanned && word.field != FindField::Type && !containsInFolded(fieldsOf(word), word.text))
            return;
    if (!rank && !s_.readsType_)
        return take(position, block, e, found);
    if (s_.oneWord_) {
        // The word's first place ranks the item, as the matcher would: the name read again alone.
        take(position, block, e, found);
        ranked(position, s_.rankOfWordAt(e, name, found), e.node);
        return;
    }
    ItemTexts item;
    item.name = name;
    item.url = url;
    item.note = note;
    others_[0] = note;
    others_[1] = texts.substr(e.name + e.url + e.note + e.keywords + 4, e.rest);
    item.keywords = keywords_;
    item.others = others_;
    item.itemType = s_.readsType_ ? e.node->data.ItemType : 0;
    item.folded = true;
    const int r = matcher_.rank(item);
    if (r < 0)
        return;
    take(position, block, e, found);
    if (rank)
        ranked(position, r, e.node);
}

void FindIndex::Search::Part::rankByName(const Block& block, std::size_t index) {
    const Entry& e = block.entries[index];
    const std::string_view name(block.texts.data() + e.text, e.name);
    const std::string_view word = s_.scanned_->text;
    const int place = neededUpTo_ == MatchPlace::NameStart ? (name.starts_with(word) ? MatchPlace::NameStart : -1)
                                                           : placeOfLetter(name, word[0]);
    takeUnplaced(block.first + index);
    if (place >= 0 && place <= neededUpTo_)
        ranked(block.first + index, place, e.node);
}

void FindIndex::Search::Part::readRun() {
    if (!runBlock_)
        return;
    const Block& block = *std::exchange(runBlock_, nullptr);
    runEnd_ = runLastKept_ + 1;
    if (!s_.scanned_) {
        for (std::size_t i = runFirst_; i < runEnd_; ++i)
            if (s_.signatureHolds(block.signatures[i]))
                confirm(block, i, block.first + i, 0);
        return;
    }
    const std::string_view all(block.texts);
    const std::string_view word = s_.scanned_->text;
    auto start = [&](std::size_t i) { return static_cast<std::size_t>(block.entries[i].text); };
    auto end = [&](std::size_t i) { return start(i) + block.entries[i].length(); };
    const std::size_t last = end(runEnd_ - 1);
    std::size_t i = runFirst_;
    std::size_t at = start(i);
    while (i < runEnd_) {
        const std::size_t found = firstInFolded(all.substr(at, last - at), word);
        if (found == std::string_view::npos)
            return;
        const std::size_t hit = at + found;
        while (end(i) <= hit)
            ++i;
        // Not in stale texts, nor across two items.
        if (hit >= start(i) && hit + word.size() <= end(i) && s_.signatureHolds(block.signatures[i]))
            confirm(block, i, block.first + i, hit - start(i));
        if (hit >= start(i))
            ++i;
        if (i < runEnd_)
            at = start(i);
    }
}

void FindIndex::Search::Part::consider(const Block& block, std::size_t index) {
    if (!s_.signatureHolds(block.signatures[index])) {
        if (runBlock_ == &block && runEnd_ == index && index - runLastKept_ <= kGapInRun)
            runEnd_ = index + 1;
        else
            readRun();
        return;
    }
    if (s_.bitsTell_ && s_.anyFieldOnly_) {
        readRun();
        if (neededUpTo_ < 0)
            takeUnplaced(block.first + index); // its letter is in its texts, and no rank is needed
        else if (s_.scannedAlone_ && neededUpTo_ < MatchPlace::Address)
            rankByName(block, index);
        else
            confirm(block, index, block.first + index, 0);
        return;
    }
    if (s_.scanned_ && s_.scanned_->field != FindField::Any) {
        // Only the texts of the word's field are read, item by item.
        readRun();
        confirm(block, index, block.first + index, 0);
        return;
    }
    if (runBlock_ != &block || runEnd_ != index) {
        readRun();
        runBlock_ = &block;
        runFirst_ = index;
    }
    runEnd_ = index + 1;
    runLastKept_ = index;
}

void FindIndex::Search::Part::scanBlock(const Block& block, std::size_t begin, std::size_t end,
                                        const std::uint32_t* wanted, const std::uint32_t* wantedEnd) {
    if (begin >= end)
        return;
    const std::string_view word = s_.scanned_->text;
    const std::size_t m = word.size();
    const char* const h = block.texts.data();
    const auto& entries = block.entries;
    std::size_t i = begin;
    std::size_t itemStart = entries[i].text;
    std::size_t itemEnd = itemStart + entries[i].length();
    const std::size_t last = entries[end - 1].text + entries[end - 1].length(); // the end of the stream
    // Passes the entries whose texts end before `at`, and those not wanted; false when none is left.
    auto reach = [&](std::size_t at) {
        while (itemEnd <= at || (wanted && (wanted == wantedEnd || *wanted != block.first + i))) {
            if (wanted && wanted != wantedEnd && *wanted == block.first + i)
                ++wanted; // passed without a match
            if (++i == end)
                return false;
            itemStart = entries[i].text;
            itemEnd = itemStart + entries[i].length();
        }
        return true;
    };
    // The word at `hit`, inside item i: false while the hit lies before the word's field, so that the
    // scan goes on in the item; otherwise the item is done (a match is taken) and the scan goes on
    // after it.
    auto settles = [&](std::size_t hit) {
        const std::size_t place = hit - itemStart;
        const Entry& e = entries[i];
        const auto [fieldBegin, fieldEnd] = fieldOf(e, s_.scanned_->field);
        if (place < fieldBegin)
            return false;
        if (place + m <= fieldEnd) {
            if (neededUpTo_ >= 0 && s_.placeAtLeast(e, place) <= neededUpTo_)
                confirm(block, i, block.first + i, place);
            else
                take(block.first + i, block, e, place);
            if (wanted)
                ++wanted;
        }
        return true;
    };
    auto isAt = [&](std::size_t at) { return holdsAt(h, at, word); };
    std::size_t at = itemStart;
    if (!reach(at))
        return;
    at = itemStart;
#if defined(__SSE2__)
    // Item by item: a stretch of 16 bytes is read while 17 are left before the stream's end.
    const std::size_t stop = last >= 17 ? last - 16 : 0;
    while (at < stop) {
        const std::size_t itemStop = std::min(stop, itemEnd); // places after it are the next item's
        at = nextCandidate(h, at, itemStop, word);
        if (at == itemStop) {
            if (itemStop == stop)
                break;           // the last bytes, one by one below
            if (!reach(itemEnd)) // the item holds no match
                return;
            at = itemStart;
            continue;
        }
        if (at + m > itemEnd || !isAt(at) || !settles(at)) {
            ++at; // across two items, only its first bytes, or before its field
            continue;
        }
        if (!reach(itemEnd))
            return;
        at = itemStart;
    }
#endif
    for (; at + m <= last; ++at) {
        if (at >= itemEnd && !reach(at))
            return;
        if (at < itemStart)
            at = itemStart;
        if (at + m <= itemEnd && isAt(at) && settles(at)) {
            if (!reach(itemEnd))
                return;
            at = itemStart - 1;
        }
    }
}

void FindIndex::Search::Part::narrowFromPlaces(std::size_t from, std::size_t to) {
    // Items far apart miss the caches: the texts of the items a few steps ahead are fetched
    // meanwhile (their places need no entry), and the entries and signatures where they are read.
    constexpr std::size_t kTextsAhead = 16;
    const std::vector<std::uint32_t>& positions = *s_.positions_;
    const std::vector<Place>& places = s_.last_->places;
    const std::string_view word = s_.scanned_->text;
    std::size_t b = 0;
    std::size_t ahead = 0;
    for (std::size_t k = from; k < to; ++k) {
        if (k + kTextsAhead < to) {
            const std::uint32_t q = positions[k + kTextsAhead];
            const Block& next = blockOf(ahead, q);
            if (!s_.scannedAlone_ || !tells(places[k + kTextsAhead]))
                __builtin_prefetch(next.texts.data() + places[k + kTextsAhead].at);
            if (!s_.scannedAlone_) {
                __builtin_prefetch(&next.entries[q - next.first]);
                __builtin_prefetch(&next.signatures[q - next.first]);
            }
        }
        const std::uint32_t p = positions[k];
        const Block& block = blockOf(b, p);
        const std::size_t index = p - block.first;
        const Place& last = places[k];
        if (!s_.scannedAlone_) {
            const Entry& e = block.entries[index];
            if (s_.signatureHolds(block.signatures[index]))
                confirm(block, index, p, last.at > e.text ? last.at - e.text : 0);
            continue;
        }
        // The word alone, where most of the last matches still hold it: read from its last place
        // without the item's entry or signature (the bytes after the last word often tell without
        // the texts), and where no rank is needed, finding it is all.
        const char* const texts = block.texts.data();
        Place place = last;
        if (!stillAt(place)) {
            if (place.at + word.size() > place.end)
                continue;
            if (!holdsAt(texts, place.at, word)) {
                const std::size_t next =
                    firstInFolded(std::string_view(texts + place.at + 1, place.end - place.at - 1), word);
                if (next == std::string_view::npos)
                    continue;
                place.at += static_cast<std::uint32_t>(1 + next);
            }
            follow(place, texts);
        }
        if (neededUpTo_ >= place.rankAtLeast) {
            const Entry& e = block.entries[index];
            if (s_.placeAtLeast(e, place.at - e.text) <= neededUpTo_) {
                confirm(block, index, p, place.at - e.text);
                continue;
            }
            place.rankAtLeast = static_cast<std::uint8_t>(s_.placeAtLeast(e, place.at - e.text));
        }
        take(p, place); // a place further on ranks no better
    }
}

bool FindIndex::Search::Part::tells(const Place& place) const {
    const std::string_view grown = std::string_view(s_.scanned_->text).substr(s_.lastWordSize_);
    return grown.size() <= place.known && std::equal(grown.begin(), grown.end(), place.following);
}

bool FindIndex::Search::Part::stillAt(Place& place) const {
    if (!tells(place))
        return false;
    const std::string_view grown = std::string_view(s_.scanned_->text).substr(s_.lastWordSize_);
    // The word is at the same place; what is known after it is what followed the added bytes.
    const std::size_t left = place.known - grown.size();
    std::copy_n(place.following + grown.size(), left, place.following);
    place.known = static_cast<std::uint8_t>(left);
    return true;
}

void FindIndex::Search::Part::narrow(std::size_t from, std::size_t to) {
    const std::vector<std::uint32_t>& positions = *s_.positions_;
    std::size_t b = 0;
    std::size_t k = from;
    while (k < to) {
        const Block& block = blockOf(b, positions[k]);
        const std::uint32_t blockEnd = block.first + static_cast<std::uint32_t>(block.entries.size());
        const std::size_t inBlock =
            static_cast<std::size_t>(std::lower_bound(positions.begin() + static_cast<std::ptrdiff_t>(k),
                                                      positions.begin() + static_cast<std::ptrdiff_t>(to), blockEnd) -
                                     (positions.begin() + static_cast<std::ptrdiff_t>(k)));
        // Where most of a block's items are wanted, its texts are read as one stream.
        if (s_.streams_ && 2 * inBlock >= block.entries.size()) {
            readRun();
            const std::uint32_t* wanted = positions.data() + k;
            scanBlock(block, positions[k] - block.first, positions[k + inBlock - 1] - block.first + 1, wanted,
                      wanted + inBlock);
        } else {
            for (std::size_t n = k; n < k + inBlock; ++n)
                consider(block, positions[n] - block.first);
        }
        k += inBlock;
    }
    readRun();
}

void FindIndex::Search::run(Sink& sink, std::size_t from, std::size_t to) const { Part(*this, sink).run(from, to); }

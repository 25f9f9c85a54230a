#include "FindIndexSearch.h"

#include "find/FoldedText.h"

#include <algorithm>
#include <utility>

namespace {

constexpr std::size_t kParallelFrom = 16384; // items from which a search uses both threads
constexpr std::size_t kGapInRun = 3;         // entries failing their signatures read with a run
constexpr std::size_t kStreamedWord = 2;     // the longest word whose blocks are scanned as one stream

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
    if (!helper_)
        helper_ = std::make_unique<HelperThread>();
    helper_->start([&] { search.run(*sinks[1], half, total); });
    try {
        search.run(*sinks[0], 0, half);
    } catch (...) {
        helper_->wait(); // the second half reads the same search
        throw;
    }
    helper_->wait();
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

int FindIndex::Search::placeAtLeast(const Entry& e, const Signature& signature, std::size_t found) const {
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
    if (found < e.name) {
        // Not at the start, and further on at a word's start only where a word of the name begins with
        // the word's letter.
        return noNameWordBeginsWith(signature.chars, scanned_->text[0]) ? MatchPlace::InName
                                                                        : MatchPlace::NameWordStart;
    }
    return found < e.name + 1 + e.url ? MatchPlace::Address : MatchPlace::OtherField;
}

int FindIndex::Search::rankOfWordAt(const Entry& e, const Signature& signature, std::string_view name,
                                    std::size_t found) const {
    // Only a place in the name needs more than the field: the start of the name, of a word of it, or neither.
    const bool inName = scanned_->field == FindField::Name || (scanned_->field == FindField::Any && found < e.name);
    return inName ? MatchPlace::ofNameHit(findInFolded(name, scanned_->text)) : placeAtLeast(e, signature, found);
}

bool FindIndex::Search::signatureHolds(const Signature& sig) const {
    return (sig.chars & needed_) == needed_ && (sig.pairs[0] & neededPairs_[0]) == neededPairs_[0] &&
           (sig.pairs[1] & neededPairs_[1]) == neededPairs_[1];
}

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
    const bool rank =
        neededUpTo_ >= 0 && (!scanned || s_.placeAtLeast(e, block.signatures[index], found) <= neededUpTo_);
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
        ranked(block, index, s_.rankOfWordAt(e, block.signatures[index], name, found));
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
        ranked(block, index, r);
}

void FindIndex::Search::Part::rankByName(const Block& block, std::size_t index) {
    const std::string_view word = s_.scanned_->text;
    // No word of the name begins with the letter: its place is in the name at best, a rank not needed.
    if (neededUpTo_ < MatchPlace::InName && noNameWordBeginsWith(block.signatures[index].chars, word[0]))
        return takeUnplaced(block.first + index);
    const Entry& e = block.entries[index];
    const std::string_view name(block.texts.data() + e.text, e.name);
    const int place = neededUpTo_ == MatchPlace::NameStart ? (name.starts_with(word) ? MatchPlace::NameStart : -1)
                                                           : placeOfLetter(name, word[0]);
    takeUnplaced(block.first + index);
    if (place >= 0 && place <= neededUpTo_)
        ranked(block, index, place);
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
            const bool readsTexts = !s_.scannedAlone_ || !tells(places[k + kTextsAhead]);
            if (readsTexts) {
                __builtin_prefetch(next.texts.data() + places[k + kTextsAhead].at);
                __builtin_prefetch(&next.signatures[q - next.first]);
            }
            if (!s_.scannedAlone_)
                __builtin_prefetch(&next.entries[q - next.first]);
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
        // without the item's entry (the bytes after the last word often tell without the texts, and
        // else its signature often tells that the rest holds no such word), and where no rank is
        // needed, finding it is all.
        const char* const texts = block.texts.data();
        Place place = last;
        if (!stillAt(place)) {
            if (place.at + word.size() > place.end || !s_.signatureHolds(block.signatures[index]))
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
            const int atLeast = s_.placeAtLeast(e, block.signatures[index], place.at - e.text);
            if (atLeast <= neededUpTo_) {
                confirm(block, index, p, place.at - e.text);
                continue;
            }
            place.rankAtLeast = static_cast<std::uint8_t>(atLeast);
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

// FindIndex's search: signatures first, then the texts of the items that pass them, read in runs.
//
// A block's texts lie in the order of its entries. The items of a run (consecutive entries passing
// their signatures) are searched for the query's longest word in one pass over their texts, not item
// by item: most items of a run hold no such word and are passed over at the speed of the byte scan.
// An item where the word occurs is then read as before, word by word and field by field.
//
// A query that only grew reads the items the last one found, each from where the last query's
// longest word occurred first (Sink::from) when that word begins the new one: one more letter
// typed is mostly one comparison an item. A match is ranked only while its words can still earn a
// rank the list needs; otherwise it is only counted.
#include "FindIndex.h"

#include "find/FoldedText.h"

#include <algorithm>
#include <future>

namespace {

constexpr std::size_t kParallelFrom = 65536; // items from which a search uses both threads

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
    std::uint64_t needed = 0;
    std::uint64_t neededPairs[2] = {0, 0};
    bool readsType = false;
    bool anyFieldOnly = true; // then a word occurring anywhere in an item's texts matches
    bool bitsTell = true;     // every word is one letter or digit, whose bit tells whether it occurs
    for (const FindWord& word : query.words) {
        if (word.field == FindField::Type) {
            readsType = true;
            continue;
        }
        needed |= charsOf(word.text);
        addPairsOf(word.text, neededPairs);
        anyFieldOnly = anyFieldOnly && word.field == FindField::Any;
        const char c = word.text.size() == 1 ? word.text[0] : '\0';
        bitsTell = bitsTell && ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'));
    }
    const FindWord* const scanned = scannedWord(query);
    // Where the scanned word is the whole query, finding it in an item's texts is a match.
    const bool scannedAlone = scanned && query.words.size() == 1 && scanned->field == FindField::Any;
    // Where the last scanned word begins this one, in the same fields, this one occurs nowhere before
    // the first place of that one: the last search's places are where an item's texts are read from.
    const FindWord* lastScanned = last ? scannedWord(last->query) : nullptr;
    // (A word of one letter or digit was found by its signature bit, not by a place.)
    const bool placesHold = scanned && lastScanned && lastScanned->field == scanned->field &&
                            lastScanned->text.size() > 1 && scanned->text.starts_with(lastScanned->text);
    const std::vector<std::uint32_t>* positions = last ? &last->positions : nullptr;
    // The best place (MatchPlace) the scanned word may have in an item whose texts hold it first at `found`.
    auto placeAtLeast = [&](const Entry& e, std::size_t found) {
        switch (scanned->field) {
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
    };
    // Searches the positions [from, to) of the list, or of the index.
    auto run = [&](Sink& sink, std::size_t from, std::size_t to) {
        ItemMatcher matcher(query);
        std::string_view keywords[1];
        std::string_view others[2];
        int neededUpTo = sink.rankNeededUpTo();
        auto take = [&](std::size_t position, std::size_t place) {
            sink.matches.push_back(static_cast<std::uint32_t>(position));
            sink.from.push_back(static_cast<std::uint32_t>(place));
        };
        // Reads the texts of an item that passed its signature; the scanned word occurs nowhere in
        // them before `place`.
        auto confirm = [&](const Block& block, std::size_t index, std::size_t position, std::size_t place) {
            const Entry& e = block.entries[index];
            const std::string_view texts(block.texts.data() + e.text, e.length());
            const std::string_view name = texts.substr(0, e.name);
            const std::string_view url = texts.substr(e.name + 1, e.url);
            const std::string_view note = texts.substr(e.name + e.url + 2, e.note);
            keywords[0] = texts.substr(e.name + e.url + e.note + 3, e.keywords);
            // The texts of a word's fields (all of them for a word of any field: no word holds the
            // line breaks between them).
            auto fieldsOf = [&](const FindWord& word) {
                switch (word.field) {
                case FindField::Name:
                    return name;
                case FindField::Url:
                    return url;
                case FindField::Note:
                    return note;
                case FindField::Tag:
                    return keywords[0];
                case FindField::Type:
                case FindField::Any:
                    break;
                }
                return texts;
            };
            std::size_t found = 0;
            if (scanned) {
                const std::string_view word = scanned->text;
                const std::string_view where = fieldsOf(*scanned);
                const auto begin = static_cast<std::size_t>(where.data() - texts.data());
                const std::size_t end = begin + where.size();
                found = std::max(place, begin);
                if (found + word.size() > end)
                    return;
                if (texts.substr(found, word.size()) != word) {
                    const std::size_t next = firstInFolded(texts.substr(found + 1, end - found - 1), word);
                    if (next == std::string_view::npos)
                        return;
                    found += 1 + next;
                }
            }
            // The scanned word alone ranks the item below the ranks still needed: it is only counted.
            const bool rank = neededUpTo >= 0 && (!scanned || placeAtLeast(e, found) <= neededUpTo);
            if (scannedAlone && !rank)
                return take(position, found);
            // Whether every other word occurs in the texts of its fields. Where no rank is needed,
            // this alone tells a match.
            for (const FindWord& word : query.words)
                if (&word != scanned && word.field != FindField::Type && !containsInFolded(fieldsOf(word), word.text))
                    return;
            if (!rank && !readsType)
                return take(position, found);
            ItemTexts item;
            item.name = name;
            item.url = url;
            item.note = note;
            others[0] = note;
            others[1] = texts.substr(e.name + e.url + e.note + e.keywords + 4, e.rest);
            item.keywords = keywords;
            item.others = others;
            item.itemType = readsType ? e.node->data.ItemType : 0;
            item.folded = true;
            const int r = matcher.rank(item);
            if (r < 0)
                return;
            take(position, found);
            if (!rank)
                return;
            sink.ranked(Hit{static_cast<std::uint32_t>(position), r, e.node});
            neededUpTo = sink.rankNeededUpTo();
        };
        auto signatureHolds = [&](const Signature& sig) {
            return (sig.chars & needed) == needed && (sig.pairs[0] & neededPairs[0]) == neededPairs[0] &&
                   (sig.pairs[1] & neededPairs[1]) == neededPairs[1];
        };
        // The run waiting to be read: the entries [runFirst, runEnd) of one block, whose texts are
        // searched for the scanned word in one pass. A few entries failing their signatures between
        // others are read with them, which costs less than a pass of their own.
        const Block* runBlock = nullptr;
        std::size_t runFirst = 0;
        std::size_t runEnd = 0;
        std::size_t runLastKept = 0; // the last entry passing its signature
        auto readRun = [&] {
            if (!runBlock)
                return;
            const Block& block = *std::exchange(runBlock, nullptr);
            runEnd = runLastKept + 1;
            if (!scanned) {
                for (std::size_t i = runFirst; i < runEnd; ++i)
                    if (signatureHolds(block.signatures[i]))
                        confirm(block, i, block.first + i, 0);
                return;
            }
            const std::string_view all(block.texts);
            const std::string_view word = scanned->text;
            auto start = [&](std::size_t i) { return static_cast<std::size_t>(block.entries[i].text); };
            auto end = [&](std::size_t i) { return start(i) + block.entries[i].length(); };
            const std::size_t last = end(runEnd - 1);
            std::size_t i = runFirst;
            std::size_t at = start(i);
            while (i < runEnd) {
                const std::size_t found = firstInFolded(all.substr(at, last - at), word);
                if (found == std::string_view::npos)
                    return;
                const std::size_t hit = at + found;
                while (end(i) <= hit)
                    ++i;
                // Not in stale texts, nor across two items.
                if (hit >= start(i) && hit + word.size() <= end(i) && signatureHolds(block.signatures[i]))
                    confirm(block, i, block.first + i, hit - start(i));
                if (hit >= start(i))
                    ++i;
                if (i < runEnd)
                    at = start(i);
            }
        };
        // Whether the name may give the word the place a rank still needs: the start alone, or any.
        // A match of a query of one word whose rank can only come from the name (the ranks still
        // needed are better than an address's): its name alone is read, and ranks it as the matcher would.
        auto rankByName = [&](const Block& block, std::size_t index) {
            const Entry& e = block.entries[index];
            const std::string_view name(block.texts.data() + e.text, e.name);
            const std::string_view word = scanned->text;
            const int place = neededUpTo == MatchPlace::NameStart
                                  ? (name.starts_with(word) ? MatchPlace::NameStart : -1)
                                  : MatchPlace::ofNameHit(findInFolded(name, word));
            take(block.first + index, 0);
            if (place < 0 || place > neededUpTo)
                return;
            sink.ranked(Hit{static_cast<std::uint32_t>(block.first + index), place, e.node});
            neededUpTo = sink.rankNeededUpTo();
        };
        constexpr std::size_t kGapInRun = 3; // entries failing their signatures read with a run
        auto consider = [&](const Block& block, std::size_t index) {
            if (!signatureHolds(block.signatures[index])) {
                if (runBlock == &block && runEnd == index && index - runLastKept <= kGapInRun)
                    runEnd = index + 1;
                else
                    readRun();
                return;
            }
            if (bitsTell && anyFieldOnly) {
                readRun();
                if (neededUpTo < 0)
                    take(block.first + index, 0); // its letter is in its texts, and no rank is needed
                else if (scannedAlone && neededUpTo < MatchPlace::Address)
                    rankByName(block, index);
                else
                    confirm(block, index, block.first + index, 0);
                return;
            }
            if (scanned && scanned->field != FindField::Any) {
                // Only the texts of the word's field are read, item by item.
                readRun();
                confirm(block, index, block.first + index, 0);
                return;
            }
            if (runBlock != &block || runEnd != index) {
                readRun();
                runBlock = &block;
                runFirst = index;
            }
            runEnd = index + 1;
            runLastKept = index;
        };
        if (from >= to)
            return;
        // The block of position p, looked for from block b on (positions ascend).
        auto blockOf = [&](std::size_t& b, std::uint32_t p) -> const Block& {
            while (p >= blocks_[b]->first + blocks_[b]->entries.size())
                ++b;
            return *blocks_[b];
        };
        if (positions && placesHold) {
            // Each item read from the place of the last word. Items far apart miss the caches: the
            // entries and signatures of the items a few steps ahead are fetched meanwhile, and the
            // texts of nearer ones, whose entries have come in.
            constexpr std::size_t kEntriesAhead = 16;
            constexpr std::size_t kTextsAhead = 8;
            std::size_t b = 0;
            std::size_t entriesAhead = 0;
            std::size_t textsAhead = 0;
            for (std::size_t k = from; k < to; ++k) {
                if (k + kEntriesAhead < to) {
                    const std::uint32_t q = (*positions)[k + kEntriesAhead];
                    const Block& ahead = blockOf(entriesAhead, q);
                    __builtin_prefetch(&ahead.entries[q - ahead.first]);
                    __builtin_prefetch(&ahead.signatures[q - ahead.first]);
                }
                if (k + kTextsAhead < to) {
                    const std::uint32_t q = (*positions)[k + kTextsAhead];
                    const Block& ahead = blockOf(textsAhead, q);
                    __builtin_prefetch(ahead.texts.data() + ahead.entries[q - ahead.first].text +
                                       last->from[k + kTextsAhead]);
                }
                const std::uint32_t p = (*positions)[k];
                const Block& block = blockOf(b, p);
                const std::size_t index = p - block.first;
                if (signatureHolds(block.signatures[index]))
                    confirm(block, index, p, last->from[k]);
            }
            return;
        }
        if (positions) {
            std::size_t b = 0;
            for (std::size_t k = from; k < to; ++k) {
                const std::uint32_t p = (*positions)[k];
                const Block& block = blockOf(b, p);
                consider(block, p - block.first);
            }
            readRun();
            return;
        }
        auto b =
            static_cast<std::size_t>(std::upper_bound(blocks_.begin(), blocks_.end(), from,
                                                      [](std::size_t f, const auto& bl) { return f < bl->first; }) -
                                     blocks_.begin() - 1);
        for (; b < blocks_.size() && blocks_[b]->first < to; ++b) {
            const Block& block = *blocks_[b];
            const std::size_t begin = std::max<std::size_t>(from, block.first) - block.first;
            const std::size_t end = std::min<std::size_t>(to - block.first, block.entries.size());
            for (std::size_t i = begin; i < end; ++i)
                consider(block, i);
        }
        readRun();
    };
    const std::size_t total =
        positions ? positions->size() : (blocks_.empty() ? 0 : blocks_.back()->first + blocks_.back()->entries.size());
    if (total < kParallelFrom) {
        run(*sinks[0], 0, total);
        return;
    }
    const std::size_t half = total / 2;
    auto second = std::async(std::launch::async, [&] { run(*sinks[1], half, total); });
    run(*sinks[0], 0, half);
    second.get();
}

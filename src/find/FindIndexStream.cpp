// FindIndex's stream (FindIndexSearch.h): a query of one short word, which most items hold, looked
// for in a block's texts as one pass, each item left at its first match. A word of any field is looked
// for across the items that hold no candidate without stopping at each; a word of one field only in
// that field's texts, item by item.
#include "FindIndexSearch.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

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
            if (neededUpTo_ >= 0 && s_.placeAtLeast(e, block.signatures[i], place) <= neededUpTo_)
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
    // A stretch of 16 bytes is read while 17 are left before the stream's end.
    const std::size_t stop = last >= 17 ? last - 16 : 0;
    const bool anyField = s_.scanned_->field == FindField::Any;
    while (at < stop) {
        if (anyField) {
            // Every byte of an item is read: the scan runs on across the items that hold no candidate.
            at = nextCandidate(h, at, stop, word);
            if (at == stop)
                break;
            if (at >= itemEnd) {
                if (!reach(at))
                    return;
                if (at < itemStart) { // inside an item not wanted
                    at = itemStart;
                    continue;
                }
            }
        } else {
            // Only the texts of the word's field are read: places after them are of no use, nor the next item's.
            const auto [fieldBegin, fieldEnd] = fieldOf(entries[i], s_.scanned_->field);
            at = std::max(at, itemStart + fieldBegin);
            const std::size_t itemStop = std::min(stop, itemStart + fieldEnd);
            at = nextCandidate(h, at, itemStop, word);
            if (at == itemStop) {
                if (itemStop == stop)
                    break;           // the last bytes, one by one below
                if (!reach(itemEnd)) // the item holds no match
                    return;
                at = itemStart;
                continue;
            }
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

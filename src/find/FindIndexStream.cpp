// FindIndex's stream (FindIndexSearch.h): a query of one short word, which most items hold, looked
// for in a block's texts item after item, each item left at its first match.
#include "FindIndexSearch.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The first place in [from, last] where a word of one or two bytes (`first`, then `second` when
// `two`) begins, or npos; the caller has checked that the bytes up to last + 17 may be read.
#if defined(__SSE2__)
std::size_t firstStart(const char* h, std::size_t from, std::size_t last, char first, char second, bool two) {
    const __m128i wantedFirst = _mm_set1_epi8(first);
    const __m128i wantedSecond = _mm_set1_epi8(second);
    for (std::size_t at = from; at <= last; at += 16) {
        auto candidates = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(h + at)), wantedFirst)));
        if (two)
            candidates &= static_cast<unsigned>(_mm_movemask_epi8(
                _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(h + at + 1)), wantedSecond)));
        if (last - at < 15)
            candidates &= (2u << (last - at)) - 1; // only starts up to `last`
        if (candidates)
            return at + static_cast<std::size_t>(__builtin_ctz(candidates));
    }
    return std::string_view::npos;
}
#endif

// The same, a byte at a time.
std::size_t firstStartByByte(const char* h, std::size_t from, std::size_t last, char first, char second, bool two) {
    for (std::size_t at = from; at <= last; ++at)
        if (h[at] == first && (!two || h[at + 1] == second))
            return at;
    return std::string_view::npos;
}

} // namespace

void FindIndex::Search::Part::scanBlock(const Block& block, std::size_t begin, std::size_t end,
                                        const std::uint32_t* wanted, const std::uint32_t* wantedEnd) {
    const std::string_view word = s_.scanned_->text;
    const std::size_t m = word.size();
    const bool two = m > 1;
    const char first = word[0];
    const char second = two ? word[1] : word[0];
    const char* const h = block.texts.data();
    const std::size_t size = block.texts.size();
    const FindField field = s_.scanned_->field;
    auto scan = [&](std::size_t i) {
        // Most items that do not hold the word are passed by their signatures, without their texts.
        if (!s_.signatureHolds(block.signatures[i]))
            return;
        const Entry& e = block.entries[i];
        // Only the texts of the word's field are read: places after them are of no use, nor the next item's.
        const auto [fieldBegin, fieldEnd] = fieldOf(e, field);
        if (fieldEnd - fieldBegin < m)
            return;
        const std::size_t from = e.text + fieldBegin;
        const std::size_t last = e.text + fieldEnd - m; // the last place the word may begin
#if defined(__SSE2__)
        const std::size_t found = last + 17 < size ? firstStart(h, from, last, first, second, two)
                                                   : firstStartByByte(h, from, last, first, second, two);
#else
        const std::size_t found = firstStartByByte(h, from, last, first, second, two);
#endif
        if (found == std::string_view::npos)
            return;
        const std::size_t place = found - e.text;
        if (neededUpTo_ >= 0 && s_.placeAtLeast(e, place) <= neededUpTo_)
            confirm(block, i, block.first + i, place);
        else
            take(block.first + i, block, e, place);
    };
    if (!wanted) {
        for (std::size_t i = begin; i < end; ++i)
            scan(i);
        return;
    }
    for (; wanted != wantedEnd; ++wanted)
        scan(*wanted - block.first);
}

/*
 * Implements type-ahead search over the outline. Keystrokes gather into a search text until a
 * pause of kPause, and each keystroke looks for an item whose name begins with that text. The
 * search starts at the focused item and wraps around past the end. A match becomes the only
 * selected item and gets the focus. Names are compared after case folding: byte by byte when both
 * texts are ASCII, otherwise as decoded code points.
 */
#include "IncrementalSearch.h"

#include "Selection.h"
#include "collection/DisplayText.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace {

// Decodes UTF-8 that is known to be valid.
std::vector<char32_t> codePoints(std::string_view utf8) {
    std::vector<char32_t> result;
    result.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        // The lead byte decides the sequence length. For example, "é" is C3 A9, so the length is 2
        // and the value starts as 0xC3 & 0x1F = 3. The loop then computes (3 << 6) | (0xA9 & 0x3F)
        // = 0xE9.
        const int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = length == 1 ? c : length == 2 ? (c & 0x1F) : length == 3 ? (c & 0x0F) : (c & 0x07);
        // The bounds test stops a sequence cut short at the end from reading past the text. Its
        // partial value is kept, and the outer loop then ends because i has passed the size.
        for (int k = 1; k < length && i + static_cast<std::size_t>(k) < utf8.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]) & 0x3F);
        result.push_back(cp);
        i += static_cast<std::size_t>(length);
    }
    return result;
}

// Letter case folded to small letters for the scripts names are written in: Latin (with the
// Windows-1252 additions), Greek and Cyrillic.
char32_t folded(char32_t c) {
    if (c < 0x80)
        return c >= 'A' && c <= 'Z' ? c + 0x20 : c;
    // Each of these capitals sits 0x20 below its small letter, for example 0xC4 to 0xE4 and 0x410
    // to 0x430. The gaps at 0xD7 and 0x3A2 are left alone.
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3AB && c != 0x3A2) || (c >= 0x410 && c <= 0x42F))
        return c + 0x20;
    // This block folds 0x40F, for example, to 0x45F.
    if (c >= 0x400 && c <= 0x40F)
        return c + 0x50;
    if (c == 0x178)
        return 0xFF;
    // Latin Extended-A pairs capital and small letters side by side, capital first; in two runs the
    // capital is the odd one.
    if ((c >= 0x100 && c <= 0x137 && c != 0x130) || (c >= 0x14A && c <= 0x177))
        return c | 1;
    // In these runs an odd code point is the capital, so 0x139 folds to 0x13A. Even code points
    // are already small.
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E))
        return (c & 1) ? c + 1 : c;
    return c;
}

bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

int compareFolded(char32_t a, char32_t b) {
    const char32_t fa = folded(a), fb = folded(b);
    // Returns the order of the folded values, so a mismatch ranks by folded code point rather than
    // by raw case.
    return fa == fb ? 0 : fa < fb ? -1 : 1;
}

} // namespace

// Only the first min(name length, search length) characters are compared. A result of 0 therefore
// means one text begins with the other.
int LinksTreeIncrementalSearch(const Node* item, std::string_view searchText) {
    const std::string& name = item->data.Name;
    // Most names and search texts are ASCII: compared as bytes, without decoding.
    if (isAscii(name) && isAscii(searchText)) {
        const std::size_t n = std::min(name.size(), searchText.size());
        for (std::size_t i = 0; i < n; ++i)
            if (int c = compareFolded(static_cast<unsigned char>(name[i]), static_cast<unsigned char>(searchText[i])))
                return c;
        return 0;
    }
    // The name always goes through displayText. The search text is used as it is only when
    // isValidUtf8 accepts it, because codePoints does not check its input.
    const std::vector<char32_t> a = codePoints(displayText(name));
    const std::vector<char32_t> b =
        codePoints(isValidUtf8(searchText) ? std::string(searchText) : displayText(searchText));
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i)
        if (int c = compareFolded(a[i], b[i]))
            return c;
    return 0;
}

// The start item itself is tested first, so typing further keeps the current match while it still
// fits. With nothing focused the search begins at the first item, and an empty outline gives
// nullptr.
Node* findIncremental(const Outline& outline, Node* start, std::string_view searchText) {
    if (!start)
        start = outline.first();
    if (!start)
        return nullptr;
    Node* n = start;
    do {
        if (LinksTreeIncrementalSearch(n, searchText) == 0)
            return n;
        n = outline.next(n);
        // At the end of the outline the walk wraps to the first item. It stops once it is back at
        // the start, so every item is tested once.
        if (!n)
            n = outline.first();
    } while (n != start);
    return nullptr;
}

bool IncrementalSearch::type(Outline& outline, std::string_view typed, std::int64_t now) {
    // The text starts over on the first keystroke ever, or after a pause of at least kPause. The
    // time is recorded even when nothing matches.
    if (!lastTyped_ || now - *lastTyped_ >= kPause)
        text_.clear();
    lastTyped_ = now;
    const std::string text = text_ + std::string(typed);
    Node* match = findIncremental(outline, outline.focused(), text);
    // When nothing matches, text_ keeps its earlier value, so the failed keystroke is dropped. For
    // example, after "ab" a typed "x" with no match leaves "ab".
    if (!match)
        return false;
    text_ = text;
    selectOnly(outline, match);
    outline.setFocused(match);
    return true;
}

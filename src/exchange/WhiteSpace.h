// White space in the texts other programs write (bookmark files, dragged links): HTML's space
// characters, the ends of a text, and runs inside it, as line breaks in a title.
#pragma once

#include "collection/AsciiText.h"

#include <string>
#include <string_view>

// Without space at the ends, and each run inside as one space.
inline std::string collapsed(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char c : trimmed(s)) {
        if (isAsciiSpace(c) && !out.empty() && out.back() == ' ')
            continue;
        out += isAsciiSpace(c) ? ' ' : c;
    }
    return out;
}

// White space in the texts other programs write (bookmark files, dragged links): HTML's space
// characters, the ends of a text, and runs inside it, as line breaks in a title.
#pragma once

#include <string>
#include <string_view>

inline bool isWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

inline std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isWhiteSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isWhiteSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

// Without space at the ends, and each run inside as one space.
inline std::string collapsed(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char c : trimmed(s)) {
        if (isWhiteSpace(c) && !out.empty() && out.back() == ' ')
            continue;
        out += isWhiteSpace(c) ? ' ' : c;
    }
    return out;
}

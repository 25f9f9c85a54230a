/*
 * Turns stored item bytes into displayable UTF-8. Valid UTF-8 passes unchanged. Any other byte
 * string is read as Windows-1252, byte by byte. A UTF-16 text in either byte order is also
 * converted, with unpaired surrogates replaced. appendUtf8 is the single encoder that both
 * conversions share.
 */
#include "DisplayText.h"

#include <cstdint>

bool isValidUtf8(std::string_view bytes) {
    std::size_t i = 0;
    const std::size_t n = bytes.size();
    while (i < n) {
        auto c = static_cast<std::uint8_t>(bytes[i]);
        // Plain ASCII bytes are one-byte sequences and need no decoding.
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t len;
        std::uint32_t cp;
        // The lead byte fixes the sequence length and its payload bits. A continuation byte
        // (10xxxxxx) or a byte from 0xF8 upward in lead position falls to the else branch and
        // fails.
        if ((c & 0xE0) == 0xC0) {
            len = 2;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4;
            cp = c & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text is invalid.
        if (i + len > n)
            return false;
        for (std::size_t k = 1; k < len; ++k) {
            auto cc = static_cast<std::uint8_t>(bytes[i + k]);
            if ((cc & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Reject overlong forms, surrogates and values beyond Unicode.
        static constexpr std::uint32_t kMinimum[5] = {0, 0, 0x80, 0x800, 0x10000};
        // For example, C0 80 decodes to 0, which is below the two-byte minimum of 0x80 and is
        // rejected. ED A0 80 decodes to 0xD800, a surrogate, and is also rejected.
        if (cp < kMinimum[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += len;
    }
    return true;
}

namespace {

// Windows-1252 code points for 0x80..0x9F; the five undefined bytes map to the C1 controls of the
// same value, as Windows itself does.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Callers pass values up to 0x10FFFF, so four bytes are the most it writes.
void appendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

} // namespace

std::string displayText(std::string_view bytes) {
    if (isValidUtf8(bytes))
        return std::string(bytes);
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char ch : bytes) {
        auto c = static_cast<std::uint8_t>(ch);
        // Bytes from 0xA0 upward, and those below 0x80, have the same code point in Windows-1252
        // as their byte value. Only 0x80 to 0x9F need the table.
        if (c >= 0x80 && c < 0xA0)
            appendUtf8(out, kCp1252High[c - 0x80]);
        else
            appendUtf8(out, c);
    }
    return out;
}

std::string utf8OfUtf16(std::string_view bytes, bool bigEndian) {
    // An odd trailing byte forms no unit and is dropped.
    const std::size_t units = bytes.size() / 2;
    std::string out;
    out.reserve(units);
    auto unit = [&](std::size_t i) {
        const auto first = static_cast<std::uint8_t>(bytes[2 * i]),
                   second = static_cast<std::uint8_t>(bytes[2 * i + 1]);
        // The byte order decides which of the two bytes is the high one.
        return bigEndian ? static_cast<std::uint32_t>(first << 8 | second)
                         : static_cast<std::uint32_t>(second << 8 | first);
    };
    for (std::size_t i = 0; i < units; ++i) {
        const std::uint32_t u = unit(i);
        // A high surrogate followed by a low one forms a single code point. For example, D83D DE00
        // gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, and the second unit is then skipped.
        if (u >= 0xD800 && u < 0xDC00 && i + 1 < units && unit(i + 1) >= 0xDC00 && unit(i + 1) < 0xE000) {
            appendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (unit(i + 1) - 0xDC00));
            ++i;
        } else {
            // An unpaired surrogate of either kind becomes U+FFFD, which keeps the output valid
            // UTF-8.
            appendUtf8(out, u >= 0xD800 && u < 0xE000 ? 0xFFFD : u);
        }
    }
    return out;
}

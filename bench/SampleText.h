// The words, hosts and numbers the sample collections are written with, from one seeded generator.
#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>

namespace sample {

// All 64 words start with a lowercase ASCII letter, which the capitalisation in appendWord relies
// on.
inline constexpr std::array<std::string_view, 64> kWords = {
    "garden",  "river",     "notes",    "archive",  "kestrel",  "weekly",   "report",  "recipes", "travel",  "linux",
    "kernel",  "summer",    "guide",    "review",   "budget",   "project",  "meeting", "library", "history", "music",
    "photo",   "museum",    "railway",  "winter",   "coffee",   "design",   "pattern", "network", "school",  "science",
    "market",  "harbour",   "mountain", "letters",  "journal",  "planning", "release", "manual",  "server",  "backup",
    "family",  "reading",   "chapter",  "forest",   "island",   "concert",  "tickets", "invoice", "weather", "station",
    "bicycle", "repair",    "tutorial", "overview", "calendar", "workshop", "lecture", "podcast", "episode", "annual",
    "printer", "insurance", "holiday",  "theatre",
};

inline constexpr std::array<std::string_view, 16> kHosts = {
    "www.example.org",     "docs.example.com",     "news.example.net",    "blog.example.org",
    "wiki.example.com",    "shop.example.net",     "forum.example.org",   "archive.example.com",
    "www.moorland.info",   "maps.example.net",     "video.example.com",   "lists.example.org",
    "support.example.com", "research.example.edu", "www.railway.example", "static.example.net",
};

// std::mt19937_64 gives the same numbers everywhere; the standard distributions would not, so
// numbers are taken modulo.
class TextMaker {
public:
    explicit TextMaker(std::uint64_t seed) : random_(seed) {}

    // Takes one 64-bit draw modulo n, so n must be nonzero. Each call uses up one number, so
    // adding or reordering calls changes all later output.
    std::uint64_t pick(std::uint64_t n) { return random_() % n; }
    // True for about one draw in oneIn: chance(50) holds once in 50.
    bool chance(std::uint64_t oneIn) { return pick(oneIn) == 0; }

    void appendWord(std::string& s, bool capital) {
        const std::string_view w = kWords[pick(kWords.size())];
        const std::size_t at = s.size();
        s += w;
        if (capital)
            s[at] = static_cast<char>(s[at] - 'a' + 'A');
    }

    // At least `digits` digits, zero-padded.
    static void appendNumber(std::string& s, std::uint64_t value, int digits) {
        const std::string n = std::to_string(value);
        // Example: value 7 with 2 digits gives "07"; 1234 with 2 digits stays "1234".
        if (static_cast<int>(n.size()) < digits)
            s.append(static_cast<std::size_t>(digits) - n.size(), '0');
        s += n;
    }

    // Capitalised words up to about `length` bytes and a year.
    std::string title(std::size_t length = 32) {
        std::string s;
        s.reserve(length + 16);
        // Whole words are added until the length is reached, so the text may overshoot by up to
        // one word: length 8 gives e.g. "Garden River" (12 bytes), then a year from 1995 to 2024.
        while (s.size() < length) {
            if (!s.empty())
                s += ' ';
            appendWord(s, true);
        }
        s += ' ';
        appendNumber(s, 1995 + pick(30), 4);
        return s;
    }

    std::string address() {
        std::string s;
        s.reserve(80);
        s += "https://";
        s += kHosts[pick(kHosts.size())];
        s += '/';
        // Words joined by '/' (one in three) or '-' until the address reaches at least 54 bytes,
        // then a six-digit number and ".html" or "?ref=bm".
        while (s.size() < 54) {
            appendWord(s, false);
            s += pick(3) == 0 ? '/' : '-';
        }
        appendNumber(s, pick(1000000), 6);
        s += pick(2) == 0 ? ".html" : "?ref=bm";
        return s;
    }

    // "Last visited: dd.mm.yyyy hh:mm", the date and time in brackets when asked.
    std::string accessInfo(bool bracketed) {
        // Gives e.g. "Last visited: 05.11.2019 08:30", or bracketed "Last visited: [05.11.2019]
        // [08:30]"; days only go to 28, years from 2015 to 2024.
        std::string s = bracketed ? "Last visited: [" : "Last visited: ";
        appendNumber(s, 1 + pick(28), 2);
        s += '.';
        appendNumber(s, 1 + pick(12), 2);
        s += '.';
        appendNumber(s, 2015 + pick(10), 4);
        s += bracketed ? "] [" : " ";
        appendNumber(s, pick(24), 2);
        s += ':';
        appendNumber(s, pick(60), 2);
        if (bracketed)
            s += ']';
        return s;
    }

    std::string note() {
        std::string s;
        s.reserve(24);
        appendWord(s, true);
        s += ' ';
        appendWord(s, false);
        s += ", p. ";
        // A page from 1 to 400, unpadded, since one digit is the minimum.
        appendNumber(s, 1 + pick(400), 1);
        return s;
    }

private:
    // The only source of randomness: two TextMakers made from the same seed yield the same
    // sequence.
    std::mt19937_64 random_;
};

} // namespace sample

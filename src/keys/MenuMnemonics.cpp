/*
 * Chooses the access letters of one menu in two passes over its shown entries. First each entry
 * found in kPreferred claims its fixed position; then each entry still without a letter takes its
 * first candidate whose upper-cased character is not yet in the shared taken set. shown then
 * writes each caption with "&" before the chosen position and every literal "&" doubled, and
 * withoutMnemonic and mnemonicOf read such texts back.
 */
#include "MenuMnemonics.h"

#include <array>
#include <cstddef>
#include <optional>
#include <set>
#include <utility>

namespace {

// The letters the common entries have everywhere, as the position of the letter in the caption.
struct Preferred {
    std::string_view caption;
    std::size_t at;
};
// Positions index bytes of the caption: "Exit" at 1 is the x, "Cut" at 2 the t, "Save As" at 5 the
// A. Captions are matched exactly, case included.
constexpr std::array kPreferred{
    Preferred{"File", 0},
    Preferred{"Edit", 0},
    Preferred{"View", 0},
    Preferred{"Insert", 0},
    Preferred{"Help", 0},
    Preferred{"Open", 0},
    Preferred{"Save", 0},
    Preferred{"Save As", 5},
    Preferred{"Quit", 0},
    Preferred{"Exit", 1},
    Preferred{"Undo", 0},
    Preferred{"Redo", 0},
    Preferred{"Cut", 2},
    Preferred{"Copy", 0},
    Preferred{"Paste", 0},
    Preferred{"Find…", 0},
    Preferred{"About Wendelmoor", 0},
};

bool isAsciiAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }
bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }
char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// The positions an entry may take its letter from, best first.
std::vector<std::size_t> candidates(std::string_view caption) {
    // Each bucket keeps its positions left to right; "Save As" gives initials 0 and 5, no other
    // capitals, then the a, v, e and s.
    std::vector<std::size_t> initials, capitals, others;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (!isAsciiAlnum(caption[i]))
            continue;
        // A word starts at the first character or after any character that is not an ASCII letter
        // or digit, so in "Re-do" the d is an initial.
        const bool wordStart = i == 0 || !isAsciiAlnum(caption[i - 1]);
        (wordStart ? initials : isUpper(caption[i]) ? capitals : others).push_back(i);
    }
    initials.insert(initials.end(), capitals.begin(), capitals.end());
    initials.insert(initials.end(), others.begin(), others.end());
    return initials;
}

std::optional<std::size_t> preferredOf(std::string_view caption) {
    for (const Preferred& p : kPreferred)
        if (p.caption == caption)
            return p.at;
    return std::nullopt;
}

// For example, "Salt & Pepper" with at 0 gives "&Salt && Pepper".
std::string shown(std::string_view caption, std::optional<std::size_t> at) {
    std::string text;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (at && i == *at)
            text += '&';
        if (caption[i] == '&')
            text += '&';
        text += caption[i];
    }
    return text;
}

} // namespace

std::vector<std::string> withMnemonics(std::span<const MenuCaption> entries) {
    std::vector<std::optional<std::size_t>> chosen(entries.size());
    std::set<char> taken;
    // Fails when the entry already has a letter or its letter is taken; a preferred position lost
    // to an earlier entry leaves the entry to the second pass.
    auto take = [&](std::size_t entry, std::size_t at) {
        if (chosen[entry] || !taken.insert(upper(entries[entry].caption[at])).second)
            return false;
        chosen[entry] = at;
        return true;
    };
    // The preferred letters before the others' first choices.
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].shown)
            if (const auto at = preferredOf(entries[i].caption))
                take(i, *at);
    // An entry whose every candidate is taken keeps no position and is shown without an "&".
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].shown && !chosen[i])
            for (std::size_t at : candidates(entries[i].caption))
                if (take(i, at))
                    break;
    std::vector<std::string> texts;
    texts.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i)
        texts.push_back(shown(entries[i].caption, chosen[i]));
    return texts;
}

// An "&" with a character after it is dropped and that character kept, so "&&" gives "&"; a lone
// "&" at the end stays.
std::string withoutMnemonic(std::string_view shown) {
    std::string caption;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (shown[i] == '&' && i + 1 < shown.size())
            ++i;
        caption += shown[i];
    }
    return caption;
}

// The first single "&" decides; a doubled one is stepped over as a pair, and an "&" as the last
// character counts as none.
char mnemonicOf(std::string_view shown) {
    for (std::size_t i = 0; i + 1 < shown.size(); ++i) {
        if (shown[i] != '&')
            continue;
        if (shown[i + 1] != '&')
            return upper(shown[i + 1]);
        ++i;
    }
    return 0;
}

// The access letters of menu entries (the underlined letter that Alt and a letter, or a letter in an
// open menu, choose an entry by). They are chosen when a menu is built, so that an entry added later
// gets a free letter without any caption being edited: the common entries keep the letters every
// desktop program gives them (&File, &Edit, E&xit, Cu&t, &Copy, &Paste), the others take the first
// free one of their word initials, then of their capitals, then of their other letters and digits.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

struct MenuCaption {
    std::string_view caption;
    bool shown = true; // a hidden entry gets no letter: a menu bar would still answer it
};

// The captions of one menu, in order, as the menu shows them: "&" before the chosen letter of each
// shown entry and every "&" of the caption itself doubled. Letters are compared without case; only
// ASCII letters and digits are chosen. An entry without a free letter is shown without one.
std::vector<std::string> withMnemonics(std::span<const MenuCaption> entries);

// The caption of a shown text: "E&xit" gives "Exit", "Salt && Pepper" gives "Salt & Pepper".
std::string withoutMnemonic(std::string_view shown);

// The access letter of a shown text, upper-cased; 0 when it has none.
char mnemonicOf(std::string_view shown);

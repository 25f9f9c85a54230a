/*
 * Tests the menu-mnemonic helpers. withMnemonics picks an access letter for each visible caption
 * and returns the shown text with '&' before that letter; withoutMnemonic and mnemonicOf read a
 * shown text back. The cases show the order of choice: a common entry's preferred letter first,
 * then word initials, then capitals, then any letter or digit. Hidden entries take no letter,
 * accented letters are never chosen, and an ampersand in a caption is doubled so it is not read as
 * a mnemonic.
 */
#include "keys/MenuMnemonics.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ::testing::ElementsAreArray;

// The entries are taken by value and passed to withMnemonics, which returns one shown text per
// entry in the same order.
std::vector<std::string> chosen(std::vector<MenuCaption> entries) { return withMnemonics(entries); }

TEST(MenuMnemonics, CommonEntriesKeepTheirLettersAndTheOthersTakeAFreeOne) {
    struct Case {
        const char* what;
        std::vector<MenuCaption> entries;
        std::vector<std::string> shown;
    } cases[] = {
        {"a menu bar",
         {{"File"}, {"Edit"}, {"View"}, {"Insert"}, {"Item"}, {"Actions"}, {"Help"}},
         {"&File", "&Edit", "&View", "&Insert", "I&tem", "&Actions", "&Help"}},
        // Copy keeps C although "Clone Items" and "Copy URL" would take it first by their initials.
        {"preferred letters win over earlier entries",
         {{"Copy URL"}, {"Clone Items"}, {"Cut"}, {"Copy"}, {"Paste"}, {"Exit"}},
         {"Copy &URL", "Clone &Items", "Cu&t", "&Copy", "&Paste", "E&xit"}},
        {"word initials, then capitals, then any letter or digit",
         {{"Add Item"}, {"Add Item Right"}, {"VitaminC"}, {"Vivid"}, {"Level 1"}, {"Level 12"}},
         {"&Add Item", "Add &Item Right", "&VitaminC", "Vivi&d", "&Level 1", "Level &12"}},
        {"hidden entries get no letter and take none",
         {{"Format", false}, {"File"}, {"Fonts"}, {"Salt & Pepper", false}},
         {"Format", "&File", "F&onts", "Salt && Pepper"}},
        {"an ampersand of the caption is doubled; accents are never chosen",
         {{"Salt & Pepper"}, {"Über"}},
         {"&Salt && Pepper", "Ü&ber"}},
        {"no free letter: the entry is shown without one", {{"A"}, {"a"}, {"Ab"}}, {"&A", "a", "A&b"}},
    };
    // The whole list is compared in order, because each entry's letter depends on what the others
    // have taken.
    for (const Case& c : cases)
        EXPECT_THAT(chosen(c.entries), ElementsAreArray(c.shown)) << c.what;
}

TEST(MenuMnemonics, TheShownTextGivesBackItsCaptionAndLetter) {
    struct Case {
        const char* shown;
        const char* caption;
        char letter;
    } cases[] = {
        {"E&xit", "Exit", 'X'},
        {"&Salt && Pepper", "Salt & Pepper", 'S'},
        {"Salt && &pepper", "Salt & pepper", 'P'},
        {"Plain", "Plain", 0},
        {"Tail&", "Tail&", 0},
    };
    // A doubled ampersand reads back as one literal '&' and a single trailing '&' stays in the
    // caption. The letter comes back in upper case, so "&pepper" gives 'P', and 0 when there is
    // none.
    for (const Case& c : cases) {
        EXPECT_EQ(withoutMnemonic(c.shown), c.caption) << c.shown;
        EXPECT_EQ(mnemonicOf(c.shown), c.letter) << c.shown;
    }
}

} // namespace

// The groups a "groups" answer offers: each with its place as the items above it make it, matched
// against the query's words as the find matches them, the recent places' groups first, and the others
// cut where an answer could hold no more.
#include "bridge/OfferedGroups.h"
#include "collection/ItemType.h"
#include "support/TestOutlines.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAreArray;

namespace {

// "name / path", with " (recent)" for a recent place's group.
std::vector<std::string> described(const std::vector<OfferedGroup>& groups) {
    std::vector<std::string> lines;
    for (const OfferedGroup& g : groups)
        lines.push_back(g.name + " / " + g.path + (g.recent ? " (recent)" : ""));
    return lines;
}

TEST(OfferedGroups, NamedGroupsWithTheirPlacesTheRecentOnesFirstCutWhereTheAnswerIsFull) {
    Outline links;
    Node* work = addItem(links, nullptr, ItemType::Group, "Work");
    Node* reading = addItem(links, work, ItemType::Group, "Reading");
    addItem(links, reading, ItemType::Url, "Kestrel article", "https://example.org/");
    Node* notes = addItem(links, work, ItemType::Note, "Notes"); // not a group, yet in the places below it
    addItem(links, notes, ItemType::Group, "Deep");
    addItem(links, nullptr, ItemType::Group, "Tools");
    Node* unnamed = addItem(links, nullptr, ItemType::Group, ""); // offered never, and adds nothing to a place
    addItem(links, unnamed, ItemType::Group, "Sub");
    addItem(links, nullptr, ItemType::Group, "Caf\xE9"); // Windows-1252
    Node* again = addItem(links, nullptr, ItemType::Group, "Work");
    addItem(links, again, ItemType::Group, "Reading");

    const std::size_t room = 1 << 20;
    const struct {
        const char* what;
        std::vector<std::string> words;
        std::vector<std::string> recent;
        std::size_t room;
        std::vector<std::string> expected;
    } cases[] = {
        {"every named group in document order",
         {},
         {},
         room,
         {"Work / ", "Reading / Work", "Deep / Work \u203A Notes", "Tools / ", "Sub / ", "Caf\u00E9 / ", "Work / ",
          "Reading / Work"}},
        {"words anywhere in the place", {"work", "read"}, {}, room, {"Reading / Work", "Reading / Work"}},
        {"words of an item above that is no group", {"notes", "deep"}, {}, room, {"Deep / Work \u203A Notes"}},
        {"words folded as the find folds them", {"cafe"}, {}, room, {"Caf\u00E9 / "}},
        {"a word across two names finds nothing", {"workreading"}, {}, room, {}},
        {"the first group at each recent place first, most recent first; a place no group has passed over",
         {},
         {"Work \u203A Reading", "Nowhere", "Tools", "Work \u203A Reading"},
         room,
         {"Reading / Work (recent)", "Tools /  (recent)", "Work / ", "Deep / Work \u203A Notes", "Sub / ",
          "Caf\u00E9 / ", "Work / ", "Reading / Work"}},
        {"a recent place whose group the words leave out",
         {"read"},
         {"Tools", "Work \u203A Reading"},
         room,
         {"Reading / Work (recent)", "Reading / Work"}},
        // "Work" takes 4 bytes, "Reading" with its path 11: past the room of 10, it is the last.
        {"the others end with the first past the room", {}, {}, 10, {"Work / ", "Reading / Work"}},
        {"a recent place found after the others ended",
         {},
         {"Caf\u00E9"},
         10,
         {"Caf\u00E9 /  (recent)", "Work / ", "Reading / Work"}},
    };
    for (const auto& c : cases)
        EXPECT_THAT(described(offeredGroups(links, c.words, c.recent, c.room)), ElementsAreArray(c.expected)) << c.what;
}

} // namespace

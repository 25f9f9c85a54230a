// Start-up's one walk over a loaded collection: each hot key text is read and registered once, however
// many items carry it and whether or not the desktop takes it, every item starts unfired, and the items
// with a time are the timer's.
#include "panels/StartCollection.h"

#include "keys/HotKeyText.h"

#include "fakes/RecordingHotKeyService.h"
#include "support/TestOutlines.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

TEST(StartCollection, RegistersEachHotKeyTextOnceAndClearsFiredFlags) {
    Outline outline;
    const struct {
        const char* name;
        const char* hotKey;
        const char* time;
    } items[] = {
        {"taken 1", "Ctrl+Alt+K", ""},   {"taken 2", "Ctrl+Alt+K", "09:00"}, {"refused 1", "Ctrl+Alt+R", ""},
        {"refused 2", "Ctrl+Alt+R", ""}, {"no key 1", "not a key", ""},      {"no key 2", "not a key", ""},
        {"plain", "", "10:30"},
    };
    Node* group = addNamed(outline, nullptr, "group");
    for (const auto& item : items) {
        Node* n = addNamed(outline, group, item.name);
        n->data.HotKey = item.hotKey;
        n->data.Time = item.time;
        n->data.Fired = 255;
    }
    RecordingHotKeyService hotKeys;
    const HotKeyValue taken = parseHotKeyText("Ctrl+Alt+K"), refused = parseHotKeyText("Ctrl+Alt+R");
    ASSERT_NE(taken, 0);
    ASSERT_NE(refused, 0);
    hotKeys.heldElsewhere.insert(refused);
    TimedActions timed(outline);

    StartWalk walk = walkStartItems(outline);
    EXPECT_THAT(walk.hotKeyTexts, ElementsAre("Ctrl+Alt+K", "Ctrl+Alt+R", "not a key"));
    std::vector<std::string> timedNames;
    for (const Node* n : walk.timed)
        timedNames.emplace_back(n->data.Name);
    EXPECT_THAT(timedNames, ElementsAre("taken 2", "plain"));
    PrepareStartCollection(std::move(walk), hotKeys, timed);

    EXPECT_THAT(hotKeys.calls, UnorderedElementsAre("register " + RecordingHotKeyService::hex(taken),
                                                    "register " + RecordingHotKeyService::hex(refused)));
    EXPECT_EQ(hotKeys.registered.count(taken), 1U);
    outline.forEach([](const Node* n) { EXPECT_EQ(n->data.Fired, 0) << n->data.Name; });
}

} // namespace

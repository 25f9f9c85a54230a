/*
 * Tests the launcher's hot-key commands against a recording hot-key service and recording dialogs.
 * It covers registering every item's key text at start-up, assigning a key with a warning when it
 * is refused, launching items when a key is pressed, and the note that names other items sharing a
 * key. The fixture builds URL items carrying hot key texts; a press is matched against them
 * through a HotKeyItems table kept on the same outline. The last test uses a service that offers
 * no global hot keys at all.
 */
#include "launch/HotKeyCommands.h"
#include "platform/UnavailableHotKeyService.h"

#include "collection/ItemType.h"
#include "fakes/RecordingHotKeyService.h"
#include "launch/LaunchFixture.h"
#include "support/TestOutlines.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The values these key texts parse to; the recorded calls print them in hex.
constexpr HotKeyValue kCtrlAltF5 = 0xC074;
constexpr HotKeyValue kAltPageUp = 0x8021;
constexpr HotKeyValue kCtrlShiftF5 = 0x6074;

ShellRequest newWindow(const std::string& url) { return {"open", "IEXPLORE.EXE", " -new " + url, {}}; }

// The launcher's outline with items carrying hot key texts; collapsed branches as a file leaves them.
struct HotKeyCommandsTest : LaunchFixture {
    RecordingHotKeyService hotKeys;

    Node* item(Node* parent, const std::string& name, const std::string& hotKey) {
        Node* n = addNamed(outline, parent, name);
        n->data.ItemType = ItemType::Url;
        n->data.URL = "https://example.org/" + name;
        n->data.HotKey = hotKey;
        return n;
    }
    // A press goes through the fixture's launcher and outline, so launched items show up in
    // shell.requests and any messages in dialogs.
    void press(HotKeyValue value) { HotKeyManager1HotKeyPressed(launcher, outline, carriers, hotKeys, value); }
    HotKeyItems carriers{outline};
};

TEST_F(HotKeyCommandsTest, StartUpRegistersEveryParsableKeyInDocumentOrderAndIsSilentAboutRefusals) {
    Node* group = item(nullptr, "group", "");
    item(group, "deep", "Ctrl+Alt+F5");      // inside a collapsed branch
    item(nullptr, "empty", "");              // never registered
    item(nullptr, "bad", "Ctrl+Foo");        // does not parse: skipped
    item(nullptr, "taken", "Ctrl+Shift+F5"); // another program holds it
    item(nullptr, "again", "Ctrl+Alt+F5");   // a repeat of the first
    item(nullptr, "lower", "alt + page up"); // parses in any case and spacing
    hotKeys.heldElsewhere.insert(kCtrlShiftF5);

    AddLinksHotKeys(hotKeys, outline);

    // Every parsed text is registered in document order, the repeat included: Ctrl+Alt+F5,
    // Ctrl+Shift+F5, Ctrl+Alt+F5, Alt+Page Up. Only two keys end up held, since the repeat adds
    // nothing and the service refuses Ctrl+Shift+F5.
    EXPECT_THAT(hotKeys.calls, ElementsAre("register 0xC074", "register 0x6074", "register 0xC074", "register 0x8021"));
    EXPECT_EQ(hotKeys.registered.size(), 2u);
    EXPECT_THAT(dialogs.messages, IsEmpty());
}

TEST_F(HotKeyCommandsTest, AssigningWarnsWithTheExactTextOnlyWhenTheKeyIsRefused) {
    hotKeys.heldElsewhere.insert(kCtrlShiftF5);
    EXPECT_FALSE(AddHotKey2(hotKeys, dialogs, kCtrlShiftF5));
    EXPECT_THAT(dialogs.messages,
                ElementsAre("warning: Ctrl+Shift+F5 is already used\rand therefore couldn't be assigned to a hotkey."));

    dialogs.messages.clear();
    EXPECT_TRUE(AddHotKey2(hotKeys, dialogs, kCtrlAltF5));
    EXPECT_TRUE(AddHotKey2(hotKeys, dialogs, kCtrlAltF5)); // the program's own key again
    EXPECT_THAT(dialogs.messages, IsEmpty());

    AddHotKey(hotKeys, kCtrlShiftF5); // the plain registration never warns
    EXPECT_THAT(dialogs.messages, IsEmpty());
    // The service records every attempt, refused ones included, in the order they were made.
    EXPECT_THAT(hotKeys.calls, ElementsAre("register 0x6074", "register 0xC074", "register 0xC074", "register 0x6074"));
}

TEST_F(HotKeyCommandsTest, APressLaunchesEveryItemShowingItsTextInDocumentOrderInMode0) {
    Node* group = item(nullptr, "group", "");
    item(group, "first", "Ctrl+Alt+F5");
    item(nullptr, "other", "Alt+Page Up");
    item(nullptr, "second", "Ctrl+Alt+F5");
    // Items are matched by their text, not by the parsed value, so "spelled" is not launched even
    // though it registers the same key.
    item(nullptr, "spelled", "ctrl+alt+f5"); // registers the same key, but the text differs

    press(kCtrlAltF5);
    EXPECT_THAT(shell.requests,
                ElementsAre(newWindow("https://example.org/first"), newWindow("https://example.org/second")));
    shell.requests.clear();
    press(kAltPageUp);
    EXPECT_THAT(shell.requests, ElementsAre(newWindow("https://example.org/other")));
    EXPECT_THAT(dialogs.messages, IsEmpty());
}

TEST_F(HotKeyCommandsTest, APressWhoseTextNoItemShowsAnyMoreDoesNothing) {
    Node* only = item(nullptr, "only", "Ctrl+Alt+F5");
    Node* changed = item(nullptr, "changed", "Alt+Page Up");
    AddLinksHotKeys(hotKeys, outline);
    // After start-up one carrier is deleted and the other's text is changed, so neither pressed
    // key matches any item any more.
    outline.deleteNode(only);
    changed->data.HotKey = "Ctrl+Shift+F5";

    press(kCtrlAltF5);
    press(kAltPageUp);
    EXPECT_THAT(shell.requests, IsEmpty());
    EXPECT_THAT(dialogs.messages, IsEmpty());
    EXPECT_EQ(hotKeys.registered.count(kCtrlAltF5), 1u); // keys stay registered until the program ends
}

} // namespace

// The dialog names the other items with the key, the item itself left out, in document order.
TEST_F(HotKeyCommandsTest, TheNoteOfASharedKeyNamesTheOtherItemsInDocumentOrder) {
    // The note lists at most three names and then a count of the rest: a, b and c are shown and d
    // becomes "and 1 more". With nullptr as the item being edited, nothing is left out.
    Node* group = item(nullptr, "group", "");
    Node* self = item(group, "self", "Ctrl+Alt+F5");
    item(nullptr, "other", "Ctrl+Alt+F5");
    for (const char* name : {"a", "b", "c", "d"})
        item(nullptr, name, "Ctrl+Shift+F5");
    item(nullptr, "deep", "Ctrl+Alt+F5");
    struct Case {
        const char* key;
        const Node* editing;
        std::string note;
    } cases[] = {
        {"Ctrl+Alt+F5", self, "Also the hot key of other, deep"},
        {"Ctrl+Alt+F5", nullptr, "Also the hot key of self, other, deep"},
        {"Ctrl+Shift+F5", self, "Also the hot key of a, b, c and 1 more"},
        {"Ctrl+Alt+F6", self, ""},
        {"", group, ""}, // no key: the items without one share nothing
    };
    for (const Case& c : cases)
        EXPECT_EQ(sharedHotKeyNote(carriers, c.key, c.editing), c.note) << c.key;
}

TEST(HotKeysUnavailable, TheUserIsToldOnceThatTheDesktopHasNoGlobalHotKeys) {
    UnavailableHotKeyService hotKeys;
    RecordingDialogs dialogs;
    // Two refused assignments and a start-up registration together produce exactly one message.
    EXPECT_FALSE(AddHotKey2(hotKeys, dialogs, kCtrlShiftF5));
    EXPECT_FALSE(AddHotKey2(hotKeys, dialogs, kCtrlAltF5));
    AddLinksHotKeys(hotKeys, Outline());
    EXPECT_THAT(dialogs.messages, ElementsAre(std::string("warning: ") + kNoGlobalHotKeys));
}

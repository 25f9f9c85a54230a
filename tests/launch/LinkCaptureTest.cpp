// Capturing the open browser tabs into the outline, and emptying the web caches.
#include "launch/LinkCapture.h"

#include "fakes/RecordingBrowserWindows.h"
#include "fakes/RecordingDialogs.h"
#include "fakes/RecordingUrlCache.h"
#include "support/TestOutlines.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

struct CaptureTest : ::testing::Test {
    Outline links{true};
    RecordingBrowserWindows windows;
    RecordingDialogs dialogs;
    Node *a = nullptr, *a1 = nullptr, *b = nullptr;

    // Every test starts with A holding A1, and B, both A and B at the top level.
    void SetUp() override {
        a = addNamed(links, nullptr, "A");
        a1 = addNamed(links, a, "A1");
        b = addNamed(links, nullptr, "B");
    }
};

TEST_F(CaptureTest, EachOpenTabBecomesAnItemOfItsAddressesTypeUnderTheFocusedItemInTheBrowsersOrder) {
    windows.open.tabs = {
        {"https://one.example/", "One"}, {"file:///srv/docs/", "docs"}, {"https://one.example/", "One"}};
    links.setFocused(a);
    links.setSelected(b, true);
    // The tabs are appended after A's existing child in the order the fake lists them, and the
    // repeated address is kept twice.
    AddActiveLinks(links, windows, dialogs);
    EXPECT_THAT(shape(links), ElementsAre("A", "  A1", "  One", "  docs", "  One", "B"))
        << "after the children it had, the same address twice";
    const std::pair<const char*, const char*> captured[] = {
        {"https://one.example/", "One"}, {"file:///srv/docs/", "docs"}, {"https://one.example/", "One"}};
    // A's children 1 to 3 are the captured tabs; only ItemType, URL and Name may differ from a
    // default LinkItem.
    for (int i = 0; i < 3; ++i) {
        LinkItem expected;
        expected.ItemType = 1;
        expected.URL = captured[i].first;
        expected.Name = captured[i].second;
        EXPECT_EQ(a->child(i + 1)->data, expected) << "every other field empty";
    }
    EXPECT_EQ(links.focused(), a) << "focus and selection stay";
    EXPECT_THAT(links.selectedNodes(), ElementsAre(b));
    EXPECT_THAT(dialogs.messages, IsEmpty());
    // The window list is read once per capture.
    EXPECT_EQ(windows.asked, 1);
}

TEST_F(CaptureTest, WithNothingFocusedTheTabsBecomeTheLastTopLevelItems) {
    windows.open.tabs = {{"https://one.example/", "One"}, {"https://two.example/", "Two"}};
    // With nothing focused, the items go to the end of the top level.
    AddActiveLinks(links, windows, dialogs);
    EXPECT_THAT(shape(links), ElementsAre("A", "  A1", "B", "One", "Two"));
}

TEST_F(CaptureTest, NoOpenTabAddsNothingAndShowsNothing) {
    links.setFocused(a1);
    AddActiveLinks(links, windows, dialogs);
    EXPECT_THAT(shape(links), ElementsAre("A", "  A1", "B"));
    EXPECT_THAT(dialogs.messages, IsEmpty());
}

TEST_F(CaptureTest, AnUnreadableWindowListShowsItsErrorAfterTheTabsFoundBeforeIt) {
    windows.open.tabs = {{"https://one.example/", "One"}};
    windows.open.error = "The browser session file \"x\" cannot be read: it is encrypted.";
    links.setFocused(b);
    // The tab read before the error is still added under the focused B, and the error text is
    // shown unchanged with the error prefix.
    AddActiveLinks(links, windows, dialogs);
    EXPECT_THAT(shape(links), ElementsAre("A", "  A1", "B", "  One"));
    EXPECT_THAT(dialogs.messages,
                ElementsAre("error: The browser session file \"x\" cannot be read: it is encrypted."));
}

TEST(DeleteIECache, DeletesEveryEntryPassesOverThoseThatStayAndSaysNothing) {
    RecordingUrlCache cache;
    cache.stored = {"/c/1", "/c/locked", "/c/2"};
    cache.locked = {"/c/locked"};
    // Every entry is attempted, locked or not, and the locked one stays stored. No dialog is
    // involved, since none is passed.
    DeleteIECache(cache);
    EXPECT_THAT(cache.deletions, ElementsAre("/c/1", "/c/locked", "/c/2"));
    EXPECT_THAT(cache.stored, ElementsAre("/c/locked"));

    RecordingUrlCache empty;
    // An empty cache leads to no deletion attempt.
    DeleteIECache(empty);
    EXPECT_THAT(empty.deletions, IsEmpty());
}

} // namespace

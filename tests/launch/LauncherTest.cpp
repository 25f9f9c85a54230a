/*
 * Drives Launcher through three entry points: BrowseNodeURL on one node, BrowseURL on the
 * outline's selection, and OpenURL on every selected node. It records what each launch asks of the
 * shell, the dialogs and the clipboard. Two tables give the expected Effect for each item type in
 * each of modes 0 to 2, and say whether the launch overwrites the item's AccessInfo with the
 * stamp. The loops refill the item and clear the fakes before every case, so nothing from an
 * earlier case is compared. Further tests cover empty required fields, missing focus or selection,
 * the order of launches and messages, the stamp's format, formatted notes and email addresses.
 */
#include "launch/Launcher.h"

#include "collection/ItemType.h"
#include "fakes/RecordingClipboard.h"
#include "fakes/RecordingDialogs.h"
#include "fakes/RecordingShell.h"
#include "launch/LaunchFixture.h"
#include "notes/StoredNote.h"
#include "support/TestOutlines.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The tests expect exactly this string after any launch that stamps, so it is the stamp the
// fixture's clock produces by default.
constexpr const char* kStamp = "Last visited: [08.12.2026] [01:13]";
// Written into the item before every launch, so an AccessInfo still equal to it afterwards means
// the launch did not stamp.
constexpr const char* kOldStamp = "Last visited: [01.01.2020] [10:00]";

// What one launch did.
struct Effect {
    std::vector<ShellRequest> requests;
    std::vector<std::string> messages;
    // Holds nullopt when nothing was copied, and is compared as such against the fake clipboard's
    // content.
    std::optional<std::string> clipboard;
};

// Builds an "open" request; parameters and directory default to empty, matching a launch that
// passes neither.
ShellRequest open(std::string file, std::string parameters = {}, std::string directory = {}) {
    return {"open", std::move(file), std::move(parameters), std::move(directory)};
}

// Every field a launch may read, filled.
void fill(LinkItem& d, std::int32_t type) {
    d.ItemType = type;
    d.Name = "two words";
    d.URL = "https://example.org/a";
    d.Params = "-x 1";
    d.Dir = "/srv/work";
    d.Text = "the text";
    d.AccessInfo = kOldStamp;
}

const ShellRequest kOpenWithDir = open("https://example.org/a", "-x 1", "/srv/work");
const ShellRequest kOpenWithParams = open("https://example.org/a", "-x 1");
// A new browser window gets the URL after the -new switch in its parameters; Params and Dir are
// dropped.
const ShellRequest kNewWindow = open("IEXPLORE.EXE", " -new https://example.org/a");
const ShellRequest kAsItIs = open("https://example.org/a");
// A folder goes to the file manager with the URL appended to its switches and Dir as the working
// directory.
const ShellRequest kFileManager = open("explorer.exe", "/n, /e,https://example.org/a", "/srv/work");
// The search puts Name, spaces included, after the query prefix, in a new window or as it is.
const ShellRequest kSearchNewWindow = open("IEXPLORE.EXE", " -new www.google.com/search?q=two words");
const ShellRequest kSearchAsItIs = open("www.google.com/search?q=two words");
// An email prefixes mailto: to the URL and passes Params, without Dir.
const ShellRequest kMail = open("mailto:https://example.org/a", "-x 1");
// This is the only request with the print verb; its directory field stays empty.
const ShellRequest kPrint{"print", "https://example.org/a", "-x 1", ""};

// What each type does in modes 0, 1 and 2, and whether the launch stamps the item.
struct TypeRow {
    std::int32_t type;
    Effect byMode[3];
    bool stamped;
};

// A row using this Effect asserts that the type is ignored in that mode: no request, no message,
// no clipboard text.
const Effect kNothing{};
Effect requests(ShellRequest r) { return {{std::move(r)}, {}, {}}; }

// These rows are for BrowseNodeURL. Note rows copy Text to the clipboard and Warning rows show it,
// both in every mode; the row for 13 expects nothing in any mode; only GoogleSearch is stamped.
const TypeRow kBrowseNodeURLTable[] = {
    {ItemType::None, {requests(kOpenWithDir), requests(kOpenWithDir), requests(kOpenWithDir)}, false},
    {ItemType::Group, {kNothing, kNothing, kNothing}, false},
    {ItemType::Url, {requests(kNewWindow), kNothing, requests(kAsItIs)}, false},
    {ItemType::Folder, {requests(kFileManager), kNothing, requests(kFileManager)}, false},
    {ItemType::File, {requests(kOpenWithDir), requests(kOpenWithDir), requests(kOpenWithDir)}, false},
    {ItemType::Application, {requests(kOpenWithDir), requests(kOpenWithDir), requests(kOpenWithDir)}, false},
    {ItemType::GoogleSearch, {requests(kSearchNewWindow), kNothing, requests(kSearchAsItIs)}, true},
    {ItemType::SavedPage, {requests(kNewWindow), kNothing, requests(kAsItIs)}, false},
    {ItemType::Email, {requests(kMail), kNothing, requests(kMail)}, false},
    {ItemType::Note, {{{}, {}, "the text"}, {{}, {}, "the text"}, {{}, {}, "the text"}}, false},
    {ItemType::Warning,
     {{{}, {"message: the text"}, {}}, {{}, {"message: the text"}, {}}, {{}, {"message: the text"}, {}}},
     false},
    {ItemType::PrintJob, {requests(kPrint), requests(kPrint), requests(kPrint)}, false},
    {ItemType::AutoFill, {kNothing, kNothing, kNothing}, false},
    {ItemType::CopyText, {kNothing, kNothing, kNothing}, false},
    {13, {kNothing, kNothing, kNothing}, false},
};

// These rows are for BrowseURL. Every row is stamped, even types that do nothing, and several
// types that BrowseNodeURL handles in mode 2 do nothing here.
const TypeRow kBrowseURLTable[] = {
    {ItemType::None, {requests(kOpenWithDir), requests(kOpenWithDir), requests(kOpenWithDir)}, true},
    {ItemType::Group, {kNothing, kNothing, kNothing}, true},
    {ItemType::Url, {requests(kOpenWithParams), kNothing, kNothing}, true},
    {ItemType::Folder, {requests(kOpenWithParams), kNothing, kNothing}, true},
    {ItemType::File, {requests(kOpenWithParams), kNothing, kNothing}, true},
    {ItemType::Application, {requests(kOpenWithDir), requests(kOpenWithDir), requests(kOpenWithDir)}, true},
    {ItemType::GoogleSearch, {requests(kSearchNewWindow), kNothing, kNothing}, true},
    {ItemType::SavedPage, {requests(kOpenWithParams), kNothing, kNothing}, true},
    {ItemType::Email, {kNothing, kNothing, kNothing}, true},
    {ItemType::Note, {kNothing, kNothing, kNothing}, true},
    {ItemType::Warning, {kNothing, kNothing, kNothing}, true},
    {ItemType::PrintJob, {requests(kPrint), requests(kPrint), kNothing}, true},
    {ItemType::AutoFill, {kNothing, kNothing, kNothing}, true},
    {ItemType::CopyText, {kNothing, kNothing, kNothing}, true},
    {13, {kNothing, kNothing, kNothing}, true},
};

struct LauncherTest : LaunchFixture {
    // Snapshots the three fakes in Effect's field order, so a whole case can be compared against
    // one table entry.
    Effect effect() const { return {shell.requests, dialogs.messages, clipboard.content}; }
    // The fakes accumulate across calls, so each case clears them before launching.
    void reset() {
        shell.requests.clear();
        dialogs.messages.clear();
        clipboard.content.reset();
    }
    // Each channel is checked separately so a failure names the one that differed; where
    // identifies the type and mode.
    void expectEffect(const Effect& expected, const std::string& where) {
        EXPECT_EQ(shell.requests, expected.requests) << where;
        EXPECT_EQ(dialogs.messages, expected.messages) << where;
        EXPECT_EQ(clipboard.content, expected.clipboard) << where;
    }
};

TEST_F(LauncherTest, BrowseNodeURLActsByTypeAndModeAndStampsOnlyGoogleSearch) {
    // One node serves every row; fill resets all its fields, AccessInfo included, so a stamp from
    // one case cannot carry into the next.
    Node* item = outline.addChild(nullptr);
    for (const TypeRow& row : kBrowseNodeURLTable)
        for (int mode = 0; mode < 3; ++mode) {
            const std::string where = "type " + std::to_string(row.type) + " mode " + std::to_string(mode);
            fill(item->data, row.type);
            reset();
            launcher.BrowseNodeURL(outline, item, mode);
            expectEffect(row.byMode[mode], where);
            EXPECT_EQ(item->data.AccessInfo, row.stamped ? kStamp : kOldStamp) << where;
        }
}

TEST_F(LauncherTest, BrowseURLActsOnTheFirstSelectedItemByTypeAndModeAndStampsEveryItemItReaches) {
    // The focused node differs from the selected one, so the launch shown acts on the selected
    // item, not on the focused one.
    Node* focused = outline.addChild(nullptr);
    Node* item = outline.addChild(nullptr);
    outline.setFocused(focused);
    outline.setSelected(item, true);
    for (const TypeRow& row : kBrowseURLTable)
        for (int mode = 0; mode < 3; ++mode) {
            const std::string where = "type " + std::to_string(row.type) + " mode " + std::to_string(mode);
            fill(item->data, row.type);
            reset();
            launcher.BrowseURL(outline, mode);
            expectEffect(row.byMode[mode], where);
            EXPECT_EQ(item->data.AccessInfo, row.stamped ? kStamp : kOldStamp) << where;
        }
}

TEST_F(LauncherTest, AnEmptyRequiredFieldSaysSorryInEveryModeExceptForNotesAndWarnings) {
    Node* item = outline.addChild(nullptr);
    // field is the one a launch of that type reads, and sorry says whether emptying it brings the
    // message.
    struct Case {
        std::int32_t type;
        ItemText LinkItem::*field;
        bool sorry;
    } cases[] = {
        {ItemType::None, &LinkItem::URL, true},        {ItemType::Url, &LinkItem::URL, true},
        {ItemType::Folder, &LinkItem::URL, true},      {ItemType::File, &LinkItem::URL, true},
        {ItemType::Application, &LinkItem::URL, true}, {ItemType::GoogleSearch, &LinkItem::Name, true},
        {ItemType::SavedPage, &LinkItem::URL, true},   {ItemType::Email, &LinkItem::URL, true},
        {ItemType::PrintJob, &LinkItem::URL, true},    {ItemType::Note, &LinkItem::Text, false},
        {ItemType::Warning, &LinkItem::Text, false},
    };
    for (const Case& c : cases)
        for (int mode = 0; mode < 3; ++mode) {
            const std::string where = "type " + std::to_string(c.type) + " mode " + std::to_string(mode);
            fill(item->data, c.type);
            // The pointer to member empties only the field the type needs, leaving every other
            // field filled.
            item->data.*c.field = "";
            reset();
            launcher.BrowseNodeURL(outline, item, mode);
            // A note or warning with empty Text has no effect at all: no clipboard text and no
            // message.
            expectEffect(
                {{},
                 c.sorry ? std::vector<std::string>{"message: Sorry! URL is empty."} : std::vector<std::string>{},
                 {}},
                where);
            // GoogleSearch, which the table stamps, keeps the old stamp when it says sorry
            // instead.
            EXPECT_EQ(item->data.AccessInfo, kOldStamp) << where << ": a search that says sorry gets no stamp";
        }
}

TEST_F(LauncherTest, BrowseURLSaysSorryForAnEmptyAddressAndStillStamps) {
    Node* item = outline.addChild(nullptr);
    outline.setFocused(item);
    outline.setSelected(item, true);
    // Unlike BrowseNodeURL, BrowseURL stamps the item even when it then says sorry for the empty
    // URL.
    for (std::int32_t type : {ItemType::None, ItemType::Url, ItemType::Folder, ItemType::File, ItemType::Application,
                              ItemType::SavedPage, ItemType::PrintJob})
        for (int mode = 0; mode < 3; ++mode) {
            const std::string where = "type " + std::to_string(type) + " mode " + std::to_string(mode);
            fill(item->data, type);
            item->data.URL = "";
            reset();
            launcher.BrowseURL(outline, mode);
            expectEffect({{}, {"message: Sorry! URL is empty."}, {}}, where);
            EXPECT_EQ(item->data.AccessInfo, kStamp) << where;
        }
    // A search with an empty phrase still searches: the search needs no field.
    fill(item->data, ItemType::GoogleSearch);
    item->data.Name = "";
    reset();
    launcher.BrowseURL(outline, LaunchMode::NewBrowserWindow);
    expectEffect(requests(open("IEXPLORE.EXE", " -new www.google.com/search?q=")), "empty search");
}

TEST_F(LauncherTest, BrowseURLNeedsAFocusedItemAndDoesNothingWhenNoneIsSelected) {
    // Selected but not focused: BrowseURL shows the no-selection message and launches or stamps
    // nothing.
    Node* item = addNamed(outline, nullptr, "A");
    fill(item->data, ItemType::Url);
    outline.setSelected(item, true);
    launcher.BrowseURL(outline, LaunchMode::NewBrowserWindow);
    EXPECT_THAT(dialogs.messages, ElementsAre("message: There was no node selected."));
    EXPECT_THAT(shell.requests, IsEmpty());
    EXPECT_EQ(item->data.AccessInfo, kOldStamp);

    reset();
    // Focused with nothing selected: no message, no request and no stamp.
    outline.setSelected(item, false);
    outline.setFocused(item);
    launcher.BrowseURL(outline, LaunchMode::NewBrowserWindow);
    expectEffect(kNothing, "focused, none selected");
    EXPECT_EQ(item->data.AccessInfo, kOldStamp);
}

TEST_F(LauncherTest, OpenURLLaunchesEverySelectedItemInDocumentOrderSayingSorryInBetween) {
    Node* a = addNamed(outline, nullptr, "a");
    // b is a child of a, so document order is a, b, c.
    Node* b = addNamed(outline, a, "b");
    Node* c = addNamed(outline, nullptr, "c");
    addNamed(outline, nullptr, "not selected");
    for (Node* n : {a, b, c}) {
        const std::string name = n->data.Name;
        fill(n->data, ItemType::Application);
        n->data.URL = "/bin/" + name;
    }
    b->data.URL = "";
    // Selecting in reverse shows that launches follow document order, not the order of selection.
    for (Node* n : {c, b, a})
        outline.setSelected(n, true);
    // One log for the shell and the dialogs, so the order between them shows.
    std::vector<std::string> log;
    struct : Shell {
        std::vector<std::string>* log;
        bool execute(const ShellRequest& r) override {
            log->push_back("start " + r.file);
            return true;
        }
    } orderedShell;
    orderedShell.log = &log;
    struct : RecordingDialogs {
        std::vector<std::string>* log;
        void showMessage(const std::string& text) override { log->push_back("message " + text); }
    } orderedDialogs;
    orderedDialogs.log = &log;
    // The launcher takes its collaborators in one braced list; the fixture's clipboard and clock
    // are reused.
    Launcher ordered({orderedShell, clipboard, orderedDialogs, clock});

    ordered.OpenURL(outline, LaunchMode::NewBrowserWindow);
    // b's empty URL yields its message between the other two launches, so a sorry does not stop
    // the rest.
    EXPECT_THAT(log, ElementsAre("start /bin/a", "message Sorry! URL is empty.", "start /bin/c"));
}

// Unlike BrowseURL, which stays silent when an item is only focused, OpenURL says no node was
// selected.
TEST_F(LauncherTest, OpenURLWithAFocusedButUnselectedItemSaysSoAndLaunchesNothing) {
    Node* item = outline.addChild(nullptr);
    fill(item->data, ItemType::Url);
    outline.setFocused(item);
    launcher.OpenURL(outline, LaunchMode::NewBrowserWindow);
    expectEffect({{}, {"message: There was no node selected."}, {}}, "focused only");
}

TEST_F(LauncherTest, AStampIsAnnouncedAndUsesTheTwoDigitHour) {
    // Collects change notifications so the test can check the stamped item is announced exactly
    // once.
    struct Recorder : OutlineListener {
        std::vector<Node*> changed;
        void recordChanged(Node* n) override { changed.push_back(n); }
    } recorder;
    outline.addListener(&recorder);
    Node* item = outline.addChild(nullptr);
    fill(item->data, ItemType::GoogleSearch);
    // A single-digit hour with seconds: the stamp pads the hour to two digits and drops the
    // seconds.
    clock.time = "9:05:07";
    launcher.BrowseNodeURL(outline, item, LaunchMode::Embedded);
    EXPECT_EQ(item->data.AccessInfo, "Last visited: [08.12.2026] [09:05]");
    EXPECT_THAT(recorder.changed, ElementsAre(item));
    // GetAccessInfo builds the same string from the clock alone, matching what the launch wrote.
    EXPECT_EQ(GetAccessInfo(clock), "Last visited: [08.12.2026] [09:05]");
    outline.removeListener(&recorder);
}

TEST_F(LauncherTest, AWarningInTheOldCodePageIsShownAsItsCharacters) {
    Node* item = outline.addChild(nullptr);
    item->data.ItemType = ItemType::Warning;
    // These bytes are in the old code page; the message shows them converted to the characters the
    // expected string spells out.
    item->data.Text = "Gr\xFC\xDF"
                      "e";
    launcher.BrowseNodeURL(outline, item, LaunchMode::ShellDefault);
    EXPECT_THAT(dialogs.messages, ElementsAre("message: Grüße"));
}

// A formatted note reaches the clipboard as its plain text and its HTML, and a formatted warning is
// shown formatted with its plain text where it can only be plain.
TEST_F(LauncherTest, AFormattedNoteGivesItsPlainTextAndItsHtml) {
    // Each pass adds a fresh item, so the note and the warning launch from distinct nodes with the
    // same stored text.
    const std::string html = "<p>Mind <b>the</b> step</p><p>twice</p>";
    for (const std::int32_t type : {ItemType::Note, ItemType::Warning}) {
        Node* item = outline.addChild(nullptr);
        item->data.ItemType = type;
        item->data.Text = std::string(Notes::kFormattedMark) + html;
        launcher.BrowseNodeURL(outline, item, LaunchMode::ShellDefault);
    }
    // Only the note reaches the clipboard, plain text first and then the HTML. Only the warning
    // shows a message, as plain text with its paragraphs as lines.
    EXPECT_THAT(clipboard.calls, ElementsAre("setText Mind the step\ntwice", "setHtml " + html));
    EXPECT_THAT(dialogs.messages, ElementsAre("message: Mind the step\ntwice"));
}

} // namespace

// A captured "mailto:" link keeps its scheme in the URL; the mail program gets it once.
TEST_F(LauncherTest, AnEmailItemsAddressGetsMailtoOnlyWhenItHasNone) {
    // The item is not filled, so Params and Dir are empty and the expected request holds only the
    // file.
    Node* item = outline.addChild(nullptr);
    // The prefix check ignores case: an upper-case MAILTO: address is kept as it stands, query
    // included.
    for (const auto& [url, address] :
         {std::pair{"ann@example.org", "mailto:ann@example.org"},
          std::pair{"mailto:ann@example.org", "mailto:ann@example.org"},
          std::pair{"MAILTO:ann@example.org?subject=Hi", "MAILTO:ann@example.org?subject=Hi"}}) {
        item->data.ItemType = ItemType::Email;
        item->data.URL = url;
        reset();
        launcher.BrowseNodeURL(outline, item, LaunchMode::ShellDefault);
        EXPECT_EQ(shell.requests, std::vector<ShellRequest>{open(address)}) << url;
    }
}

// The requests of the browser extension and other tools, carried out against an outline: each
// request's answer, the ids that never reach an item that is gone, the undo step of "add", the wait
// while the window is busy, and every bad message refused with nothing changed.
#include "bridge/RequestDesk.h"
#include "collection/ItemType.h"
#include "collection/NodeStream.h"
#include "fakes/RecordingClipboard.h"
#include "fakes/RecordingDialogs.h"
#include "fakes/RecordingPreferences.h"
#include "fakes/RecordingShell.h"
#include "fakes/StoppedClock.h"
#include "support/TestOutlines.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using nlohmann::json;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Wires a desk to the outline, finder, launcher, undo history and preferences. It records each
// item the desk asks the window to show, and lets a test make the window busy.
struct RequestDeskTest : ::testing::Test {
    Outline links;
    // Members are built in declaration order, so links must come before everything constructed
    // from it.
    UndoHistory undo{links};
    Finder finder{links};
    RecordingShell shell;
    RecordingDialogs dialogs;
    RecordingClipboard clipboard;
    StoppedClock clock;
    // The launcher reaches the recording shell, clipboard and dialogs. Only the shell's requests
    // are checked below.
    Launcher launcher{{shell, clipboard, dialogs, clock}};
    RecordingPreferences preferences;
    std::vector<std::string> shown;
    bool busy = false;
    // The first callback records the name of each item to show. The second is read each time a
    // change needs the window.
    RequestDesk desk{links,       finder,
                     launcher,    undo,
                     preferences, {[this](Node* item) { shown.push_back(item->data.Name); }, [this] { return busy; }}};

    // Built after the desk, in order: Work › Reading › Kestrel article, Tools › Kestrel tracker,
    // an unnamed group and a note. That makes 7 items, which the busy test counts.
    Node* work = addItem(links, nullptr, ItemType::Group, "Work");
    Node* reading = addItem(links, work, ItemType::Group, "Reading");
    Node* article = addItem(links, reading, ItemType::Url, "Kestrel article", "https://Example.org/article/");
    Node* tools = addItem(links, nullptr, ItemType::Group, "Tools");
    Node* kestrel = addItem(links, tools, ItemType::Url, "Kestrel tracker", "https://kestrel.example/");
    // A group with no name, which "groups" never lists.
    Node* unnamed = addItem(links, nullptr, ItemType::Group, "");
    Node* note = addItem(links, nullptr, ItemType::Note, "Shopping");

    // An answer is always expected here. If none comes, the failure is recorded and a null JSON
    // value is returned so the test can go on.
    json ask(const json& request) {
        const std::optional<std::string> answer = desk.answer(request.dump());
        EXPECT_TRUE(answer) << request;
        return answer ? json::parse(*answer) : json();
    }
    // The answer's list with each id swapped for the name of the item it stands for.
    json named(json list) {
        // Swaps each id for its item's name, so expected lists do not depend on id values. An id
        // that reaches no item becomes "?".
        for (json& entry : list) {
            const Node* item = desk.ids().itemOf(entry.at("id").get<ItemId>());
            entry["id"] = item ? std::string(item->data.Name) : std::string("?");
        }
        return list;
    }
    ItemId idOf(const Node* item) { return desk.ids().idOf(item); }
};

// Each case names the list under which the answer holds its entries.
TEST_F(RequestDeskTest, LookupFindAndGroupsAnswerWithTheItemsIdsNamesAndPlaces) {
    const struct {
        json request;
        const char* list;
        json expected;
    } cases[] = {
        // Compared as the import compares: scheme and host in any case, without a trailing slash.
        {{{"request", "lookup"}, {"url", "HTTPS://EXAMPLE.ORG/article"}},
         "found",
         json::parse(R"([{"id":"Kestrel article","name":"Kestrel article","path":"Work › Reading"}])")},
        {{{"request", "lookup"}, {"url", "https://example.org/Article"}}, "found", json::array()},
        {{{"request", "find"}, {"query", "kestrel"}},
         "items",
         json::parse(R"([{"id":"Kestrel article","name":"Kestrel article","url":"https://Example.org/article/",
                          "path":"Work › Reading"},
                         {"id":"Kestrel tracker","name":"Kestrel tracker","url":"https://kestrel.example/",
                          "path":"Tools"}])")},
        {{{"request", "find"}, {"query", "kestrel"}, {"limit", 1}},
         "items",
         json::parse(R"([{"id":"Kestrel article","name":"Kestrel article","url":"https://Example.org/article/",
                          "path":"Work › Reading"}])")},
        {{{"request", "find"}, {"query", ""}}, "items", json::array()},
        // Named groups only, in document order.
        {{{"request", "groups"}},
         "groups",
         json::parse(R"([{"id":"Work","name":"Work","path":""},{"id":"Reading","name":"Reading","path":"Work"},
                         {"id":"Tools","name":"Tools","path":""}])")},
        // The query's words in a group's place, compared as the find compares.
        {{{"request", "groups"}, {"query", "WORK réad"}},
         "groups",
         json::parse(R"([{"id":"Reading","name":"Reading","path":"Work"}])")},
    };
    for (const auto& c : cases) {
        const json answer = ask(c.request);
        EXPECT_EQ(answer.at("ok"), true) << c.request;
        EXPECT_EQ(named(answer.at(c.list)), c.expected) << c.request;
        // Lists that fit in one answer carry no "more" flag.
        EXPECT_FALSE(answer.contains("more")) << c.request;
    }
}

// Both desks must give the same items for each URL. One uses the fixture's finder and the other a
// second Finder; the failure messages tell them apart.
TEST_F(RequestDeskTest, LookupFindsTheSameItemsThroughTheFindIndexAsThroughEveryRecord) {
    addItem(links, tools, ItemType::Url, "Host in capitals", "HTTPS://EXAMPLE.ORG/article");
    addItem(links, tools, ItemType::Url, "Two slashes", "https://example.org/article//");
    addItem(links, tools, ItemType::Url, "Path in capitals", "https://example.org/ARTICLE");
    // A Folder that has a URL is found too, but only by its exact bytes.
    addItem(links, tools, ItemType::Folder, "Cafe UTF-8", "https://example.org/caf\xC3\xA9");
    addItem(links, tools, ItemType::Url, "Cafe Windows-1252", "https://example.org/caf\xE9");
    Node* edited = addItem(links, tools, ItemType::Url, "Edited", "https://elsewhere.example/");
    Finder reading(links, DateOrder::DayMonthYear, false);
    RequestDesk walking(links, reading, launcher, undo, preferences, {[](Node*) {}, [] { return false; }});
    const struct {
        const char* url;
        std::vector<std::string> expected;
    } cases[] = {
        {"https://example.org/article", {"Kestrel article", "Host in capitals"}},
        {"https://EXAMPLE.org/article/", {"Kestrel article", "Host in capitals"}},
        {"https://example.org/article/", {"Kestrel article", "Host in capitals"}},
        {"https://example.org/article//", {"Two slashes"}},
        {"https://example.org/Article", {}},
        {"https://example.org/caf\xC3\xA9", {"Cafe UTF-8"}},
        {"https://example.org/cafe", {}}, // both cafes fold to it, neither is it
        {"https://elsewhere.example", {"Edited"}},
    };
    auto names = [](const std::string& answer) {
        const json parsed = json::parse(answer);
        std::vector<std::string> found;
        for (const json& entry : parsed.at("found"))
            found.push_back(entry.at("name"));
        return found;
    };
    // Round two repeats every lookup after the record below is changed through setRecord. Both
    // desks must find it by its new URL, which differs from the query only in the case of scheme
    // and host.
    for (int round = 0; round < 2; ++round) {
        for (const auto& c : cases) {
            const std::string request = json{{"request", "lookup"}, {"url", c.url}}.dump();
            EXPECT_EQ(names(*desk.answer(request)), c.expected) << c.url << " through the index";
            EXPECT_EQ(names(*walking.answer(request)), c.expected) << c.url << " through every record";
        }
        // Changed after the index was built: found as it is now.
        LinkItem record = edited->data;
        record.URL = "HTTPS://Elsewhere.Example";
        links.setRecord(edited, record);
    }
}

// Three adds: one with a padded URL and a title, one with no title, and one into a chosen group.
TEST_F(RequestDeskTest, AddPutsALinkIntoTheInboxOrTheGroupChosenAsOneUndoStepEach) {
    const json first =
        ask({{"request", "add"}, {"url", " https://news.example/today "}, {"title", "Today\n\tin news "}});
    EXPECT_EQ(first.at("ok"), true);
    EXPECT_EQ(first.at("path"), "Inbox");
    const json second = ask({{"request", "add"}, {"url", "www.example.org"}});
    const json chosen = ask({{"request", "add"}, {"url", "https://kestrel.example/b"}, {"group", idOf(reading)}});
    EXPECT_EQ(chosen.at("path"), "Work › Reading");
    // The URL is trimmed and the title's line break and tab become single spaces. An add without a
    // title is named by its URL, and the Inbox is made at the end of the top level.
    EXPECT_THAT(shape(links),
                ElementsAre("Work", "  Reading", "    Kestrel article", "    https://kestrel.example/b", "Tools",
                            "  Kestrel tracker", "", "Shopping", "Inbox", "  Today in news", "  www.example.org"));
    Node* today = desk.ids().itemOf(first.at("id").get<ItemId>());
    ASSERT_TRUE(today);
    EXPECT_EQ(std::string(today->data.URL), "https://news.example/today");
    EXPECT_EQ(today->data.ItemType, ItemType::Url);
    EXPECT_EQ(desk.ids().itemOf(second.at("id").get<ItemId>())->data.ItemType, ItemType::Url);
    // The top-level items are Work, Tools, the unnamed group, Shopping and the Inbox, so index 4
    // is the Inbox.
    EXPECT_EQ(links.root()->child(4)->data.ItemType, ItemType::Group); // the Inbox

    // The group used last comes first in the list of groups, this run and the next.
    EXPECT_EQ(named(ask({{"request", "groups"}}).at("groups"))[0],
              json::parse(R"({"id":"Reading","name":"Reading","path":"Work","recent":true})"));
    // Recent places are kept as a JSON array of paths, the most recent first.
    EXPECT_EQ(preferences.values.at(RecentGroups::kPreference), R"(["Work › Reading","Inbox"])");

    EXPECT_EQ(undo.undoName(), kAddStepName);
    // Each add is its own undo step, so three undos take back all three, the Inbox with them.
    for (int step = 0; step < 3; ++step)
        undo.undo();
    EXPECT_THAT(shape(links),
                ElementsAre("Work", "  Reading", "    Kestrel article", "Tools", "  Kestrel tracker", "", "Shopping"));
}

// Launch goes through the launcher: exactly one shell request carrying the URL, and the item's
// access info is stamped.
TEST_F(RequestDeskTest, LaunchAndShowReachTheItemOfTheIdWhileItIsThere) {
    const ItemId tracker = idOf(kestrel);
    EXPECT_EQ(ask({{"request", "launch"}, {"id", tracker}}).at("ok"), true);
    ASSERT_EQ(shell.requests.size(), 1u);
    EXPECT_THAT(shell.requests[0].parameters + shell.requests[0].file, HasSubstr("https://kestrel.example/"));
    EXPECT_THAT(std::string(kestrel->data.AccessInfo), HasSubstr("Last visited"));
    EXPECT_EQ(ask({{"request", "show"}, {"id", idOf(article)}}).at("ok"), true);
    EXPECT_THAT(shown, ElementsAre("Kestrel article"));
    EXPECT_EQ(idOf(article),
              ask({{"request", "lookup"}, {"url", "https://example.org/article"}})["found"][0]["id"].get<ItemId>());

    // Moved together with others (as a command over many items moves them), an item keeps its id.
    links.moveNodes({kestrel}, nullptr, AttachMode::LastChild);
    EXPECT_EQ(tracker,
              ask({{"request", "lookup"}, {"url", "https://kestrel.example/"}})["found"][0]["id"].get<ItemId>());

    // Deleted, the item's id finds nothing, nor does it after "Undo" brings the item back; the same
    // holds for every id once another collection replaces the content.
    const ItemId gone = idOf(article);
    // Deleting Reading deletes the article inside it. The undo brings the article back, but its
    // old id stays dead.
    links.deleteNode(reading);
    undo.undo();
    Outline other;
    const ItemId swapped = idOf(kestrel);
    // After the swap, every id handed out before finds nothing.
    links.swapContents(other);
    for (const ItemId id : {gone, swapped})
        for (const char* request : {"launch", "show"}) {
            const json answer = ask({{"request", request}, {"id", id}});
            EXPECT_EQ(answer.at("ok"), false);
            EXPECT_THAT(answer.at("error").get<std::string>(), HasSubstr("No item has the id"));
        }
    // Only the first launch and the first show reached the shell and the window.
    EXPECT_EQ(shell.requests.size(), 1u);
    EXPECT_EQ(shown.size(), 1u);
    // The restored article is given a new id when asked again.
    EXPECT_NE(idOf(article), gone);
}

// While busy, add, launch and show get no answer at all, so nothing changes. find still answers
// from the outline.
TEST_F(RequestDeskTest, ChangesWaitWhileTheWindowIsBusyAndQuestionsDoNot) {
    busy = true;
    for (const json& waiting :
         {json{{"request", "add"}, {"url", "https://a.example/"}}, json{{"request", "launch"}, {"id", idOf(kestrel)}},
          json{{"request", "show"}, {"id", idOf(kestrel)}}})
        EXPECT_FALSE(desk.answer(waiting.dump())) << waiting;
    // Still the fixture's 7 items: the waiting add did nothing.
    EXPECT_EQ(links.totalCount(), 7);
    EXPECT_TRUE(shell.requests.empty() && shown.empty());
    EXPECT_EQ(ask({{"request", "find"}, {"query", "tracker"}}).at("items").size(), 1u);
    busy = false;
    EXPECT_EQ(ask({{"request", "add"}, {"url", "https://a.example/"}}).at("ok"), true);
    // busyAnswer is a refusal a caller can send in place of an answer, with ok false.
    EXPECT_EQ(json::parse(RequestDesk::busyAnswer()).at("ok"), false);
}

// Every malformed message still gets an answer with ok false and a reason. The outline written
// before must equal the one written after.
TEST_F(RequestDeskTest, BadMessagesAreRefusedWithAReasonAndChangeNothing) {
    const std::string notes = std::to_string(idOf(note));
    const struct {
        std::string message;
        const char* error;
    } cases[] = {
        {"", "not JSON"},
        {"add https://example.org", "not JSON"},
        {R"({"request":"add","url":"https://a.example/")", "not JSON"},
        {"{\"request\":\"add\",\"url\":\"https://a.example/\xff\"}", "not JSON"}, // not UTF-8
        {R"(["add"])", "not a JSON object"},
        {std::string(20, '[') + std::string(20, ']'), "nested too deeply"},
        {"199e2222", "number too large"},
        {R"({"request":"find","query":"a","limit":1e999})", "number too large"},
        {R"({"url":"https://a.example/"})", "\"request\" is missing"},
        {R"({"request":7})", "\"request\" must be a string"},
        {R"({"request":"delete","id":1})", "The request \"delete\" is not known"},
        {R"({"request":"add"})", "\"url\" is missing"},
        {R"({"request":"add","url":["https://a.example/"]})", "\"url\" must be a string"},
        {R"({"request":"add","url":"   "})", "\"url\" is empty"},
        {R"({"request":"add","url":"https://a.example/\nhttps://b.example/"})", "line break"},
        {R"({"request":"add","url":"https://a.example/","title":5})", "\"title\" must be a string"},
        {R"({"request":"add","url":"https://a.example/","group":"Work"})", "\"group\" must be an item's id"},
        {R"({"request":"add","url":"https://a.example/","group":0})", "\"group\" must be an item's id"},
        {R"({"request":"add","url":"https://a.example/","group":999})", "No item has the id 999"},
        {R"({"request":"add","url":"https://a.example/","group":)" + notes + "}", "is not a group"},
        {R"({"request":"lookup","url":null})", "\"url\" must be a string"},
        {R"({"request":"find"})", "\"query\" is missing"},
        {R"({"request":"find","query":"a","limit":0})", "\"limit\" must be a whole number from 1 to 1000"},
        {R"({"request":"find","query":"a","limit":1001})", "from 1 to 1000"},
        {R"({"request":"find","query":"a","limit":2.5})", "from 1 to 1000"},
        {R"({"request":"groups","query":["work"]})", "\"query\" must be a string"},
        {R"({"request":"launch"})", "\"id\" is missing"},
        {R"({"request":"launch","id":-3})", "\"id\" must be an item's id"},
        {R"({"request":"show","id":"1"})", "\"id\" must be an item's id"},
        {std::string(R"({"request":"add","url":"https://a.example/","title":")") + std::string(kMaxRequestBytes, 'x') +
             "\"}",
         "too long"},
    };
    // The written outline serves as a snapshot of the whole content.
    const auto before = writeOutline(links);
    for (const auto& c : cases) {
        const std::optional<std::string> answer = desk.answer(c.message);
        ASSERT_TRUE(answer) << c.message.substr(0, 80);
        const json refusal = json::parse(*answer);
        EXPECT_EQ(refusal.at("ok"), false) << c.message.substr(0, 80);
        EXPECT_THAT(refusal.at("error").get<std::string>(), HasSubstr(c.error)) << c.message.substr(0, 80);
    }
    EXPECT_EQ(writeOutline(links), before);
    // No refused request left an undo step. The last step is still the fixture's own additions.
    EXPECT_EQ(undo.undoName(), kChangesOutsideCommands); // the fixture's items only
    EXPECT_TRUE(shell.requests.empty() && shown.empty());
}

// 40 items with 40000-byte URLs cannot all fit in one answer.
TEST_F(RequestDeskTest, ListsAreCutToWhatABrowserTakes) {
    for (int i = 0; i < 40; ++i)
        addItem(links, tools, ItemType::Url, "Huge " + std::to_string(i),
                "https://huge.example/" + std::string(40000, 'h'));
    const std::string answer = *desk.answer(json{{"request", "find"}, {"query", "huge"}, {"limit", 1000}}.dump());
    // The answer stops before the cap, keeps document order from the first item, and sets "more".
    EXPECT_LE(answer.size(), kMaxAnswerBytes);
    const json found = json::parse(answer);
    EXPECT_EQ(found.at("more"), true);
    EXPECT_GT(found.at("items").size(), 20u);
    EXPECT_LT(found.at("items").size(), 40u);
    EXPECT_EQ(found.at("items")[0].at("name"), "Huge 0");

    // Groups past what an answer holds: the one used last still comes first, though it is the last in
    // the outline, and the others follow in document order up to the first that no longer fits.
    Node* last = nullptr;
    // 40 groups of over 40000 bytes each. Adding into the last one makes it the most recent place.
    for (int i = 0; i < 40; ++i)
        last = addItem(links, nullptr, ItemType::Group, "Big " + std::to_string(i) + " " + std::string(40000, 'b'));
    ASSERT_EQ(ask({{"request", "add"}, {"url", "https://a.example/"}, {"group", idOf(last)}}).at("ok"), true);
    const std::string listed = *desk.answer(json{{"request", "groups"}, {"query", "big"}}.dump());
    EXPECT_LE(listed.size(), kMaxAnswerBytes);
    const json groups = json::parse(listed);
    EXPECT_EQ(groups.at("more"), true);
    ASSERT_GT(groups.at("groups").size(), 20u);
    EXPECT_LT(groups.at("groups").size(), 40u);
    // The recent group comes first even though it is last in the outline.
    EXPECT_EQ(groups.at("groups")[0].at("id"), idOf(last));
    EXPECT_EQ(groups.at("groups")[0].at("recent"), true);
    // The recent group takes position 0, so position i holds "Big i-1": the others in document
    // order.
    for (std::size_t i = 1; i < groups.at("groups").size(); ++i)
        EXPECT_THAT(groups.at("groups")[i].at("name").get<std::string>(),
                    ::testing::StartsWith("Big " + std::to_string(i - 1) + " "));
}

} // namespace

// A find box's searches aside from the window's thread: keys typed meanwhile, changes of the outline
// while a search runs, the searches that stay on the window's thread, and the box closed during one.
// Every list shown is compared with the finder's own search on the window's thread.
#include "ui/BackgroundFind.h"

#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// Three thousand items in thirty groups, every fifth named "river", every seventh with a "Last visited"
// stamp; an index built as after start-up. Searched aside from the first item on.
struct BackgroundFindTest : ::testing::Test {
    BackgroundFindTest() { fill(); }

    void fill() {
        outline.clear();
        for (int g = 0; g < 30; ++g) {
            Node* group = outline.addChild(nullptr);
            group->data.Name = "Group " + std::to_string(g);
            for (int i = 0; i < 100; ++i) {
                Node* item = outline.addChild(group);
                item->data.Name = (i % 5 == 0 ? "River " : "Kestrel ") + std::to_string(g * 100 + i);
                item->data.URL = "https://example.org/" + std::to_string(i);
                if (i % 7 == 0) // launched on a day of December, for the launcher's order
                    item->data.AccessInfo =
                        "Last visited: [" + std::to_string(1 + (g * 100 + i) % 28) + ".12.2026] [09:00]";
            }
        }
        finder.buildIndex(std::chrono::hours(1));
    }

    std::unique_ptr<BackgroundFind> searching(FindOptions options = {50, false}, std::size_t asideFrom = 0) {
        return std::make_unique<BackgroundFind>(
            finder, options, [this](const FindResult& result) { shown.push_back(result); }, asideFrom);
    }
    // Lets the window's events run until the search aside has ended and its list is shown.
    static void settle(BackgroundFind& search) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !search.searching(); }, 10000));
    }
    // Whether a result is current and the one a search reading every record gives now.
    bool isTheFinders(const FindResult& result, const std::string& typed, FindOptions options = {50, false}) const {
        const FindResult now = reading.find(typed, options);
        return finder.isCurrent(result) && result.items == now.items && result.total == now.total;
    }
    Node* nth(int n) const {
        Node* node = outline.first();
        for (int i = 0; i < n; ++i)
            node = outline.next(node);
        return node;
    }

    Outline outline;
    Finder finder{outline, DateOrder::DayMonthYear};
    Finder reading{outline, DateOrder::DayMonthYear, false};
    std::vector<FindResult> shown;
};

TEST_F(BackgroundFindTest, KeysTypedWhileASearchRunsAreSearchedTogetherAndOnlyTheLastTextIsShown) {
    auto search = searching();
    search->find("r");
    EXPECT_TRUE(search->searching());
    search->find("ri");
    search->find("riv");
    settle(*search);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].total, 600u);
    EXPECT_TRUE(isTheFinders(shown[0], "riv"));

    search->find("rive");
    search->finish(); // as Enter does
    EXPECT_FALSE(search->searching());
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(isTheFinders(shown[1], "rive"));
}

// Each change is made on the window's thread right after a search began aside, as a timer or a command
// may: it waits for the search, the list shown never holds an item taken out since, and the next key
// sees the change.
TEST_F(BackgroundFindTest, ChangesMadeWhileASearchRunsWaitForItAndTheNextKeySeesThem) {
    const struct {
        const char* change;
        std::function<void(BackgroundFindTest&)> make;
    } rows[] = {
        {"none", [](BackgroundFindTest&) {}},
        {"items deleted", [](BackgroundFindTest& t) { t.outline.deleteNode(t.outline.first()); }},
        {"a record renamed",
         [](BackgroundFindTest& t) { t.outline.editRecord(t.nth(2), [](LinkItem& i) { i.Name = "River renamed"; }); }},
        {"an item inserted",
         [](BackgroundFindTest& t) { t.outline.insertAfter(t.nth(7))->data.Name = "River inserted"; }},
        {"an item moved", [](BackgroundFindTest& t) { t.outline.moveNode(t.nth(1), t.nth(500), AttachMode::After); }},
        {"a launch stamped",
         [](BackgroundFindTest& t) {
             t.outline.editRecord(t.nth(6), [](LinkItem& i) { i.AccessInfo = "Last visited: [31.12.2026] [23:59]"; });
         }},
        {"the outline cleared", [](BackgroundFindTest& t) { t.outline.clear(); }},
    };
    const struct {
        const char* box;
        FindOptions options;
    } boxes[] = {{"find bar", {50, false}}, {"quick launcher (recent launches first)", {10, true}}};
    // Made while the search may still run, and once it has ended but before its list is shown (its
    // call to the window's thread waits behind the change).
    for (const auto& [box, options] : boxes) {
        for (const bool searchEnded : {false, true}) {
            for (const auto& row : rows) {
                SCOPED_TRACE(std::string(box) + ": " + row.change + (searchEnded ? ", the search ended" : ", at once"));
                fill();
                auto search = searching(options);
                search->find("river");
                if (searchEnded) // three thousand items take well under a millisecond
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
                row.make(*this);
                settle(*search);
                ASSERT_FALSE(shown.empty());
                EXPECT_TRUE(finder.isCurrent(shown.back())) << "a list with items taken out was shown";
                search->find("rive");
                search->finish();
                EXPECT_TRUE(isTheFinders(shown.back(), "rive", options));
                shown.clear();
            }
        }
    }
}

TEST_F(BackgroundFindTest, SmallCollectionsAndQueriesThatReadRecordsAreSearchedAtOnce) {
    const struct {
        const char* road;
        std::string typed;
        FindOptions options;
        std::size_t asideFrom;
    } rows[] = {
        {"a collection below the size", "river", {50, false}, 1000000},
        {"a query of an item type", "type:url river", {50, false}, 0},
        {"an empty query", "", {50, false}, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.road);
        shown.clear();
        auto search = searching(row.options, row.asideFrom);
        search->find(row.typed);
        EXPECT_FALSE(search->searching());
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_TRUE(isTheFinders(shown[0], row.typed, row.options));
    }
}

TEST_F(BackgroundFindTest, ClosedWhileASearchRunsShowsNothing) {
    auto search = searching();
    search->find("river");
    search.reset(); // waits for the search
    QCoreApplication::processEvents();
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(isTheFinders(finder.find("river", {50, false}), "river")) << "the finder goes on";
}

} // namespace

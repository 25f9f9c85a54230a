#include "panels/TimedActions.h"

#include "collection/ItemOperations.h"
#include "collection/NodeStream.h"
#include "launch/Launcher.h"

#include "fakes/RecordingClipboard.h"
#include "fakes/RecordingDialogs.h"
#include "fakes/RecordingShell.h"
#include "fakes/StoppedClock.h"
#include "support/TestOutlines.h"

#include <gtest/gtest.h>

#include <functional>
#include <string_view>

namespace {

// An outline, a clock the test sets, and the balloons and launches the timer asked for.
struct TimerFixture : ::testing::Test {
    Outline outline{true};
    TimedActions timed{outline};
    StoppedClock clock;
    std::vector<std::string> balloons;
    std::vector<std::string> launched;
    TimedActionServices services{[this](const std::string& title, const std::string& text, int seconds) {
                                     balloons.push_back(title + "|" + text + "|" + std::to_string(seconds));
                                 },
                                 [this](Node* item) { launched.push_back(item->data.Name); }};

    Node* addTimed(Node* parent, const std::string& name, const std::string& time, const char* remind,
                   const char* execute) {
        Node* n = addNamed(outline, parent, name);
        n->data.Time = time;
        n->data.Remind = remind;
        n->data.Execute = execute;
        return n;
    }
    void tick(const std::string& at) {
        clock.time = at;
        timed.fire(clock, services);
    }
};

} // namespace

TEST_F(TimerFixture, ReminderShowsOneBalloonInItsMinuteAndNoneLater) {
    Node* item = addTimed(nullptr, "Standup", "09:30", "+", "");
    tick("09:29:58");
    EXPECT_TRUE(balloons.empty());
    EXPECT_EQ(item->data.Fired, 0);
    for (const char* at : {"09:30:00", "09:30:02", "09:30:58", "09:31:00"})
        tick(at);
    // Not to be opened ("Execute" is not ticked): the balloon says it is a reminder.
    EXPECT_EQ(balloons, std::vector<std::string>{"Notification:|Reminder: Standup|10"});
    EXPECT_TRUE(launched.empty());
    EXPECT_EQ(item->data.Fired, 255);
}

TEST_F(TimerFixture, OnlyExactFiveCharacterTimesFire) {
    // The clock's one-digit hour is padded, the item's is not: "9:30" never equals "09:30".
    Node* loose = addTimed(nullptr, "Loose", "9:30", "+", "+");
    Node* spaced = addTimed(nullptr, "Spaced", "09:30 ", "+", "+");
    tick("9:30:00");
    tick("09:30:10");
    EXPECT_TRUE(balloons.empty());
    EXPECT_TRUE(launched.empty());
    EXPECT_EQ(loose->data.Fired, 0);
    EXPECT_EQ(spaced->data.Fired, 0);
}

TEST_F(TimerFixture, FlagsChooseTheActionsAndEveryDueItemIsMarked) {
    Node* silent = addTimed(nullptr, "Silent", "07:05", "", "");
    Node* run = addTimed(nullptr, "Backup", "07:05", "", "+");
    Node* both = addTimed(nullptr, "Both", "07:05", "+", "+");
    Node* already = addTimed(nullptr, "Already", "07:05", "+", "+");
    already->data.Fired = 255;
    tick("7:05:00");
    EXPECT_EQ(balloons, std::vector<std::string>{"Notification:|Both is about to be opened|10"});
    EXPECT_EQ(launched, (std::vector<std::string>{"Backup", "Both"}));
    for (Node* n : {silent, run, both, already})
        EXPECT_EQ(n->data.Fired, 255) << n->data.Name;
}

TEST_F(TimerFixture, ItemsInCollapsedAndHiddenBranchesFire) {
    Node* group = addNamed(outline, nullptr, "Group");
    Node* hiddenGroup = addNamed(outline, nullptr, "Hidden");
    Node* inCollapsed = addTimed(group, "Deep", "12:00", "+", "");
    Node* inHidden = addTimed(hiddenGroup, "Hidden child", "12:00", "+", "");
    outline.setExpanded(group, false);
    outline.setVisible(hiddenGroup, false);
    outline.setVisible(inHidden, false);
    tick("12:00:01");
    EXPECT_EQ(balloons.size(), 2u);
    EXPECT_EQ(inCollapsed->data.Fired, 255);
    EXPECT_EQ(inHidden->data.Fired, 255);
}

TEST_F(TimerFixture, ALaunchThatRunsTheTimerAgainDoesNotFireTheItemTwice) {
    // A launch may open a modal message whose event loop delivers the next tick.
    addTimed(nullptr, "Warn", "08:00", "", "+");
    clock.time = "08:00:00";
    services.launch = [this](Node* item) {
        launched.push_back(item->data.Name);
        if (launched.size() < 3)
            timed.fire(clock, services);
    };
    timed.fire(clock, services);
    EXPECT_EQ(launched, std::vector<std::string>{"Warn"});
}

TEST_F(TimerFixture, ChangesBetweenTicksAreSeenByTheNextTick) {
    // The timer keeps a list of the items that can fire; every kind of change must reach it.
    Node* edited = addNamed(outline, nullptr, "Edited");
    addTimed(nullptr, "Later", "10:01", "+", "");
    tick("10:00:00");
    edited->data.Time = "10:01"; // as the properties dialog stores a field, then announces it
    edited->data.Remind = "+";
    outline.recordChanged(edited);
    tick("10:00:30");
    tick("10:01:00");
    EXPECT_EQ(balloons,
              (std::vector<std::string>{"Notification:|Reminder: Edited|10", "Notification:|Reminder: Later|10"}));

    balloons.clear();
    addTimed(nullptr, "Added", "10:02", "+", "");
    Node* gone = addTimed(nullptr, "Gone", "10:02", "+", "");
    tick("10:01:30");
    outline.deleteNode(gone);
    tick("10:02:00");
    EXPECT_EQ(balloons, std::vector<std::string>{"Notification:|Reminder: Added|10"});

    // A whole subtree inserted at once (here: a deleted group put back, as undo does) brings its due
    // items with it, however deep.
    balloons.clear();
    outline.setKeepsRemovedNodes(true);
    Node* group = addNamed(outline, nullptr, "Group");
    addTimed(addNamed(outline, group, "Inner"), "Deep", "10:03", "+", "");
    tick("10:02:30");
    outline.deleteNode(group);
    tick("10:02:40");
    outline.reattach(group, outline.root(), 0);
    tick("10:03:00");
    EXPECT_EQ(balloons, std::vector<std::string>{"Notification:|Reminder: Deep|10"});

    // Opening another collection replaces every item.
    Outline other;
    Node* loaded = addNamed(other, nullptr, "Loaded");
    loaded->data.Time = "10:02";
    loaded->data.Remind = "+";
    readOutline(outline, writeOutline(other));
    balloons.clear();
    tick("10:02:00");
    EXPECT_EQ(balloons, std::vector<std::string>{"Notification:|Reminder: Loaded|10"});
}

// The list follows removals and moves, inside batches too, without walking the outline again: every
// row starts from the same items (the list built by a first tick), changes the outline, and the due
// items fire once each, in document order as it is then.
TEST(TimedActionsList, FollowsRemovalsAndMovesInDocumentOrder) {
    struct Items {
        Node* group; // holds "In group" (due) and "Quiet" (not due)
        Node* first; // due, top level
        Node* last;  // due, top level after the group
        Node* quiet; // in the group, due at another time
        Node* big;   // a group of more children than the list follows one by one
    };
    const struct {
        const char* road;
        std::function<void(Outline&, const Items&)> change;
        std::vector<std::string> fired;
    } cases[] = {
        {"nothing changes", [](Outline&, const Items&) {}, {"First", "In group", "Last", "In big group"}},
        {"the group is deleted",
         [](Outline& o, const Items& i) { o.deleteNode(i.group); },
         {"First", "Last", "In big group"}},
        {"an item that is not due is deleted",
         [](Outline& o, const Items& i) { o.deleteNode(i.quiet); },
         {"First", "In group", "Last", "In big group"}},
        {"the last item moves to the top",
         [](Outline& o, const Items& i) { o.moveNode(i.last, nullptr, AttachMode::FirstChild); },
         {"Last", "First", "In group", "In big group"}},
        {"the first item moves into the group's end",
         [](Outline& o, const Items& i) { o.moveNode(i.first, i.group, AttachMode::LastChild); },
         {"In group", "First", "Last", "In big group"}},
        {"the group moves after the last item",
         [](Outline& o, const Items& i) { o.moveNode(i.group, i.last, AttachMode::After); },
         {"First", "Last", "In group", "In big group"}},
        {"the big group moves to the top",
         [](Outline& o, const Items& i) { o.moveNode(i.big, nullptr, AttachMode::FirstChild); },
         {"In big group", "First", "In group", "Last"}},
        {"the big group is deleted",
         [](Outline& o, const Items& i) { o.deleteNode(i.big); },
         {"First", "In group", "Last"}},
        {"in one batch, the last item moves to the top and the group is deleted",
         [](Outline& o, const Items& i) {
             const OutlineUpdate batch(o);
             o.moveNode(i.last, nullptr, AttachMode::FirstChild);
             o.deleteNode(i.group);
         },
         {"Last", "First", "In big group"}},
        {"the first and the last item placed together at the group's end",
         [](Outline& o, const Items& i) {
             o.moveNodes({i.first, i.last}, i.group, AttachMode::LastChild);
         },
         {"In group", "First", "Last", "In big group"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.road);
        Outline outline(true);
        TimedActions timed(outline);
        auto add = [&](Node* parent, const std::string& name, const char* time) {
            Node* n = addNamed(outline, parent, name);
            n->data.Time = time;
            n->data.Execute = "+";
            return n;
        };
        Items items{};
        items.first = add(nullptr, "First", "09:00");
        items.group = addNamed(outline, nullptr, "Group");
        add(items.group, "In group", "09:00");
        items.quiet = add(items.group, "Quiet", "09:30");
        items.last = add(nullptr, "Last", "09:00");
        items.big = addNamed(outline, nullptr, "Big group");
        for (int k = 0; k < 5000; ++k)
            addNamed(outline, items.big, "Child");
        add(items.big, "In big group", "09:00");
        std::vector<std::string> fired;
        const TimedActionServices services{nullptr, [&](Node* item) { fired.push_back(item->data.Name); }};
        StoppedClock clock;
        clock.time = "08:59:58";
        timed.fire(clock, services); // builds the list
        c.change(outline, items);
        clock.time = "09:00:00";
        timed.fire(clock, services);
        timed.fire(clock, services);
        EXPECT_EQ(fired, c.fired);
    }
}

TEST_F(TimerFixture, ItemsWhoseFlagsAreClearedFireAfterARefresh) {
    // A collection saved after its reminders fired; the window clears the flags after loading it,
    // and a tick may already have come (a message box during start-up runs the timer).
    Node* saved = addTimed(nullptr, "Saved", "13:00", "+", "");
    saved->data.Fired = 255;
    tick("12:59:00");
    SetFlags(outline);
    timed.refresh();
    tick("13:00:00");
    EXPECT_EQ(balloons, std::vector<std::string>{"Notification:|Reminder: Saved|10"});
}

// The first due item's action deletes another listed item: a due one after it, or one not due before
// it (the list shrinks ahead of the place the tick has reached); the other due items fire.
TEST(TimedActionsList, AnActionThatDeletesAListedItemLeavesTheOtherDueItemsFiring) {
    const struct {
        const char* deleted;
        std::vector<std::string> fired;
    } cases[] = {{"Doomed", {"First", "Last"}}, {"Earlier", {"First", "Doomed", "Last"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.deleted);
        Outline outline(true);
        TimedActions timed(outline);
        auto add = [&](const std::string& name, const char* time) {
            Node* n = addNamed(outline, nullptr, name);
            n->data.Time = time;
            n->data.Execute = "+";
            return n;
        };
        Node* earlier = add("Earlier", "11:30");
        add("First", "11:00");
        Node* doomed = add("Doomed", "11:00");
        add("Last", "11:00");
        Node* deleted = std::string_view(c.deleted) == "Doomed" ? doomed : earlier;
        std::vector<std::string> fired;
        const TimedActionServices services{nullptr, [&](Node* item) {
                                               fired.push_back(item->data.Name);
                                               if (item->data.Name == "First")
                                                   outline.deleteNode(deleted);
                                           }};
        StoppedClock clock;
        clock.time = "10:59:00";
        timed.fire(clock, services); // builds the list
        clock.time = "11:00:00";
        timed.fire(clock, services);
        EXPECT_EQ(fired, c.fired);
    }
}

TEST_F(TimerFixture, AnItemAnActionAddsFiresInTheSameTickWhenDue) {
    addTimed(nullptr, "First", "11:00", "", "+");
    services.launch = [&](Node* item) {
        launched.push_back(item->data.Name);
        if (item->data.Name == "First")
            addTimed(nullptr, "Added by the action", "11:00", "", "+");
    };
    tick("11:00:59");
    EXPECT_EQ(launched, (std::vector<std::string>{"First", "Added by the action"}));
}

TEST(TimedLaunch, ExecuteOpensAWebItemInANewBrowserWindow) {
    Outline outline{true};
    RecordingShell shell;
    RecordingClipboard clipboard;
    RecordingDialogs dialogs;
    StoppedClock clock;
    Launcher launcher({shell, clipboard, dialogs, clock});
    Node* item = addNamed(outline, nullptr, "News");
    item->data.ItemType = 1;
    item->data.URL = "https://example.org/";
    item->data.Time = "06:45";
    item->data.Execute = "+";
    clock.time = "06:45:30";
    TimedActions timed(outline);
    timed.fire(clock, {{}, [&](Node* n) { launcher.BrowseNodeURL(outline, n, LaunchMode::NewBrowserWindow); }});
    const ShellRequest expected{"open", "IEXPLORE.EXE", " -new https://example.org/", ""};
    EXPECT_EQ(shell.requests, std::vector<ShellRequest>{expected});
}

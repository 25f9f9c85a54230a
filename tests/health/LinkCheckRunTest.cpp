/*
 * These tests cover LinkCheckRun, which takes check targets, merges duplicate keys and asks a
 * probe about each within limits on open questions. It writes each answer into HealthRecords, then
 * reports it through onChecked and the end through onFinished. RecordingLinkProbe holds questions
 * open until the test answers them, or answers at once, and counts how many were open at most. The
 * clock is fixed at kNow.
 */
#include "health/LinkCheckRun.h"

#include "collection/ItemType.h"
#include "fakes/RecordingLinkProbe.h"

#include <gtest/gtest.h>

namespace {

constexpr std::int64_t kNow = 1'800'000'000;

// Builds the target through checkTargetOf, so its key and host are those a real URL item gets.
CheckTarget web(const std::string& address) {
    LinkItem item;
    item.ItemType = ItemType::Url;
    item.URL = address;
    return checkTargetOf(item);
}

// A Folder item gives a path target keyed "path:" plus the path.
CheckTarget path(const std::string& p) {
    LinkItem item;
    item.ItemType = ItemType::Folder;
    item.URL = p;
    return checkTargetOf(item);
}

// checked collects "key result-word" in the order onChecked fires; finished counts onFinished
// calls.
struct RunFixture : ::testing::Test {
    RecordingLinkProbe probe;
    HealthRecords records;
    std::vector<std::string> checked;
    int finished = 0;
    std::unique_ptr<LinkCheckRun> run;

    // Each test calls make first, since the run is built with that test's limits.
    void make(CheckLimits limits) {
        run = std::make_unique<LinkCheckRun>(
            probe, records, [] { return kNow; }, limits);
        run->setOnChecked([this](const CheckTarget& t, const HealthRecord& r) {
            checked.push_back(t.key + " " + std::string(resultWord(r.result)));
        });
        run->setOnFinished([this] { ++finished; });
    }
};

// Many links on few hosts: never more questions open than allowed in all and per host, hosts take
// turns, local paths go beside them, and every link is checked once.
TEST_F(RunFixture, QuestionsKeepTheLimitsInAllAndPerHostAndEveryLinkIsCheckedOnce) {
    // With {4, 2, 3} the first turn opens four addresses and three paths, and big.example peaks at
    // two. 60 big links, five small hosts and seven paths give 72 targets, but only 42 distinct
    // keys.
    make({4, 2, 3});
    std::vector<CheckTarget> targets;
    for (int i = 0; i < 30; ++i) {
        targets.push_back(web("https://big.example/" + std::to_string(i)));
        targets.push_back(web("https://big.example/" + std::to_string(i))); // the same link twice
    }
    for (int i = 0; i < 5; ++i)
        targets.push_back(web("http://small" + std::to_string(i) + ".example/"));
    for (int i = 0; i < 7; ++i)
        targets.push_back(path("/srv/" + std::to_string(i)));
    probe.answers["https://big.example/3"] = RecordingLinkProbe::status(404);

    run->start(targets);
    ASSERT_EQ(run->total(), 42u);
    // The first turn: each host once before any host twice, the paths three at a time beside them.
    std::vector<std::string> first;
    for (const auto& q : probe.open)
        first.push_back(q.asked);
    // big.example gets one slot, not its allowed two, before small0–2 each get theirs, because
    // hosts take turns.
    EXPECT_EQ(first,
              (std::vector<std::string>{"/srv/0", "/srv/1", "/srv/2", "https://big.example/0", "http://small0.example/",
                                        "http://small1.example/", "http://small2.example/"}));
    probe.answerAll();

    EXPECT_EQ(probe.asked.size(), 42u);
    EXPECT_EQ(probe.mostOpenAddresses, 4u);
    EXPECT_EQ(probe.mostOpenPerHost["big.example"], 2u);
    EXPECT_EQ(checked.size(), 42u);
    EXPECT_EQ(records.find("https://big.example/3")->result, LinkResult::Dead);
    // The record is stored under the target key "path:/srv/6", not under the raw path.
    EXPECT_EQ(records.find("/srv/6"), nullptr);
    EXPECT_EQ(records.find("path:/srv/6")->result, LinkResult::Ok);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(run->running());
    EXPECT_EQ(run->done(), 42u);
}

// With default limits, 100 links on ten hosts open 16 questions at once.
TEST_F(RunFixture, CancellingStopsEveryQuestionAndLateAnswersAreIgnored) {
    make({});
    std::vector<CheckTarget> targets;
    for (int i = 0; i < 100; ++i)
        targets.push_back(web("https://h" + std::to_string(i % 10) + ".example/" + std::to_string(i)));
    run->start(targets);
    EXPECT_EQ(probe.open.size(), 16u);
    probe.answerOldest();
    probe.answerOldest();
    const std::uint64_t lateId = probe.open.front().id;
    const std::size_t askedBefore = probe.asked.size();

    // Cancel tells the probe once, fires onFinished once, and keeps only the two answers already
    // taken.
    run->cancel();
    EXPECT_EQ(probe.cancels, 1u);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(run->cancelled());
    // A stale answer records nothing and causes no new question.
    probe.answerStale(lateId);
    EXPECT_EQ(probe.asked.size(), askedBefore);
    EXPECT_EQ(records.size(), 2u);
    EXPECT_EQ(run->done(), 2u);

    // A new run starts from nothing, and a run that ends with no question at all ends at once.
    checked.clear();
    run->start({web("https://again.example/")});
    probe.answerAll();
    EXPECT_EQ(checked, std::vector<std::string>{"https://again.example/ OK"});
    // An empty start finishes at once, which raises finished from 2 to 3.
    run->start({});
    EXPECT_EQ(finished, 3);
}

TEST_F(RunFixture, MalformedAddressesAreDeadWithoutAQuestionAndAnswersGivenAtOnceAreTakenInTurn) {
    // Limits {2, 1, 1} with answers given inside the ask. The malformed address is Dead before any
    // question. The second a.example link waits for the first, and 503 counts as Failing. Four
    // questions are asked for five targets.
    make({2, 1, 1});
    probe.answerAtOnce = true;
    probe.answers["https://b.example/"] = RecordingLinkProbe::status(503);
    run->start({web("http://exa mple.org/"), web("https://a.example/"), web("https://b.example/"), path("/x"),
                web("https://a.example/2")});
    EXPECT_EQ(checked, (std::vector<std::string>{"http://exa mple.org/ Dead", "path:/x OK", "https://a.example/ OK",
                                                 "https://b.example/ Failing", "https://a.example/2 OK"}));
    EXPECT_EQ(records.find("http://exa mple.org/")->detail,
              "The host name \"exa mple.org\" holds characters a host name cannot have.");
    EXPECT_EQ(probe.asked.size(), 4u);
    EXPECT_EQ(finished, 1);
}

} // namespace

/*
 * Runs QtLinkProbe against a local HTTP test server and the local file system, and runs
 * LinkCheckRun against one server answering on three loopback addresses. Web questions go in
 * through askAddress and path questions through askPath, each under an id the caller chooses.
 * Answers arrive asynchronously through the handler set with setAnswerHandler, so each test pumps
 * the Qt event loop with waitFor until the expected number of answers is in. The server's stats()
 * JSON reports what it saw from its side, such as bytes sent, request headers and open
 * connections, so tests can check behaviour that the answers alone do not show. lookUpPath is also
 * called directly with a hand-built ShellEnvironment, then once more through the probe.
 */
#include "platform/qt/QtLinkProbe.h"

#include "health/LinkCheckRun.h"
#include "platform/linux/LocalPaths.h"
#include "support/LinkTestServer.h"
#include "support/ScratchFolder.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QJsonArray>
#include <QTcpServer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

namespace fs = std::filesystem;

namespace {

// Short limits, so that the page that never answers costs the test little time.
constexpr ProbeLimits kLimits{1500, 4000, 10};

// Runs the event loop until `done` holds, at most 20 s.
template <class F> bool waitFor(F&& done) {
    QDeadlineTimer deadline(20'000);
    // Each processEvents call blocks for at most 20 ms, so the condition is checked often. Without
    // pumping events, queued answers would never reach the handler.
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // The condition is checked once more after the loop, so a condition met in the last slice
    // before the deadline still counts as success.
    return done();
}

// Each test gets a fresh server and probe. The handler is installed in the constructor, before any
// question is asked, so no early answer is missed.
struct ProbeFixture : ::testing::Test {
    LinkTestServer server;
    QtLinkProbe probe{kLimits};
    // Answers stored by question id.
    std::map<std::uint64_t, ProbeAnswer> answers;

    ProbeFixture() {
        probe.setAnswerHandler([this](std::uint64_t id, const ProbeAnswer& a) {
            // emplace sets .second to false when the id is already present, so a repeated answer
            // fails the test and the first answer is kept.
            EXPECT_TRUE(answers.emplace(id, a).second) << "answered twice: " << id;
        });
    }
};

// A port nothing listens on.
int closedPort() {
    QTcpServer listener;
    // With no port given, listen lets the system pick a free loopback port. Closing it right away
    // leaves a port where a connection is refused instead of timing out.
    listener.listen(QHostAddress::LocalHost);
    const int port = listener.serverPort();
    listener.close();
    return port;
}

// One expected outcome per address: the final HTTP status, the status of each redirect hop in
// order, the failure kind, and optionally the path that the final address must equal. Cases that
// expect a failure expect status 0.
struct WebCase {
    std::string address;
    int status;
    std::vector<int> redirects;
    ProbeFailure failure = ProbeFailure::None;
    std::string finalPath = {}; // where the last request went, when it is not the address itself
};

// Every page of the test server asked at once: each answer says what a browser would have met.
TEST_F(ProbeFixture, EachPageGetsTheAnswerABrowserWouldMeet) {
    // Both the cases and the finalAddress checks build URLs through this lambda, so the strings
    // they compare are built the same way.
    auto at = [this](const char* path) { return server.address(path); };
    const std::string refused = "http://127.0.0.1:" + std::to_string(closedPort()) + "/";
    const std::string tls = "https://" + server.address("/ok").substr(7);
    // /loop expects two 302 hops and TooManyRedirects, with /loop-2 as the last address.
    // /temporary-to-missing shows that a 404 reached through a redirect is a plain status, not a
    // failure. The .invalid top-level domain never resolves, and the space in the last host makes
    // that address Malformed.
    const WebCase cases[] = {
        {at("/ok"), 200, {}},
        {at("/moved"), 200, {301}, ProbeFailure::None, "/ok"},
        {at("/moved-308"), 200, {308, 308}, ProbeFailure::None, "/ok"},
        {at("/loop"), 0, {302, 302}, ProbeFailure::TooManyRedirects, "/loop-2"},
        {at("/temporary-to-missing"), 404, {302}, ProbeFailure::None, "/missing"},
        {at("/missing"), 404, {}},
        {at("/gone"), 410, {}},
        {at("/login"), 401, {}},
        {at("/forbidden"), 403, {}},
        {at("/slow-down"), 429, {}},
        {at("/error"), 500, {}},
        {at("/unavailable"), 503, {}},
        {at("/no-head"), 200, {}},
        {at("/huge"), 200, {}},
        {at("/never"), 0, {}, ProbeFailure::TimedOut},
        {"http://nothing.invalid/", 0, {}, ProbeFailure::HostNotFound},
        {refused, 0, {}, ProbeFailure::ConnectionRefused},
        {tls, 0, {}, ProbeFailure::Tls},
        {"http://exa mple.org/", 0, {}, ProbeFailure::Malformed},
    };
    // Ids start at 1 and follow the array order, so the checking loop finds each case's answer by
    // counting again.
    std::uint64_t id = 0;
    // Every question is queued before any event is processed, so all 19 are outstanding together.
    for (const WebCase& c : cases)
        probe.askAddress(++id, c.address);
    // On failure this prints how many answers did arrive. The count can reach 19 within 20 s only
    // if /never gives up within the probe's own limits.
    ASSERT_TRUE(waitFor([&] { return answers.size() == std::size(cases); })) << answers.size() << " answers";
    id = 0;
    for (const WebCase& c : cases) {
        // The count check and the handler's duplicate check together mean every id from 1 to 19 is
        // present here.
        const ProbeAnswer& a = answers.at(++id);
        // errorText is streamed with each mismatch so the probe's own reason shows in the failure
        // output.
        EXPECT_EQ(a.status, c.status) << c.address << ": " << a.errorText;
        EXPECT_EQ(a.failure, c.failure) << c.address << ": " << a.errorText;
        // Only the hop statuses are compared in this loop. A hop target is checked once, below,
        // for /moved.
        std::vector<int> redirects;
        for (const ProbeHop& hop : a.redirects)
            redirects.push_back(hop.status);
        EXPECT_EQ(redirects, c.redirects) << c.address;
        // An empty finalPath means the case makes no claim about where the last request went.
        if (!c.finalPath.empty()) {
            EXPECT_EQ(a.finalAddress, at(c.finalPath.c_str())) << c.address;
        }
        // errorText is empty exactly when no failure is expected. An HTTP error status such as 404
        // or 503 on its own carries no error text.
        EXPECT_EQ(a.errorText.empty(), c.failure == ProbeFailure::None) << c.address;
    }
    // Id 2 is /moved, and its single hop must name /ok as its target.
    EXPECT_EQ(answers.at(2).redirects.front().target, at("/ok"));
    // The huge body was cut off after its headers.
    EXPECT_LT(server.stats()["huge_bytes"].toInteger(), 64 << 20);
}

// Endless headers are cut off at their size limit, and the server holds up no other question.
TEST_F(ProbeFixture, AServerSendingEndlessHeadersIsCutOffAndHoldsUpNothingElse) {
    probe.askAddress(1, server.address("/endless-headers"));
    // This page must still come back 200 while the endless-headers response is in progress, which
    // shows that one stuck response does not block the others.
    probe.askAddress(2, server.address("/wait/300/ok"));
    ASSERT_TRUE(waitFor([&] { return answers.size() == 2; }));
    // Reaching the header limit is reported as a Network failure with this exact message.
    EXPECT_EQ(answers.at(1).failure, ProbeFailure::Network);
    EXPECT_EQ(answers.at(1).errorText, "The server sent more than 256 KB of headers.");
    EXPECT_EQ(answers.at(2).status, 200);
    // A third question, asked after both answers are in, checks that the probe still works once
    // the oversized response has been dropped.
    probe.askAddress(3, server.address("/ok"));
    ASSERT_TRUE(waitFor([&] { return answers.size() == 3; }));
    EXPECT_EQ(answers.at(3).status, 200);
}

// Nothing is sent but the request, with a browser's User-Agent; a cookie set by one page is not
// sent to the next.
TEST_F(ProbeFixture, NoCookieIsKeptAndTheRequestNamesABrowser) {
    probe.askAddress(1, server.address("/set-cookie"));
    ASSERT_TRUE(waitFor([&] { return answers.size() == 1; }));
    // The first answer is awaited before the second page is asked, so any cookie it set would
    // already be stored if cookies were kept.
    probe.askAddress(2, server.address("/headers"));
    ASSERT_TRUE(waitFor([&] { return answers.size() == 2; }));
    // The keys checked below are lower-case header names from the /headers request.
    const QJsonObject headers = server.stats()["headers"].toObject();
    EXPECT_FALSE(headers.contains("cookie"));
    EXPECT_FALSE(headers.contains("authorization"));
    // The header is compared as a whole string, so it must equal userAgent() exactly.
    EXPECT_EQ(headers["user-agent"].toString().toStdString(), QtLinkProbe::userAgent());
}

// Cancelling closes every connection at once (the server sees them go), and nothing is answered.
TEST_F(ProbeFixture, CancellingStopsEveryQuestionAtOnce) {
    for (std::uint64_t id = 1; id <= 6; ++id)
        probe.askAddress(id, server.address("/never"));
    // The test waits until the server counts all six connections as open, so cancelAll acts on
    // live requests rather than queued ones.
    ASSERT_TRUE(waitFor([&] { return server.stats()["open_now"].toInt() == 6; }));
    // A path question is added just before cancelling, so cancelAll must also suppress the answer
    // to a file lookup.
    probe.askPath(7, {"/", "", PathNeed::Exists});
    probe.cancelAll();
    EXPECT_TRUE(waitFor([&] { return server.stats()["open_now"].toInt() == 0; }));
    // Events are pumped for 300 ms more, so any late answer would reach the handler and make the
    // empty check fail.
    QDeadlineTimer quiet(300);
    while (!quiet.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(answers.empty());
}

// The run on the real network: many links on three hosts never have more than two requests open
// to one host, as the server counts them.
TEST(LinkCheckRunOnTheNetwork, TheServerNeverSeesMoreThanTheLimitsAllow) {
    // One server on three loopback addresses acts as three hosts, and it counts open requests both
    // per host and across all hosts.
    LinkTestServer server({"127.0.0.1", "127.0.0.2", "127.0.0.3"});
    QtLinkProbe probe(kLimits);
    HealthRecords records;
    // The clock callback returns one fixed value. The assertions at the end expect at most 5
    // requests open at once and a peak of exactly 2 per host.
    LinkCheckRun run(probe, records, [] { return std::int64_t{1'800'000'000}; }, {5, 2, 8});
    std::vector<CheckTarget> targets;
    // 12 links on each of 3 hosts give the 36 targets that the record count below expects.
    for (int host = 0; host < 3; ++host)
        for (int i = 0; i < 12; ++i) {
            CheckTarget t;
            t.kind = CheckKind::Web;
            // Address and key are the same string, and the path differs by i, so no two targets
            // share a key.
            t.address = t.key = server.address(QStringLiteral("/wait/100/%1").arg(i), host);
            t.host = hostOf(t.address);
            targets.push_back(t);
        }
    run.start(targets);
    ASSERT_TRUE(waitFor([&] { return !run.running(); }));
    EXPECT_EQ(records.size(), 36u);
    for (const auto& [key, record] : records.all())
        EXPECT_EQ(record.result, LinkResult::Ok) << key;
    const QJsonObject stats = server.stats();
    EXPECT_LE(stats["all_at_once"].toInt(), 5);
    for (const char* host : {"127.0.0.1", "127.0.0.2", "127.0.0.3"})
        EXPECT_EQ(stats["most_open"].toObject()[host].toInt(), 2) << host;
}

// One local lookup: the text as typed, what it must be usable for, the expected failure, and an
// optional working folder for relative paths.
struct PathCase {
    const char* what;
    std::string path;
    PathNeed need;
    ProbeFailure failure;
    std::string workingFolder = {};
};

// Local items against a scratch folder: folders, files, programs by path and by name, relative
// paths in the working folder.
TEST(LocalPaths, EachItemFindsItsPathAsLaunchingWould) {
    ScratchFolder scratch("local-paths");
    const fs::path root = scratch.path();
    fs::create_directories(root / "folder");
    fs::create_directories(root / "bin");
    std::ofstream(root / "file.txt") << "text";
    std::ofstream(root / "bin" / "tool") << "#!/bin/sh\n";
    // owner_all makes bin/tool executable. plain.sh below keeps only read and write permission, so
    // it is a script without the execute bit.
    fs::permissions(root / "bin" / "tool", fs::perms::owner_all);
    std::ofstream(root / "plain.sh") << "#!/bin/sh\n";
    fs::permissions(root / "plain.sh", fs::perms::owner_read | fs::perms::owner_write);
    // create_symlink takes the target first, so "dangling" points at "gone", which is never
    // created.
    fs::create_symlink(root / "gone", root / "dangling");
    const std::string r = root.string();
    // A folder fails as a Document. A path through a file fails Exists. The relative file.txt
    // resolves only when r is given as the working folder, so the case without a working folder
    // expects PathMissing even though the file exists.
    const PathCase cases[] = {
        {"a folder", r + "/folder", PathNeed::Exists, ProbeFailure::None},
        {"a missing folder", r + "/no-folder", PathNeed::Exists, ProbeFailure::PathMissing},
        {"a file", r + "/file.txt", PathNeed::Exists, ProbeFailure::None},
        {"a missing file", r + "/no-file.txt", PathNeed::Exists, ProbeFailure::PathMissing},
        {"a link to nothing", r + "/dangling", PathNeed::Exists, ProbeFailure::PathMissing},
        {"a path through a file", r + "/file.txt/inside", PathNeed::Exists, ProbeFailure::PathMissing},
        {"a document", r + "/file.txt", PathNeed::Document, ProbeFailure::None},
        {"a folder to print", r + "/folder", PathNeed::Document, ProbeFailure::PathMissing},
        {"an executable", r + "/bin/tool", PathNeed::Program, ProbeFailure::None},
        {"a file that is not executable", r + "/plain.sh", PathNeed::Program, ProbeFailure::NotExecutable},
        {"a folder as a program", r + "/folder", PathNeed::Program, ProbeFailure::NotExecutable},
        {"a missing program", r + "/bin/none", PathNeed::Program, ProbeFailure::PathMissing},
        {"a program found on PATH", "tool", PathNeed::Program, ProbeFailure::None},
        {"a program not on PATH", "no-such-tool", PathNeed::Program, ProbeFailure::PathMissing},
        {"relative, in the working folder", "file.txt", PathNeed::Exists, ProbeFailure::None, r},
        {"relative, from the program's folder", "file.txt", PathNeed::Exists, ProbeFailure::PathMissing},
        {"relative program in the working folder", "bin/tool", PathNeed::Program, ProbeFailure::None, r},
    };
    // With r/bin first in this environment, the bare name "tool" is expected to be found, while
    // "no-such-tool" is not.
    const ShellEnvironment environment{r + "/bin", "", r, "/"};
    for (const PathCase& c : cases) {
        // lookUpPath is called synchronously here, without the probe or its event loop.
        const ProbeAnswer a = lookUpPath({c.path, c.workingFolder, c.need}, environment);
        EXPECT_EQ(a.failure, c.failure) << c.what << ": " << a.errorText;
        EXPECT_EQ(a.errorText.empty(), c.failure == ProbeFailure::None) << c.what;
    }

    // Through the probe, on its worker threads.
    QtLinkProbe probe(kLimits);
    std::map<std::uint64_t, ProbeAnswer> answers;
    // This handler uses operator[], so, unlike the fixture's handler, it does not detect a second
    // answer.
    probe.setAnswerHandler([&](std::uint64_t id, const ProbeAnswer& a) { answers[id] = a; });
    probe.askPath(1, {r + "/folder", "", PathNeed::Exists});
    // "gone" exists only as a symlink target and was never created, so the lookup through the
    // probe must report PathMissing.
    probe.askPath(2, {r + "/gone", "", PathNeed::Exists});
    ASSERT_TRUE(waitFor([&] { return answers.size() == 2; }));
    EXPECT_EQ(answers[1].failure, ProbeFailure::None);
    EXPECT_EQ(answers[2].failure, ProbeFailure::PathMissing);
}

} // namespace

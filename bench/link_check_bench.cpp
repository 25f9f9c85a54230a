// "Check Links…" through the real main window over 10 000 links on 50 hosts of the link test server
// (127.0.0.2 to 127.0.0.51, each answering in 20 to 100 ms): the whole check's time against the least
// the limits allow (links / 16 at once * the mean answer time), the most requests the server saw
// open at once to one host and in all, and the longest pause of the window's event loop meanwhile.
// Runs on Qt's offscreen platform unless QT_QPA_PLATFORM names another.
#include "QuietServices.h"
#include "app/TForm1.h"
#include "collection/FileIO.h"
#include "collection/ItemType.h"
#include "collection/NodeStream.h"
#include "support/LinkTestServer.h"
#include "ui/LinkCheckWindow.h"

#include <QAction>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonObject>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <filesystem>

#include <time.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace bench_services;

constexpr int kHosts = 50;
constexpr double kMeanAnswerSeconds = 0.060; // the server's answers take 20 to 100 ms
constexpr int kAtOnce = 16;

double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

QStringList hosts() {
    QStringList list;
    for (int i = 2; i < 2 + kHosts; ++i)
        list << QStringLiteral("127.0.0.%1").arg(i);
    return list;
}

// A program folder whose links.goto holds `links` URL items in groups of 100, the hosts taking turns.
std::string programFolder(const LinkTestServer& server, int links) {
    const fs::path dir = fs::temp_directory_path() / ("wendelmoor-link-check-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir / "Info");
    Outline outline;
    Node* group = nullptr;
    for (int i = 0; i < links; ++i) {
        if (i % 100 == 0)
            group = outline.addChild(nullptr);
        Node* item = outline.addChild(group);
        item->data.ItemType = ItemType::Url;
        item->data.Name = "Page " + std::to_string(i);
        item->data.URL = server.address(QStringLiteral("/pages/%1").arg(i), i % kHosts);
    }
    writeFileSafely((dir / "links.goto").string(), writeOutline(outline));
    return dir.string() + "/";
}

void BM_CheckLinksInTheWindow(benchmark::State& state) {
    const int links = static_cast<int>(state.range(0));
    LinkTestServer server(hosts(), QStringLiteral("20-100"));
    const std::string folder = programFolder(server, links);
    QuietWindowServices quiet;
    auto window = std::make_unique<TForm1>(folder, quiet.services());
    TForm1& form = *window;
    form.FormCreate();
    form.resize(1024, 768);
    form.show();
    form.LinksTree().clearSelection();

    // The event loop's pauses: a timer due every 5 ms, and the longest gap between two of its ticks.
    QElapsedTimer sinceTick, sinceStart;
    qint64 longestGap = 0, longestGapAt = 0;
    // The window thread's own processor time between two ticks: the pause the program makes itself,
    // without the time other programs on a busy machine took the processor away.
    double threadSecondsAtTick = threadSeconds(), longestBusy = 0;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(5);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longestBusy = std::max(longestBusy, threadSeconds() - threadSecondsAtTick);
        threadSecondsAtTick = threadSeconds();
        if (sinceTick.elapsed() > longestGap) {
            longestGap = sinceTick.elapsed();
            longestGapAt = sinceStart.elapsed() - longestGap;
        }
        sinceTick.restart();
    });

    double seconds = 0;
    for (auto _ : state) {
        fs::remove(folder + "links.health"); // no results kept: the window checks at once
        longestGap = 0;
        longestBusy = 0;
        threadSecondsAtTick = threadSeconds();
        QElapsedTimer whole;
        whole.start();
        sinceTick.start();
        sinceStart.start();
        ticker.start();
        form.actionAt("Service/Check Links\u2026")->trigger();
        QEventLoop loop;
        QObject::connect(form.linkCheckWindow(), &LinkCheckWindow::checkEnded, &loop, &QEventLoop::quit);
        loop.exec(); // the check starts once the window is shown, and ends with checkEnded
        ticker.stop();
        seconds = whole.elapsed() / 1000.0;
        state.SetIterationTime(seconds);
        form.linkCheckWindow()->close();
    }
    const QJsonObject stats = server.stats();
    int mostPerHost = 0;
    for (const QJsonValue& open : stats["most_open"].toObject())
        mostPerHost = std::max(mostPerHost, open.toInt());
    std::size_t ok = 0;
    for (const auto& [key, record] : form.linkCheckWindow()->records().all())
        ok += record.result == LinkResult::Ok;
    const double least = links / double(kAtOnce) * kMeanAnswerSeconds;
    state.counters["least_seconds"] = least;
    state.counters["against_least"] = seconds / least;
    state.counters["most_per_host"] = mostPerHost;
    state.counters["most_at_once"] = stats["all_at_once"].toInt();
    state.counters["longest_pause_ms"] = static_cast<double>(longestGap);
    state.counters["longest_pause_from_s"] = longestGapAt / 1000.0; // when it began, from the command
    state.counters["longest_busy_ms"] = longestBusy * 1000;
    state.counters["links_ok"] = static_cast<double>(ok);
    window.reset(); // the results are written by then
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

BENCHMARK(BM_CheckLinksInTheWindow)->Arg(10000)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);

} // namespace

// The browser extension's requests over a 100 000-item collection, through the real pieces: the
// messaging host's session (the message read and checked, handed over through the hand-over socket) on
// a thread of its own, as in its own process, and the main window answering on its thread. One
// iteration is one message, from the moment the host has received it to the answer it writes back;
// the host's start, which a browser pays once per message, is not in it. The request desk alone, in
// the window without the socket, is beside it to read the share of the hand-over.
// Runs on Qt's offscreen platform unless QT_QPA_PLATFORM names another.
#include "QuietServices.h"
#include "SampleCollection.h"
#include "app/TForm1.h"
#include "bridge/RequestDesk.h"
#include "host/HostSession.h"
#include "host/RunningProgram.h"
#include "platform/qt/InstanceHandover.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace bench_services;

// A program folder with a links.goto of `items` sample items and a runtime folder of its own.
std::string programFolder(int items, SampleShape shape) {
    const std::string folder = sampleProgramFolder("bridge-bench", items, shape);
    fs::create_directories(folder + "runtime");
    fs::permissions(folder + "runtime", fs::perms::owner_all);
    return folder;
}

// The running program: the main window over the collection, answering the questions handed over.
struct Program : QuietWindowServices {
    Program(int items, SampleShape shape) : folder(programFolder(items, shape)), form(folder, services()) {
        qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(folder + "runtime"));
        form.FormCreate();
        form.resize(1024, 768);
        form.show();
        // The find's index, built in slices after start-up, is there when the extension asks.
        form.finder().buildIndex(std::chrono::hours(1));
        handover = std::make_unique<InstanceHandover>(QString::fromStdString(folder));
        QString error;
        handover->claim(error);
        handover->setQuestionHandler([this](const HandoverRequest& request, HandoverAnswer answer) {
            form.answerRequest(request.argument, [answer](const std::string& text) { answer.send(text); });
        });
    }
    std::string folder;
    TForm1 form;
    std::unique_ptr<InstanceHandover> handover;
};

// One program at a time: a million items of both shapes would hold twice the memory.
Program& program(int items, SampleShape shape = SampleShape::Links) {
    // Never destroyed: the window must not outlive the application object at exit.
    static auto& made = *new std::map<std::pair<int, SampleShape>, std::unique_ptr<Program>>;
    auto& p = made[{items, shape}];
    if (!p) {
        for (auto& [key, other] : made)
            if (other && key != std::pair{items, shape})
                other.reset();
        p = std::make_unique<Program>(items, shape);
    }
    return *p;
}

// The host's answer to one message, from its own thread, while the window's thread runs its events;
// the seconds the host took.
double throughTheHost(HostSession& session, const std::string& message, std::string& answer) {
    QEventLoop loop;
    double seconds = 0;
    std::thread host([&] {
        const auto start = std::chrono::steady_clock::now();
        answer = session.answer(message);
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    host.join();
    return seconds;
}

void requestThroughTheHost(benchmark::State& state, const std::string& message) {
    Program& p = program(static_cast<int>(state.range(0)));
    RunningProgram running(p.folder, p.folder);
    HostSession session(running);
    std::string answer;
    for (auto _ : state)
        state.SetIterationTime(throughTheHost(session, message, answer));
    if (answer.find("\"ok\":true") == std::string::npos)
        state.SkipWithError(answer.c_str());
    state.counters["answer_bytes"] = static_cast<double>(answer.size());
}

// Arguments: items, and the sample's shape (SampleShape; links when left out).
void requestAtTheDesk(benchmark::State& state, const std::string& message) {
    Program& p = program(static_cast<int>(state.range(0)),
                         state.range(1) ? static_cast<SampleShape>(state.range(1) - 1) : SampleShape::Links);
    std::optional<std::string> answer;
    for (auto _ : state)
        answer = p.form.requestDesk().answer(message);
    if (!answer || answer->find("\"ok\":true") == std::string::npos)
        state.SkipWithError("the desk did not answer");
    else
        state.counters["answer_bytes"] = static_cast<double>(answer->size());
}

const std::string kAdd = R"({"request":"add","url":"https://www.example.org/garden/report","title":"Garden report"})";
const std::string kFind = R"({"request":"find","query":"garden report","limit":10})";
const std::string kLookup = R"({"request":"lookup","url":"https://news.example.net/weekly/kestrel/river-notes"})";
const std::string kGroups = R"({"request":"groups"})";
const std::string kGroupsFound = R"({"request":"groups","query":"garden river"})";

} // namespace

BENCHMARK_CAPTURE(requestThroughTheHost, find, kFind)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(requestThroughTheHost, lookup, kLookup)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(requestThroughTheHost, groups, kGroups)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(requestAtTheDesk, find, kFind)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(requestAtTheDesk, lookup, kLookup)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(requestAtTheDesk, groups, kGroups)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(requestAtTheDesk, groupsFound, kGroupsFound)->Arg(100000)->Unit(benchmark::kMillisecond);
// The questions that walk the collection, at a million items of both shapes (second argument: 1 links,
// 2 everyday), after those above: one program is kept at a time.
BENCHMARK_CAPTURE(requestAtTheDesk, lookup, kLookup)->ArgsProduct({{1000000}, {1, 2}})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(requestAtTheDesk, groups, kGroups)->ArgsProduct({{1000000}, {1, 2}})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(requestAtTheDesk, groupsFound, kGroupsFound)
    ->ArgsProduct({{1000000}, {1, 2}})
    ->Unit(benchmark::kMillisecond);
// Last: each adds an item.
BENCHMARK_CAPTURE(requestThroughTheHost, add, kAdd)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(requestAtTheDesk, add, kAdd)->Arg(100000)->Unit(benchmark::kMillisecond);

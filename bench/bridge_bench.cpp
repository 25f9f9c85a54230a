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
std::string programFolder(int items) {
    const std::string folder = sampleProgramFolder("bridge-bench", items);
    fs::create_directories(folder + "runtime");
    fs::permissions(folder + "runtime", fs::perms::owner_all);
    return folder;
}

// The running program: the main window over the collection, answering the questions handed over.
struct Program : QuietWindowServices {
    explicit Program(int items) : folder(programFolder(items)), form(folder, services()) {
        qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(folder + "runtime"));
        form.FormCreate();
        form.resize(1024, 768);
        form.show();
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

Program& program(int items) {
    // Never destroyed: the window must not outlive the application object at exit.
    static auto& made = *new std::map<int, std::unique_ptr<Program>>;
    auto& p = made[items];
    if (!p)
        p = std::make_unique<Program>(items);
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

void requestAtTheDesk(benchmark::State& state, const std::string& message) {
    Program& p = program(static_cast<int>(state.range(0)));
    std::optional<std::string> answer;
    for (auto _ : state)
        answer = p.form.requestDesk().answer(message);
    if (!answer || answer->find("\"ok\":true") == std::string::npos)
        state.SkipWithError("the desk did not answer");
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
// Last: each adds an item.
BENCHMARK_CAPTURE(requestThroughTheHost, add, kAdd)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(requestAtTheDesk, add, kAdd)->Arg(100000)->Unit(benchmark::kMillisecond);

// The main window over a 100 000-item collection: from start to the first painted window (also with an
// empty collection and with 300 000 items, to read the others against), and the
// cost of a focus move, expanding a branch, scrolling a page and adding an item, each with the repaint
// it causes.
// And the longest pause of the window's event loop while it works on its own (EventLoopPause/): the
// start-up after the window shows (the find index built in slices), an automatic save, typing into the
// find bar, and an import of 100 000 bookmarks, at 100 000 and 1 000 000 items of both sample shapes;
// beside it the window's own work in its busiest turn and the time it waited for a processor, which
// tell the program's part of a pause from the rest of the machine's.
// Runs on Qt's offscreen platform unless QT_QPA_PLATFORM names another.
#include "QuietServices.h"
#include "SampleCollection.h"
#include "app/TForm1.h"
#include "exchange/BookmarkExport.h"
#include "platform/UnavailableHotKeyService.h"
#include "platform/qt/QtBackgroundWork.h"
#include "ui/FindBar.h"
#include "ui/OutlineView.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QScrollBar>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <functional>

namespace {

using namespace bench_services;

std::string programFolder(int items, SampleShape shape = SampleShape::Links) {
    return sampleProgramFolder("window-bench", items, shape);
}

struct Window : QuietWindowServices {
    QtBackgroundWork backgroundWork; // imports run beside the window, as in the program
    TForm1 form;
    explicit Window(int items, SampleShape shape = SampleShape::Links) : form(programFolder(items, shape), withWork()) {
        backgroundWork.setParent(&form);
    }
    TForm1Services withWork() {
        const TForm1Services s = services();
        return TForm1Services{s.dialogs,   s.hotKeys,        s.clipboard,      s.shell,
                              s.clock,     s.tray,           s.browserWindows, s.urlCache,
                              s.autostart, s.collectionLock, s.preferences,    backgroundWork};
    }
    void showAndPaint() {
        form.FormCreate();
        form.resize(1024, 768);
        form.show();
        form.repaint(); // the first paint happens here, synchronously
    }
};

void paintNow(QWidget* w) {
    w->repaint();
    QCoreApplication::processEvents();
}

void BM_StartToFirstPaint(benchmark::State& state) {
    const int items = static_cast<int>(state.range(0));
    programFolder(items);
    for (auto _ : state) {
        auto window = std::make_unique<Window>(items);
        window->showAndPaint();
        state.PauseTiming();
        window.reset(); // closing saves: outside the measured time
        state.ResumeTiming();
    }
}

void BM_FocusMove(benchmark::State& state) {
    Window window(static_cast<int>(state.range(0)));
    window.showAndPaint();
    Outline& tree = window.form.LinksTree();
    Node* node = tree.first();
    tree.setFocused(node);
    for (auto _ : state) {
        Node* next = tree.nextSibling(node) ? tree.nextSibling(node) : tree.first();
        tree.setFocused(next);
        paintNow(window.form.linksTreeView()->viewport());
        node = next;
    }
}

void BM_ExpandBranch(benchmark::State& state) {
    Window window(static_cast<int>(state.range(0)));
    window.showAndPaint();
    Outline& tree = window.form.LinksTree();
    Node* branch = tree.first();
    for (auto _ : state) {
        tree.setExpanded(branch, true);
        paintNow(window.form.linksTreeView()->viewport());
        state.PauseTiming();
        tree.setExpanded(branch, false);
        paintNow(window.form.linksTreeView()->viewport());
        state.ResumeTiming();
    }
}

void BM_ScrollPage(benchmark::State& state) {
    Window window(static_cast<int>(state.range(0)));
    window.showAndPaint();
    Outline& tree = window.form.LinksTree();
    tree.setExpandedAll(true);
    paintNow(window.form.linksTreeView()->viewport());
    QScrollBar* bar = window.form.linksTreeView()->verticalScrollBar();
    for (auto _ : state) {
        int next = bar->value() + bar->pageStep();
        bar->setValue(next > bar->maximum() ? 0 : next);
        paintNow(window.form.linksTreeView()->viewport());
    }
}

// A new item, focused and painted, in an everyday collection: after the last top-level item, or
// inside the first open group.
void BM_AddItem(benchmark::State& state, Node* (*place)(Outline&)) {
    Window window(static_cast<int>(state.range(0)), SampleShape::Everyday);
    window.showAndPaint();
    Outline& tree = window.form.LinksTree();
    for (auto _ : state) {
        Node* added = place(tree);
        tree.setFocused(added);
        paintNow(window.form.linksTreeView()->viewport());
        state.PauseTiming();
        tree.deleteNode(added);
        paintNow(window.form.linksTreeView()->viewport());
        state.ResumeTiming();
    }
}

// What the window's thread did while `work` ran for `span`, measured with a timer that asks for a turn of
// the event loop every millisecond: the longest gap between two of its ticks (the pause a person
// feels), the most processor time the thread itself spent within one gap (the window's own work, which
// a busy machine does not change), and how long the thread waited for a processor in all (what the
// rest of the machine added).
struct Pauses {
    double longestMs = 0;
    double longestBusyMs = 0;
    double waitedMs = 0;
};

double threadCpuMs() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The time this thread has waited for a processor, from the system's scheduler statistics; 0 where
// they are not kept.
double threadWaitMs() {
    std::ifstream stats("/proc/thread-self/schedstat");
    unsigned long long running = 0, waiting = 0;
    stats >> running >> waiting;
    return static_cast<double>(waiting) / 1e6;
}

Pauses measurePauses(const std::function<void()>& work, std::chrono::milliseconds span) {
    Pauses pauses;
    QElapsedTimer clock;
    qint64 last = 0;
    double lastCpu = threadCpuMs();
    QTimer ticks;
    ticks.setTimerType(Qt::PreciseTimer);
    ticks.setInterval(1);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        const double cpu = threadCpuMs();
        pauses.longestMs = std::max(pauses.longestMs, static_cast<double>(now - last) / 1e6);
        pauses.longestBusyMs = std::max(pauses.longestBusyMs, cpu - lastCpu);
        last = now;
        lastCpu = cpu;
    });
    const double waitedBefore = threadWaitMs();
    clock.start();
    ticks.start();
    QTimer::singleShot(0, work);
    // The loop sleeps between events as the program's own does: a loop that polls without waiting would
    // keep a processor busy, and the system would then make the window's thread wait its turn behind
    // any other work.
    QEventLoop loop;
    QTimer::singleShot(span, &loop, &QEventLoop::quit);
    loop.exec();
    ticks.stop();
    pauses.waitedMs = threadWaitMs() - waitedBefore;
    return pauses;
}

// An HTML bookmark file of 100 000 sample links, made once.
std::string bookmarkFile() {
    static const std::string path = [] {
        const std::string html = programFolder(100000) + "bookmarks.html";
        const std::string error = exportCollectionFile(programFolder(100000) + "links.goto", html);
        if (!error.empty())
            throw std::runtime_error(error);
        return html;
    }();
    return path;
}

enum class Operation { StartUp, AutoSave, FindTyping, Import };

void BM_EventLoopPause(benchmark::State& state, SampleShape shape, Operation operation) {
    const int items = static_cast<int>(state.range(0));
    programFolder(items, shape);
    if (operation == Operation::Import)
        bookmarkFile();
    Pauses pauses;
    for (auto _ : state) {
        auto window = std::make_unique<Window>(items, shape);
        window->showAndPaint();
        TForm1& form = window->form;
        if (operation == Operation::StartUp) {
            // From the shown window until the find index is built (slices between the events).
            pauses = measurePauses([] {}, std::chrono::milliseconds(items >= 1000000 ? 4000 : 1500));
        } else {
            while (!form.finder().buildIndex(std::chrono::hours(1))) {
            }
            QCoreApplication::processEvents();
            if (operation == Operation::AutoSave) {
                form.LinksTree().editRecord(form.LinksTree().first(), [](LinkItem& item) { item.Name = "Renamed"; });
                pauses =
                    measurePauses([&form] { form.documents().saveInBackground(); }, std::chrono::milliseconds(500));
                form.documents().waitForBackgroundSaves();
            } else if (operation == Operation::FindTyping) {
                form.Find1Click();
                pauses = measurePauses(
                    [&form] {
                        const QString query = "kernel guide";
                        for (int typed = 1; typed <= query.size(); ++typed)
                            QTimer::singleShot(40 * typed, &form, [&form, typed, query] {
                                form.findBar()->box()->setText(query.left(typed));
                            });
                    },
                    std::chrono::milliseconds(700));
            } else {
                pauses = measurePauses([&form] { form.importBookmarkPath(bookmarkFile()); },
                                       std::chrono::milliseconds(items >= 1000000 ? 6000 : 3000));
            }
        }
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
    state.counters["longest_pause_ms"] = pauses.longestMs;
    state.counters["longest_busy_ms"] = pauses.longestBusyMs;
    state.counters["waited_for_cpu_ms"] = pauses.waitedMs;
}

void registerEventLoopPauses() {
    const std::pair<const char*, Operation> operations[] = {{"start_up", Operation::StartUp},
                                                            {"auto_save", Operation::AutoSave},
                                                            {"find_typing", Operation::FindTyping},
                                                            {"import", Operation::Import}};
    for (const int items : {100000, 1000000})
        for (const SampleShape shape : kSampleShapes)
            for (const auto& [name, operation] : operations)
                benchmark::RegisterBenchmark(
                    ("EventLoopPause/" + std::string(name) + "/" + std::string(sampleName(shape))).c_str(),
                    BM_EventLoopPause, shape, operation)
                    ->Arg(items)
                    ->Unit(benchmark::kMillisecond)
                    ->Iterations(1);
}

const bool registered = (registerEventLoopPauses(), true);

BENCHMARK(BM_StartToFirstPaint)->Arg(0)->Arg(100000)->Arg(300000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_AddItem, top_level,
                  [](Outline& tree) { return tree.insertAfter(tree.root()->child(tree.rootCount() - 1)); })
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_AddItem, in_first_group,
                  [](Outline& tree) {
                      // After the first child of the first open group at the top level.
                      for (Node* top : tree.root()->children())
                          if (top->isExpanded() && top->childCount() > 0)
                              return tree.insertAfter(top->child(0));
                      return tree.insertAfter(tree.first());
                  })
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(BM_FocusMove)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExpandBranch)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollPage)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

// The find bar and the quick launcher over 100 000 and 1 000 000 items of both sample shapes: one key
// typed (the search over the index, narrowed from the last key's result where the query only grew, and
// the list's update and repaint), the search alone, with the index and reading every record, and the
// quick launcher's box shown. Runs on Qt's offscreen platform unless QT_QPA_PLATFORM names another.
#include "MemoryProbe.h"
#include "SampleCollection.h"
#include "find/Finder.h"
#include "ui/FindBar.h"
#include "ui/FoundItemList.h"
#include "ui/QuickLauncherBox.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// A sample outline with a finder (its index built) and a shown find bar, made once per size and shape;
// also a finder that reads every record.
struct Searched {
    Searched(int items, SampleShape shape) {
        {
            MemoryProbe probe;
            buildSampleCollection(outline, items, shape);
            collectionBytes = static_cast<double>(probe.residentGrowth());
        }
        finder = std::make_unique<Finder>(outline);
        {
            MemoryProbe probe;
            const auto start = std::chrono::steady_clock::now();
            finder->buildIndex(std::chrono::hours(1));
            indexSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            indexBytes = static_cast<double>(probe.residentGrowth());
        }
        reading = std::make_unique<Finder>(outline, localeDateOrder(), false);
        bar = std::make_unique<FindBar>(*finder, FindBar::Actions{[](Node*) {}, [](Node*) {}, [] {}});
        bar->resize(800, 240);
        bar->open();
        QCoreApplication::processEvents();
    }
    Outline outline;
    double collectionBytes = 0;
    double indexBytes = 0;
    double indexSeconds = 0;
    std::unique_ptr<Finder> finder;
    std::unique_ptr<Finder> reading;
    std::unique_ptr<FindBar> bar;
};

// One size and shape at a time: the benchmarks are registered that way, and a million items of both
// would hold twice the memory.
Searched& searched(const benchmark::State& state, SampleShape shape) {
    const int items = static_cast<int>(state.range(0));
    // Never destroyed: the widgets must not outlive the application object at exit.
    static auto& made = *new std::map<std::pair<int, SampleShape>, std::unique_ptr<Searched>>;
    auto& s = made[{items, shape}];
    if (!s) {
        for (auto& [key, other] : made)
            if (other && key != std::pair{items, shape})
                other.reset();
        s = std::make_unique<Searched>(items, shape);
    }
    return *s;
}

void setIndexCounters(benchmark::State& state, const Searched& s) {
    const double items = static_cast<double>(state.range(0));
    state.counters["collection_bytes_per_item"] = s.collectionBytes / items;
    state.counters["index_bytes_per_item"] = s.indexBytes / items;
    state.counters["index_build_ms"] = s.indexSeconds * 1000;
}

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Types the query key by key, over and over: every iteration is one key, ending with the repaint.
// The mean hides the slowest key (the second letter after the first reads the most), so each key's
// mean wall and thread time is a counter too: key1_ms, key1_cpu_ms, ..., and the slowest of them. A
// search run aside (BackgroundFind.h) is in the wall time, not in the window's thread time.
template <class Box> void typeInto(benchmark::State& state, Searched& s, Box& box, const std::string& query) {
    std::size_t typed = 0;
    std::size_t found = 0;
    std::vector<double> wall(query.size()), cpu(query.size());
    std::vector<int> keys(query.size());
    for (auto _ : state) {
        typed = typed % query.size() + 1;
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = threadCpuSeconds();
        box.box()->setText(QString::fromStdString(query.substr(0, typed)));
        while (box.searching()) // a large collection is searched aside: the key ends with its list
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        box.list()->viewport()->repaint();
        QCoreApplication::processEvents();
        wall[typed - 1] += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        cpu[typed - 1] += threadCpuSeconds() - cpuStart;
        ++keys[typed - 1];
        found += static_cast<std::size_t>(box.list()->count());
    }
    benchmark::DoNotOptimize(found);
    setIndexCounters(state, s);
    double slowest = 0;
    double slowestCpu = 0;
    for (std::size_t k = 0; k < query.size(); ++k) {
        if (keys[k] == 0)
            continue;
        const double ms = wall[k] * 1000 / keys[k];
        const double cpuMs = cpu[k] * 1000 / keys[k];
        state.counters["key" + std::to_string(k + 1) + "_ms"] = ms;
        state.counters["key" + std::to_string(k + 1) + "_cpu_ms"] = cpuMs;
        slowest = std::max(slowest, ms);
        slowestCpu = std::max(slowestCpu, cpuMs);
    }
    state.counters["slowest_key_ms"] = slowest;
    state.counters["slowest_key_cpu_ms"] = slowestCpu;
}

void typing(benchmark::State& state, SampleShape shape, std::string query) {
    Searched& s = searched(state, shape);
    typeInto(state, s, *s.bar, query);
}

// The same keys typed into the quick launcher's box (ten matches, the most recently launched first
// among equals).
void launcherTyping(benchmark::State& state, SampleShape shape, std::string query) {
    Searched& s = searched(state, shape);
    QuickLauncherBox box(*s.finder, [](Node*) {});
    box.open();
    QCoreApplication::processEvents();
    typeInto(state, s, box, query);
}

// The search alone, without the list, over the whole index (the last result is forgotten first, so
// that nothing is narrowed), or reading every record.
void searchOnly(benchmark::State& state, SampleShape shape, std::string query, bool indexed) {
    Searched& s = searched(state, shape);
    Finder& finder = indexed ? *s.finder : *s.reading;
    std::size_t total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        finder.find("\x01");
        state.ResumeTiming();
        total += finder.find(query).total;
    }
    state.counters["matches"] = static_cast<double>(finder.find(query).total);
    setIndexCounters(state, s);
}

// Items inserted and deleted, then the next search: it sees the outline as it is now.
void searchAfterChanges(benchmark::State& state, SampleShape shape, int changes) {
    Searched& s = searched(state, shape);
    Node* middle = s.outline.first();
    for (int i = 0; i < 1000 && middle; ++i)
        middle = s.outline.next(middle);
    for (auto _ : state) {
        for (int i = 0; i < changes; ++i) {
            Node* added = s.outline.insertNode(middle, AttachMode::After);
            added->data.Name = "Kestrel river " + std::to_string(i);
            s.outline.deleteNode(s.outline.insertNode(middle, AttachMode::Before));
        }
        benchmark::DoNotOptimize(s.finder->find("river").total);
        state.PauseTiming();
        for (int i = 0; i < changes; ++i)
            s.outline.deleteNode(s.outline.next(middle));
        s.finder->find("river");
        state.ResumeTiming();
    }
}

// The quick launcher's box from its key to shown and painted (the box made before, as the window
// makes it at start).
void launcherShown(benchmark::State& state, SampleShape shape) {
    Searched& s = searched(state, shape);
    QuickLauncherBox box(*s.finder, [](Node*) {});
    for (auto _ : state) {
        box.open();
        box.repaint();
        QCoreApplication::processEvents();
        state.PauseTiming();
        box.hide();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

void registerAll() {
    // Queries of the sample's words: a common word, a rare one typed out, two words, an address part,
    // one that matches nothing (every item looked at in full), and the first one and two letters typed
    // (nearly every item matches).
    const std::pair<const char*, const char*> queries[] = {
        {"common_word", "river"},    {"two_words", "kernel guide"},
        {"address", "wiki.example"}, {"field_prefix", "url:moorland"},
        {"no_match", "zzqx"},        {"one_letter", "r"},
        {"two_letters", "ri"},
    };
    // Arguments: items, shape (SampleShape); names end in /ITEMS/SHAPE.
    for (int items : {100000, 1000000}) {
        for (SampleShape shape : kSampleShapes) {
            auto add = [&](std::string name, auto run, auto... arguments) {
                name += "/";
                name += sampleName(shape);
                benchmark::RegisterBenchmark(name.c_str(), run, shape, arguments...)
                    ->Arg(items)
                    ->Unit(benchmark::kMillisecond)
                    ->UseRealTime();
            };
            for (const auto& [name, query] : queries) {
                if (std::string_view(query).size() > 2) // typing one or two letters over and over types nothing new
                {
                    add(std::string("FindKey/") + name, typing, std::string(query));
                    add(std::string("LauncherKey/") + name, launcherTyping, std::string(query));
                }
                add(std::string("FindSearchOnly/") + name, searchOnly, std::string(query), true);
                add(std::string("FindSearchReadingRecords/") + name, searchOnly, std::string(query), false);
            }
            add("FindAfterInsertAndDelete", searchAfterChanges, 1);
            add("FindAfterBurstOfChanges", searchAfterChanges, 10);
            add("QuickLauncherShown", launcherShown);
        }
    }
}

const bool registered = (registerAll(), true);

} // namespace

// A press of a hot key at 100 000 and 1 000 000 items of the everyday sample (about one item in fifty
// carries a hot key): the items the press launches, found by their hot key text, right after an edit
// of an item's key, and for reference by the walk over every item a press used to make.
#include "SampleCollection.h"
#include "launch/HotKeyItems.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

namespace {

struct Keyed {
    Outline outline;
    HotKeyItems carriers{outline};
    std::string text; // the hot key text of the sample's first item that has one
    Node* carrier = nullptr;
    explicit Keyed(int items) {
        buildSampleCollection(outline, items, SampleShape::Everyday);
        for (Node* n = outline.first(); n && !carrier; n = outline.next(n))
            if (!n->data.HotKey.empty()) {
                carrier = n;
                text = n->data.HotKey.str();
            }
        carriers.itemsWith(text); // made, as after the first press
    }
};

// One size at a time: a million items of the sample hold much memory.
Keyed& keyed(int items) {
    static std::map<int, std::unique_ptr<Keyed>> made;
    auto found = made.find(items);
    if (found == made.end()) {
        made.clear();
        found = made.emplace(items, std::make_unique<Keyed>(items)).first;
    }
    return *found->second;
}

void BM_ItemsOfAPress(benchmark::State& state) {
    Keyed& k = keyed(static_cast<int>(state.range(0)));
    std::size_t found = 0;
    for (auto _ : state)
        found = k.carriers.itemsWith(k.text).size();
    state.counters["items_launched"] = static_cast<double>(found);
}

void BM_ItemsOfAPressAfterAnEdit(benchmark::State& state) {
    Keyed& k = keyed(static_cast<int>(state.range(0)));
    bool taken = false;
    for (auto _ : state) {
        taken = !taken;
        k.outline.editRecord(k.carrier, [&](LinkItem& item) { item.HotKey = taken ? "" : k.text; });
        benchmark::DoNotOptimize(k.carriers.itemsWith(k.text).size());
    }
    k.outline.editRecord(k.carrier, [&](LinkItem& item) { item.HotKey = k.text; });
}

void BM_ItemsOfAPressByWalking(benchmark::State& state) {
    Keyed& k = keyed(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::vector<Node*> items;
        k.outline.forEach([&](Node* n) {
            if (std::string_view(n->data.HotKey) == k.text)
                items.push_back(n);
        });
        benchmark::DoNotOptimize(items.size());
    }
}

} // namespace

BENCHMARK(BM_ItemsOfAPress)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ItemsOfAPressAfterAnEdit)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ItemsOfAPressByWalking)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

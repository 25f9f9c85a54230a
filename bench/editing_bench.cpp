// The outline editing commands on a 100 000-item collection: select all + "Down", deleting 50 000
// items, copying and pasting 10 000 items, grouping 10 000 items, "Group Items", "Up", "Down", "Right"
// and "Left" on a run of 20 000 siblings, dropping 500 links from a browser. Each runs on the
// outline alone and through the main window's handler with the outline view attached and repainted, in the same run, so
// the view's share of the time shows. Runs on Qt's offscreen platform unless QT_QPA_PLATFORM names another.
#include "QuietServices.h"
#include "SampleCollection.h"
#include "SampleSelections.h"
#include "app/TForm1.h"
#include "collection/FileIO.h"
#include "collection/NodeStream.h"
#include "editing/Deletion.h"
#include "editing/FileDrop.h"
#include "editing/OutlineClipboard.h"
#include "editing/Restructure.h"
#include "exchange/DroppedLinks.h"
#include "platform/UnavailableHotKeyService.h"
#include "ui/OutlineModel.h"
#include "ui/OutlineView.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <utility>

namespace {

namespace fs = std::filesystem;

// Size of the sample collection that every benchmark here reloads, so both the outline-only and
// the window runs start from the same 100 000 items.
constexpr int kItems = 100'000;

using namespace bench_services;

// The sample collection as a collection file, made once.
const Bytes& sampleFile() {
    // The lambda runs only on the first call. Every later reload reads these same bytes, so each
    // iteration starts from an identical outline, and the cost of building it stays out of all
    // timings.
    static const Bytes bytes = [] {
        Outline outline;
        buildSampleCollection(outline, kItems);
        return writeOutline(outline);
    }();
    return bytes;
}

// Where the commands run: an outline alone, or the main window with its view.
class Bench {
public:
    virtual ~Bench() = default;
    virtual Outline& tree() = 0;
    virtual void up() = 0;
    virtual void down() = 0;
    virtual void right() = 0;
    virtual void left() = 0;
    virtual void remove() = 0;
    virtual void copy() = 0;
    virtual void paste() = 0;
    virtual void group() = 0;
    // Drops the data below the first top-level item, as a browser's drag ends.
    virtual void drop(const QMimeData& data) = 0;
    virtual void settle() {} // the repaint that makes the change visible
    // Each reload reads the sample into whatever outline tree() returns and clears the selection,
    // so every benchmark chooses its own. settle() then repaints, so the reload's repaint is not
    // charged to the next timed command.
    void reload() {
        readOutline(tree(), sampleFile());
        tree().clearSelection();
        settle();
    }
};

// Calls the editing functions directly on its own outline, with no view attached. These timings
// are the baseline that the Window runs are compared against.
class OutlineBench : public Bench {
public:
    Outline& tree() override { return outline_; }
    void up() override { MoveItemsUp(outline_); }
    void down() override { MoveItemsDown(outline_); }
    void right() override { MoveItemsRight(outline_); }
    void left() override { MoveItemsLeft(outline_); }
    void remove() override { DelNodes(outline_); }
    void copy() override { clipboard_.CopyNode(); }
    void paste() override { clipboard_.PasteNode(); }
    void group() override { GroupItems(outline_); }
    // Turns each MIME format into a pair of format name and bytes, parses the links from those
    // pairs and attaches them below the first item. This gives the same placement that WindowBench
    // reaches by dropping on the view.
    void drop(const QMimeData& data) override {
        std::vector<DragFormat> formats;
        for (const QString& type : data.formats())
            formats.push_back({type.toStdString(), data.data(type).toStdString()});
        LinksDropped(outline_, droppedLinks(formats), outline_.first(), DropPosition::Below);
    }

private:
    Outline outline_;
    MemoryClipboard memory_;
    QuietDialogs dialogs_;
    // Declared after outline_, memory_ and dialogs_ because members are built in declaration
    // order, and this member refers to all three when it is constructed.
    OutlineClipboard clipboard_{outline_, 1, 4242, memory_, dialogs_};
};

class WindowBench : public Bench {
public:
    WindowBench() {
        // The process id in the folder name keeps simultaneous benchmark runs from sharing one
        // folder.
        const fs::path dir = fs::temp_directory_path() / ("wendelmoor-editing-bench-" + std::to_string(::getpid()));
        fs::create_directories(dir / "Info");
        folder_ = dir;
        form_ = std::make_unique<TForm1>(dir.string() + "/",
                                         TForm1Services{dialogs_, hotKeys_, clipboard_, shell_, clock_, tray_});
        // FormCreate runs before the window is shown. The forced repaint means the first timed
        // iteration does not pay for the window's first paint.
        form_->FormCreate();
        form_->resize(1024, 768);
        form_->show();
        form_->repaint();
    }
    ~WindowBench() override {
        // The window is destroyed before its folder is removed. Any error from the removal is
        // ignored, so destruction does not throw.
        form_.reset();
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    Outline& tree() override { return form_->LinksTree(); }
    void up() override { form_->Up1Click(); }
    void down() override { form_->Down1Click(); }
    void right() override { form_->Right1Click(); }
    void left() override { form_->Left1Click(); }
    void remove() override { form_->DeleteLink_mpClick(); }
    void copy() override { form_->CopyLink_mpClick(); }
    void paste() override { form_->PasteLink_mpClick(); }
    void group() override { form_->GroupItems1Click(); }
    void drop(const QMimeData& data) override {
        OutlineView* view = form_->linksTreeView();
        const QRect row = view->visualRect(view->outlineModel().indexOf(tree().first()));
        // One pixel above the bottom edge of the first row. The drop is meant to land in that
        // row's lower part, matching the Below position that OutlineBench passes.
        const QPoint point(row.center().x(), row.bottom() - 1);
        // A drag-enter is sent before the drop, as a real drag delivers one first. Both events
        // carry the same data and allowed actions.
        QDragEnterEvent enter(point, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &enter);
        QDropEvent event(point, Qt::CopyAction | Qt::MoveAction, &data, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &event);
    }
    void settle() override {
        // Repaints the view synchronously, then handles pending events, so deferred updates caused
        // by a command fall inside the timed region.
        form_->linksTreeView()->viewport()->repaint();
        QCoreApplication::processEvents();
    }

private:
    QuietDialogs dialogs_;
    UnavailableHotKeyService hotKeys_;
    MemoryClipboard clipboard_;
    NoShell shell_;
    SystemClock clock_;
    NoTrayIcon tray_;
    fs::path folder_;
    std::unique_ptr<TForm1> form_;
};

template <class B> void BM_SelectAllDown(benchmark::State& state) {
    B bench;
    bench.reload();
    // Select-all is timed together with Down and the repaint. The counter reports the number of
    // top-level items left when the run ends.
    for (auto _ : state) {
        bench.tree().selectAll();
        bench.down();
        bench.settle();
    }
    state.counters["moved"] = static_cast<double>(bench.tree().rootCount());
}

// "Down" alone, with everything selected beforehand: the command's share of the time above.
template <class B> void BM_DownAfterSelectAll(benchmark::State& state) {
    B bench;
    bench.reload();
    for (auto _ : state) {
        // Selecting everything and repainting are paused, so the timing covers only Down and the
        // repaint that follows it.
        state.PauseTiming();
        bench.tree().selectAll();
        bench.settle();
        state.ResumeTiming();
        bench.down();
        bench.settle();
    }
}

template <class B> void BM_Delete50000(benchmark::State& state) {
    B bench;
    int before = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The outline is reloaded on every iteration because deletion consumes the items. Because
        // before is taken just ahead of the removal, the counter gives the count removed in the
        // last iteration.
        bench.reload();
        selectSpreadLinks(bench.tree(), 50'000);
        before = bench.tree().totalCount();
        state.ResumeTiming();
        bench.remove();
        bench.settle();
    }
    state.counters["deleted"] = static_cast<double>(before - bench.tree().totalCount());
}

// All 50 000 children of one group selected and deleted (a large imported folder emptied): each
// removal once moved every sibling after it.
template <class B> void BM_DeleteSiblings50000(benchmark::State& state) {
    B bench;
    for (auto _ : state) {
        state.PauseTiming();
        bench.reload();
        Outline& tree = bench.tree();
        // A new empty item is inserted before the first one, and 50 000 fresh children are added
        // and selected under it. The deletion therefore removes one long run of siblings of a
        // single parent.
        Node* group = tree.insertNode(tree.first(), AttachMode::Before);
        for (int i = 0; i < 50'000; ++i)
            tree.setSelected(tree.addChild(group), true);
        bench.settle();
        state.ResumeTiming();
        bench.remove();
        bench.settle();
    }
}

template <class B> void BM_CopyPaste10000(benchmark::State& state) {
    B bench;
    bench.reload();
    // The outline is loaded once. Each iteration adds a focused top-level target, and the pasted
    // count is read from that target's children. The target is then deleted together with them, so
    // the next iteration starts from the same size.
    Outline& tree = bench.tree();
    int pasted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        selectSpreadLinks(tree, 10'000);
        Node* target = tree.addChild(nullptr);
        tree.setFocused(target);
        state.ResumeTiming();
        bench.copy();
        bench.paste();
        bench.settle();
        state.PauseTiming();
        pasted = target->childCount();
        tree.deleteNode(target);
        state.ResumeTiming();
    }
    state.counters["pasted"] = pasted;
}

template <class B> void BM_Group10000(benchmark::State& state) {
    B bench;
    int grouped = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bench.reload();
        selectSpreadLinks(bench.tree(), 10'000);
        state.ResumeTiming();
        bench.group();
        bench.settle();
        // Read inside the timed region: the child count of the first selected item's parent after
        // grouping.
        grouped = bench.tree().firstSelected()->parent()->childCount();
    }
    state.counters["grouped"] = grouped;
}

// One command on the run of selected siblings: "Group Items", "Up", "Down", "Right" or "Left".
template <class B, void (Bench::*Command)()> void BM_SiblingRun(benchmark::State& state) {
    // Command is a pointer to a Bench member. Calling it through the derived object runs that
    // class's override, so one template covers all five commands on both targets.
    B bench;
    for (auto _ : state) {
        state.PauseTiming();
        bench.reload();
        selectSiblingRun(bench.tree());
        bench.settle();
        state.ResumeTiming();
        (bench.*Command)();
        bench.settle();
    }
    // The number of items still selected after the command, reported as the count moved.
    state.counters["moved"] = static_cast<double>(bench.tree().selectedCount());
}

// 500 tabs dragged from a browser: every address in the URI list, the first with its title in UTF-16.
template <class B> void BM_DropLinks500(benchmark::State& state) {
    B bench;
    bench.reload();
    QMimeData data;
    QByteArray list;
    // 500 addresses, each ending in CRLF as the URI-list format expects.
    for (int i = 0; i < 500; ++i)
        list += "https://tab" + QByteArray::number(i) + ".example.org/some/path/to/a/page?id=" + QByteArray::number(i) +
                "\r\n";
    data.setData("text/uri-list", list);
    const QString first = "https://tab0.example.org/some/path/to/a/page?id=0\nThe first tab";
    // The title entry is the first address and a title separated by a newline. Its raw UTF-16
    // units are stored as bytes, two per character, in the machine's byte order.
    data.setData("text/x-moz-url", QByteArray(reinterpret_cast<const char*>(first.utf16()), first.size() * 2));
    int dropped = 0;
    for (auto _ : state) {
        // The drop lands directly after the first top-level item. Deleting child 1 as many times
        // as items arrived removes exactly the dropped ones and restores the outline, with that
        // cleanup outside the timing.
        const int before = bench.tree().rootCount();
        bench.drop(data);
        bench.settle();
        state.PauseTiming();
        dropped = bench.tree().rootCount() - before;
        for (int i = 0; i < dropped; ++i)
            bench.tree().deleteNode(bench.tree().root()->child(1));
        bench.settle();
        state.ResumeTiming();
    }
    state.counters["dropped"] = dropped;
}

// Every benchmark is registered twice, under Outline/ and Window/, in the same binary. Comparing
// each pair shows the view's share of the time.
BENCHMARK(BM_SelectAllDown<OutlineBench>)->Name("Outline/SelectAllDown")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DownAfterSelectAll<OutlineBench>)->Name("Outline/DownAfterSelectAll")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Delete50000<OutlineBench>)->Name("Outline/Delete50000")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteSiblings50000<OutlineBench>)->Name("Outline/DeleteSiblings50000")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyPaste10000<OutlineBench>)->Name("Outline/CopyPaste10000")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Group10000<OutlineBench>)->Name("Outline/Group10000")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectAllDown<WindowBench>)->Name("Window/SelectAllDown")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DownAfterSelectAll<WindowBench>)->Name("Window/DownAfterSelectAll")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Delete50000<WindowBench>)->Name("Window/Delete50000")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteSiblings50000<WindowBench>)->Name("Window/DeleteSiblings50000")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyPaste10000<WindowBench>)->Name("Window/CopyPaste10000")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Group10000<WindowBench>)->Name("Window/Group10000")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SiblingRun<OutlineBench, &Bench::group>)
    ->Name("Outline/GroupSiblings20000")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SiblingRun<OutlineBench, &Bench::up>)->Name("Outline/UpSiblings20000")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SiblingRun<OutlineBench, &Bench::down>)->Name("Outline/DownSiblings20000")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SiblingRun<OutlineBench, &Bench::right>)
    ->Name("Outline/RightSiblings20000")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SiblingRun<OutlineBench, &Bench::left>)->Name("Outline/LeftSiblings20000")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SiblingRun<WindowBench, &Bench::group>)->Name("Window/GroupSiblings20000")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SiblingRun<WindowBench, &Bench::up>)->Name("Window/UpSiblings20000")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SiblingRun<WindowBench, &Bench::down>)->Name("Window/DownSiblings20000")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SiblingRun<WindowBench, &Bench::right>)->Name("Window/RightSiblings20000")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SiblingRun<WindowBench, &Bench::left>)->Name("Window/LeftSiblings20000")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DropLinks500<OutlineBench>)->Name("Outline/DropLinks500")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DropLinks500<WindowBench>)->Name("Window/DropLinks500")->Unit(benchmark::kMillisecond);

} // namespace

// A 1 MB note: shown in the note pane, stored from it, and read as plain text (the clipboard, the
// column, the find), plain and formatted.
#include "collection/Outline.h"
#include "notes/StoredNote.h"
#include "ui/NotePane.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextEdit>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

namespace {

constexpr std::size_t kNoteBytes = 1 << 20;

// Lines of words, as a long note pasted from a text: plain, or each line a paragraph with a bold word
// and a link, as a formatted note from the editor.
std::string longNote(bool formatted) {
    std::string note = formatted ? std::string(Notes::kFormattedMark) + "<html><body>" : std::string();
    for (int line = 0; note.size() < kNoteBytes; ++line) {
        const std::string words = "line " + std::to_string(line) + " of a long note about links and folders";
        if (formatted)
            note += "<p><b>" + words + "</b> see <a href=\"https://example.org/" + std::to_string(line) +
                    "\">here</a></p>\n";
        else
            note += words + "\n";
    }
    return formatted ? note + "</body></html>" : note;
}

// A pane on the screen, as the user meets it: a hidden editor lays nothing out.
struct ShownPane {
    NotePane pane;
    ShownPane() {
        pane.resize(700, 400);
        pane.show();
        QApplication::processEvents();
    }
};

// Until the note is in the editor and painted, readable: a large formatted note as its plain text, its
// formatting still being read (FormattedNoteReady).
void ShowInPane(benchmark::State& state) {
    Outline outline;
    Node* item = outline.addChild(nullptr);
    item->data.Note = longNote(state.range(0) != 0);
    ShownPane shown;
    for (auto _ : state) {
        shown.pane.showNoteOf(item);
        shown.pane.repaint(); // what the user sees; the rest is laid out in steps between events
        state.PauseTiming();
        while (shown.pane.readingFormattedNote()) // not to share the cores with the next round
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        shown.pane.showNoteOf(nullptr);
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * item->data.Note.size()));
}
BENCHMARK(ShowInPane)->ArgNames({"formatted"})->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Until a large formatted note is editable with its formatting, and the longest the window waited for
// an event meanwhile.
void FormattedNoteReady(benchmark::State& state) {
    Outline outline;
    Node* item = outline.addChild(nullptr);
    item->data.Note = longNote(true);
    ShownPane shown;
    // A timer due every millisecond: the longest gap between its ticks is the longest the window held.
    QElapsedTimer sinceTick;
    qint64 longestPause = 0;
    QTimer tick;
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        longestPause = std::max(longestPause, sinceTick.nsecsElapsed());
        sinceTick.restart();
    });
    for (auto _ : state) {
        shown.pane.showNoteOf(item);
        sinceTick.start();
        tick.start();
        while (shown.pane.readingFormattedNote())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        tick.stop();
        state.PauseTiming();
        shown.pane.showNoteOf(nullptr);
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["longest_pause_ms"] = static_cast<double>(longestPause) / 1e6;
}
BENCHMARK(FormattedNoteReady)->Unit(benchmark::kMillisecond)->UseRealTime();

void StoredFormOfEditedNote(benchmark::State& state) {
    Outline outline;
    Node* item = outline.addChild(nullptr);
    item->data.Note = longNote(state.range(0) != 0);
    NotePane pane;
    pane.showNoteOf(item);
    pane.editor()->insertPlainText("x");
    for (auto _ : state)
        benchmark::DoNotOptimize(pane.storedForm());
}
BENCHMARK(StoredFormOfEditedNote)->ArgNames({"formatted"})->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void PlainText(benchmark::State& state) {
    const std::string note = longNote(true);
    for (auto _ : state)
        benchmark::DoNotOptimize(Notes::plainTextOf(note));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * note.size()));
}
BENCHMARK(PlainText)->Unit(benchmark::kMillisecond);

void FirstLine(benchmark::State& state) {
    const std::string note = longNote(true);
    for (auto _ : state)
        benchmark::DoNotOptimize(Notes::firstLineOf(note));
}
BENCHMARK(FirstLine)->Unit(benchmark::kMicrosecond);

} // namespace

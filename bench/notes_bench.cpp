// A 1 MB note: shown in the note pane, stored from it, and read as plain text (the clipboard, the
// column, the find), plain and formatted.
#include "collection/Outline.h"
#include "notes/StoredNote.h"
#include "ui/NotePane.h"

#include <QTextEdit>
#include <benchmark/benchmark.h>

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

void ShowInPane(benchmark::State& state) {
    Outline outline;
    Node* item = outline.addChild(nullptr);
    item->data.Note = longNote(state.range(0) != 0);
    NotePane pane;
    for (auto _ : state) {
        pane.showNoteOf(item);
        state.PauseTiming();
        pane.showNoteOf(nullptr);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * item->data.Note.size()));
}
BENCHMARK(ShowInPane)->ArgNames({"formatted"})->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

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

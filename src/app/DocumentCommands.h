// The document commands of the main window: start-up load, "Open", "Save", "Save As", and what
// happens to the work when the program ends. Errors from below reach the user through the general
// error display (Dialogs::showError).
//
// Work is never lost without a word: every save stores what editors hold first (PendingEdits);
// the work of a refused start, which belongs to no collection, is offered "Save As…", "Discard" or
// "Cancel" before it is left (closing, opening another collection), and is kept in its unsaved-work
// file wherever nobody can be asked.
#pragma once

#include "collection/AutoSave.h"
#include "collection/Documents.h"
#include "platform/Dialogs.h"

#include <functional>

// Who may be asked as the program ends: the user closing the window may; nobody may on a termination
// signal; at logout the session manager decides (and is asked only when a question is needed).
struct EndingQuestions {
    std::function<bool()> mayAsk = [] { return true; };       // a question about the work
    std::function<bool()> mayShowError = [] { return true; }; // an error that keeps the program open
};

inline constexpr const char* kUnsavedWorkQuestion = "Save them as a new collection?";

class DocumentCommands {
public:
    DocumentCommands(Documents& documents, AutoSave& autoSave, Dialogs& dialogs)
        : documents_(documents), autoSave_(autoSave), dialogs_(dialogs) {}

    // Start-up: the collection given on the command line, else "links.goto" in the data folder.
    void setStartCollection(std::string path) { startCollection_ = std::move(path); }
    void loadStartCollection();
    // Says where the work of earlier refused starts was kept, when its files are still there.
    void tellOfUnsavedWork();
    void Open2Click();
    // Opens the collection at path, as "Open" does after its dialog (a second start hands it over,
    // the collection list's entries).
    void openCollection(const std::string& path);
    void Save_mp_Click();
    void SaveAs_mp_Click();

    // True when the program may end now: the collection was written, or the work of a refused start
    // was saved elsewhere, discarded, or (nobody to ask) kept in its unsaved-work file. False keeps the
    // program open (a failed save was shown, or the user cancelled) so that nothing is lost.
    bool mayEnd(const EndingQuestions& questions = {});
    // Closing the window.
    bool FormClose() { return mayEnd(); }

private:
    FileDialogRequest collectionDialog(const char* title) const;
    // Runs a command; an error raised below it is shown and ends the command. True when none was.
    template <class Command> bool guarded(Command&& command);
    // The work of a refused start, before it is left: true when it may be left (saved elsewhere,
    // discarded, or there is none).
    bool settleUnsavedWork(const char* leaving);
    bool saveAs();
    bool keepUnsaved();

    Documents& documents_;
    AutoSave& autoSave_;
    Dialogs& dialogs_;
    std::string startCollection_;
};

/*
 * Carries out the window's file commands (open, save, save as, loading the first collection) and
 * decides whether the program may end. Work without a collection file, where currentPath is empty,
 * counts as unsaved. Before such work is left behind, settleUnsavedWork offers Save As, Discard or
 * Cancel. Document operations run inside guarded, which turns a std::exception into an error
 * dialog and a false result. The ask-or-keep choice is left to mayEnd's EndingQuestions.
 */
#include "DocumentCommands.h"

#include "collection/RecoveryFiles.h"

#include <exception>

// Only exceptions derived from std::exception are caught and shown; any other kind leaves this
// function. The bool lets callers such as saveAs and keepUnsaved stop or report failure.
template <class Command> bool DocumentCommands::guarded(Command&& command) {
    try {
        command();
        return true;
    } catch (const std::exception& e) {
        dialogs_.showError(e.what());
        return false;
    }
}

FileDialogRequest DocumentCommands::collectionDialog(const char* title) const {
    return {title, documents_.infoFolder(), "Wendelmoor files|*.goto", "goto"};
}

void DocumentCommands::loadStartCollection() {
    guarded(
        [&] { documents_.LoadTree(startCollection_.empty() ? documents_.defaultCollectionPath() : startCollection_); });
}

// Skips unsavedPath, the file for the current run's own unsaved work. The message is shown only if
// at least one other file is found.
void DocumentCommands::tellOfUnsavedWork() {
    std::string files;
    for (const std::string& file : unsavedFilesIn(documents_.programFolder()))
        if (file != documents_.unsavedPath())
            files += "\n" + file;
    if (!files.empty())
        dialogs_.showMessage("Work done in an earlier run, while its collection could not be opened, was kept in:\n" +
                             files +
                             "\n\nOpen it with \"File\" > \"Open\" to take it back; delete the file once you have.");
}

void DocumentCommands::Open2Click() {
    std::optional<std::string> path = dialogs_.askOpenFileName(collectionDialog("Open"));
    // A cancelled dialog or a path that does not exist ends the command without any message.
    // Unsaved work is settled only after the path has been checked.
    if (path && fileExists(*path) && settleUnsavedWork("opening another collection"))
        guarded([&] { documents_.LoadTree(*path); });
}

void DocumentCommands::openCollection(const std::string& path) {
    if (!fileExists(path))
        dialogs_.showError("The collection \"" + path + "\" does not exist.");
    else if (settleUnsavedWork("opening another collection"))
        guarded([&] { documents_.LoadTree(path); });
}

void DocumentCommands::Save_mp_Click() {
    if (!documents_.currentPath().empty()) {
        guarded([&] { documents_.Save(); });
        return;
    }
    // When refusal is non-empty, its text is added in parentheses after kNoFileToSave. Answer 0 is
    // the first button, "Save As…".
    const std::string why = documents_.refusal().empty() ? "" : " (" + documents_.refusal() + ")";
    if (dialogs_.askQuestion(std::string(kNoFileToSave) + why + "\n\nSave the work as a new collection?",
                             {"Save As\u2026", "Cancel"}) == 0)
        saveAs();
}

void DocumentCommands::SaveAs_mp_Click() { saveAs(); }

bool DocumentCommands::saveAs() {
    std::optional<std::string> path = dialogs_.askSaveFileName(collectionDialog("Save As"));
    if (!path)
        return false;
    // Read before SaveTree runs, because dropUnsaved applies only when the work had no collection
    // before this save.
    const bool wasUntitled = documents_.currentPath().empty();
    if (!guarded([&] { documents_.SaveTree(*path); }))
        return false;
    if (wasUntitled)
        documents_.dropUnsaved(); // the work has its collection now
    return true;
}

bool DocumentCommands::settleUnsavedWork(const char* leaving) {
    if (!documents_.currentPath().empty())
        return true;
    // Pending edits are stored before the question is put to autoSave_, so that the check also
    // covers edits not yet stored.
    documents_.pendingEdits().storeAll();
    if (!autoSave_.holdsUnsavedWork())
        return true;
    const std::string why = documents_.refusal().empty() ? "" : ": " + documents_.refusal();
    switch (dialogs_.askQuestion("The changes made since the start are not saved to a collection" + why +
                                     ".\n\nBefore " + leaving + ": " + kUnsavedWorkQuestion,
                                 {"Save As\u2026", "Discard", "Cancel"})) {
    // The answer is the index of the chosen button: 0 is Save As, 1 is Discard. Cancel, and any
    // other value, returns false and keeps the program where it was.
    case 0:
        return saveAs();
    case 1:
        documents_.dropUnsaved();
        return true;
    default:
        return false;
    }
}

bool DocumentCommands::keepUnsaved() {
    return guarded([&] { documents_.saveUnsaved(); });
}

// True means the program may end. A collection that fails to save on close keeps the program open
// only when the error can be shown. Otherwise the work goes to the unsaved file.
bool DocumentCommands::mayEnd(const EndingQuestions& questions) {
    if (!documents_.currentPath().empty()) {
        try {
            documents_.SaveOnClose();
            return true;
        } catch (const std::exception& e) {
            if (questions.mayShowError()) {
                dialogs_.showError(std::string(e.what()) +
                                   "\n\nThe program stays open, so that the work can be saved elsewhere.");
                return false;
            }
            return keepUnsaved(); // nobody to tell: the work goes to the data folder
        }
    }
    documents_.pendingEdits().storeAll();
    if (!autoSave_.holdsUnsavedWork())
        return true;
    // When no question may be asked, the untitled work is kept through keepUnsaved rather than
    // lost.
    if (questions.mayAsk())
        return settleUnsavedWork("closing");
    return keepUnsaved();
}

// The document logic: which collection file the outline belongs to, and loading and saving it.
//
// A file is opened only when its first bytes are a collection header this program reads; anything
// else (a text file, an empty file, a folder, a file that cannot be read, one another program holds,
// one of a newer version) is refused and changes nothing.
//
// A damaged collection (a readable header, then damage) is never overwritten: the outline shows what
// could be read and belongs from then on to a recovery file beside the damaged one (see
// RecoveryFiles.h), which the next save or closing writes. When such a recovery file of it was
// written after the damaged file, it is opened instead, so that the work goes on in one file. The
// damaged file keeps its bytes, and nothing the user does afterwards is lost.
//
// When the start collection is refused, the outline belongs to no collection: the refusal says why,
// automatic saves (and endings nobody can be asked about) keep the work in an unsaved-work file in
// the data folder, and "Save As" gives it a collection.
//
// Every save first stores what editors hold (PendingEdits).
#pragma once

#include "BackgroundWriter.h"
#include "CollectionLock.h"
#include "CollectionPreload.h"
#include "FileIO.h"
#include "Outline.h"
#include "PendingEdits.h"

#include <chrono>
#include <ctime>
#include <map>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// A collection file that could not be read. what() is the full text for the user; streamMessage()
// is the reader's own message.
class CollectionLoadError : public std::runtime_error {
public:
    CollectionLoadError(const std::string& text, std::string streamMessage, int number)
        : std::runtime_error(text), streamMessage_(std::move(streamMessage)), number_(number) {}
    const std::string& streamMessage() const { return streamMessage_; }
    int number() const { return number_; } // the stream error number, 0 for a file system error

private:
    std::string streamMessage_;
    int number_;
};

inline constexpr const char* kNoFileToSave = "There is no file to save.";

class Documents {
public:
    // programFolder ends with a slash: fixed paths are built by appending to it.
    Documents(Outline& linksTree, std::string programFolder);

    const std::string& programFolder() const { return programFolder_; }
    std::string defaultCollectionPath() const { return defaultCollectionPathIn(programFolder_); }
    static std::string defaultCollectionPathIn(const std::string& programFolder) {
        return programFolder + "links.goto";
    }
    std::string infoFolder() const { return programFolder_ + "Info/"; }

    const std::string& currentPath() const { return currentPath_; }
    // The text of the status panel that names the open collection.
    std::string statusText() const { return " " + currentPath_; }

    // Saves the collection being left (when there is one), then makes `path` the current collection
    // and reads it when the file exists; a missing file leaves the outline as it is, to be written
    // there by the next save. Throws FileError when the collection being left cannot be saved (nothing
    // else happens then), CollectionInUseError when another program holds the file and
    // CollectionLoadError when the file is damaged (what could be read is shown, and belongs to a
    // recovery file, or a newer recovery file of it is opened instead) or is refused (nothing
    // changes). The texts say what happened and what became of the work.
    void LoadTree(const std::string& path);
    // The next LoadTree takes what the preload read when it read that file as it still is.
    void offerPreload(CollectionPreload* preload) { preload_ = preload; }
    // The walk the preload made over the outline it read, when the last LoadTree opened that outline
    // (StartWalk.h); once only. Taken before anything can change the outline.
    std::optional<StartWalk> takeStartWalk() { return std::exchange(startWalk_, std::nullopt); }

    // Writes the whole outline to `path` and makes it the current collection. A failed save throws
    // FileError and leaves the file, the current path and the status as they were.
    void SaveTree(const std::string& path);

    // "Save": writes the current collection; false when there is none.
    bool Save();

    // Closing the window: the collection is always written when there is a current path.
    void SaveOnClose();

    // An automatic save of the current collection (or, while the start collection is refused, of the
    // unsaved-work file): the outline is taken as it is now (a snapshot, OutlineSnapshot.h), and
    // written (after a backup, when one is due) by the background writer. Returns the write's id, 0
    // when there is nowhere to save.
    std::uint64_t saveInBackground();
    // Where automatic saves go: the current collection, else the unsaved-work file, else nowhere.
    std::string automaticSavePath() const { return currentPath_.empty() ? unsavedPath_ : currentPath_; }

    // While the start collection is refused (no current collection): that file, and why, as the end
    // of a sentence ("\"links.goto\" is not a Wendelmoor collection"); empty otherwise.
    const std::string& refusal() const { return refusal_; }
    // The unsaved-work file of a refused start, and whether the work has been written there.
    const std::string& unsavedPath() const { return unsavedPath_; }
    bool unsavedWritten() const { return unsavedWritten_; }
    // Writes the outline to the unsaved-work file now (an ending nobody can be asked about; also when
    // the collection itself could not be written then). Throws FileError.
    void saveUnsaved();
    // The work of the refused start was saved elsewhere or discarded: its unsaved-work file goes, and
    // the outline counts as holding no unsaved work.
    void dropUnsaved();

    // The collections whose backups "Restore Backup…" offers: the current one (or the refused one),
    // and the one a recovery file keeps the work of.
    std::vector<std::string> collectionsWithBackups() const;

    // The editors whose held changes every save stores first.
    PendingEdits& pendingEdits() { return pendingEdits_; }
    // Returns once no automatic save is being written.
    void waitForBackgroundSaves() { writer_.waitIdle(); }
    // The automatic saves finished since the last call.
    std::vector<BackgroundWriter::Result> takeBackgroundResults() { return writer_.takeResults(); }
    // Told when the outline is what the current file holds: after it was read or written.
    void setCleanListener(std::function<void()> listener) { clean_ = std::move(listener); }
    // Where the time for backups comes from (the tests give their own): the local time that names
    // them and the running time that spaces them an hour apart.
    struct BackupClock {
        std::function<std::time_t()> wall = [] { return std::time(nullptr); };
        std::function<std::chrono::steady_clock::time_point()> running = std::chrono::steady_clock::now;
    };
    void setBackupClock(BackupClock clock) { backupClock_ = std::move(clock); }

    // Told true when a collection starts being read or written and false when that ends, however
    // it ends (before an error reaches the caller): the window shows a busy cursor meanwhile.
    void setBusyIndicator(std::function<void(bool)> indicator) { busy_ = std::move(indicator); }

    // The lock taken on every collection the document makes its own (loading, "Save As"); a file
    // another program holds throws CollectionInUseError and is neither read nor written. Without
    // one, nothing is locked.
    void setLock(CollectionLock* lock) { lock_ = lock; }

private:
    // Shows the program busy for its lifetime; nested uses show it once.
    class BusyScope {
    public:
        explicit BusyScope(Documents& documents);
        ~BusyScope();
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;

    private:
        Documents& documents_;
    };

    // Reads the file at path into the outline (its lock taken); throws as LoadTree does.
    void open(const std::string& path, std::optional<ReadCollection> read);
    // Opens the newest recovery file of a damaged collection when one was written after it; false
    // when there is none or it cannot be read whole.
    bool openNewerRecovery(const std::string& damagedPath, const std::string& streamMessage, int number);
    // Nothing is opened: the refusal is kept for a start, and the error says what became of the work.
    [[noreturn]] void refuse(const std::string& path, const std::string& why, const std::string& text, int number = 0,
                             bool inUse = false);
    std::string nothingOpenedText() const;
    // Writes the outline to path, straight from the outline to the file: a recovery file as a private file.
    void writeCollection(const std::string& path) const;
    // The backup to make before `path` is written over, or an empty step: one before the first save
    // of the run over an existing file, then at most one an hour.
    std::function<void()> backupStepFor(const std::string& path);
    void announceClean() {
        if (clean_)
            clean_();
    }
    // Takes the lock of path, or throws CollectionInUseError saying it was not `refused`.
    void takeLock(const std::string& path, const char* refused);
    // Makes path the locked collection and gives back the lock of the one left.
    void moveLock(const std::string& path);

    Outline& linksTree_;
    std::string programFolder_;
    std::string currentPath_;
    std::function<void(bool)> busy_;
    int busyDepth_ = 0;
    std::function<void()> clean_;
    BackupClock backupClock_;
    std::map<std::string, std::chrono::steady_clock::time_point> lastBackup_; // by collection, this run
    BackgroundWriter writer_; // last: it finishes its writes before the rest goes
    CollectionLock* lock_ = nullptr;
    std::string lockedPath_; // the file opened: a recovery file is saved under the damaged file's lock
    CollectionPreload* preload_ = nullptr;
    std::optional<StartWalk> startWalk_; // of the outline the last LoadTree opened, when the preload read it
    PendingEdits pendingEdits_;
    bool started_ = false; // a first load was tried
    std::string refusal_;
    std::string unsavedPath_;
    bool unsavedWritten_ = false;
};

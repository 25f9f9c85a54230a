/*
 * Decides which collection file the outline belongs to, and loads and saves it. LoadTree first
 * saves the collection being left, then calls open. open uses a preloaded read or reads the file
 * itself, refuses bad headers, takes the file's lock, and swaps the read outline in. A damaged
 * file hands its work to a recovery file. Saves go through writeFileSafelyWith, after a backup
 * when one is due. busyDepth_, currentPath_, lockedPath_, refusal_ and unsavedPath_ are state
 * shared by all of these steps.
 */
#include "Documents.h"

#include "Backups.h"
#include "NodeStream.h"
#include "RecoveryFiles.h"

#include <filesystem>
#include <utility>

namespace {

// Only the last component is used, for the short refusal texts: "/data/links.goto" gives
// "links.goto".
std::string fileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

} // namespace

Documents::Documents(Outline& linksTree, std::string programFolder)
    : linksTree_(linksTree), programFolder_(std::move(programFolder)) {}

// busyDepth_ counts nested scopes, so the indicator is told true only on 0 to 1. When LoadTree
// calls SaveTree, the depth goes 1, 2, 1, 0 and the indicator hears true once and false once.
Documents::BusyScope::BusyScope(Documents& documents) : documents_(documents) {
    if (documents_.busyDepth_++ == 0 && documents_.busy_)
        documents_.busy_(true);
}

// The destructor also runs while an exception unwinds, so false is told before the error reaches
// the caller.
Documents::BusyScope::~BusyScope() {
    if (--documents_.busyDepth_ == 0 && documents_.busy_)
        documents_.busy_(false);
}

void Documents::LoadTree(const std::string& path) {
    BusyScope busy(*this);
    // With no collection open, an automatic save of the unsaved-work file may still be writing; it
    // must finish before another file is opened.
    if (!currentPath_.empty())
        SaveTree(currentPath_); // the collection being left is never lost
    else
        writer_.waitIdle();
    // The preload pointer is cleared, so it serves one load only. An empty result makes open read
    // the file itself.
    std::optional<ReadCollection> read =
        preload_ ? std::exchange(preload_, nullptr)->take(path, linksTree_.multiSelect()) : std::nullopt;
    // first is true only for the first LoadTree of the run, whether or not it succeeded.
    const bool first = !std::exchange(started_, true);
    try {
        open(path, std::move(read));
    } catch (...) {
        // A start refused: the outline is as the program made it, no work of the user's yet.
        if (first && currentPath_.empty() && !refusal_.empty())
            announceClean();
        throw;
    }
}

void Documents::open(const std::string& path, std::optional<ReadCollection> read) {
    // Cleared first, so that a walk from an earlier load is never taken for this one.
    startWalk_.reset();
    std::error_code ignored;
    // A preloaded read counts as existing. If the file system cannot tell, the path is treated as
    // missing.
    const bool exists = read || std::filesystem::exists(path, ignored);
    // A file that cannot be opened or read (no permission, a folder) is not damaged: nothing of it
    // is known, so nothing changes.
    FileBytes bytes;
    // refuse never returns, so readCollection below runs only on bytes that were actually read.
    if (exists && !read) {
        try {
            bytes = readWholeFile(path);
        } catch (const FileError& e) {
            refuse(path, "\"" + fileName(path) + "\" could not be read", e.what());
        }
        read = readCollection(std::move(bytes), linksTree_.multiSelect());
    }
    // The headers are checked before the lock is taken, so a refused file is never locked.
    if (read && read->header == CollectionHeader::NotACollection)
        refuse(path, "\"" + fileName(path) + "\" is not a Wendelmoor collection",
               "\"" + path + "\" is not a Wendelmoor collection.");
    if (read && read->header == CollectionHeader::NewerVersion)
        refuse(path, "\"" + fileName(path) + "\" was written by a newer Wendelmoor",
               "\"" + path + "\" was written by a newer version of Wendelmoor, which this one cannot read.",
               StreamErrorNumber::UnknownVersion);
    // Reopening the file already locked, such as a damaged file whose recovery file is being
    // saved, does not take its lock a second time.
    if (path != lockedPath_) {
        try {
            takeLock(path, "opened here");
        } catch (const CollectionInUseError& e) {
            refuse(path, "\"" + fileName(path) + "\" is open in another Wendelmoor", e.what(), 0, true);
        }
    }
    // The old lock is given back only now, after the new one is held.
    moveLock(path);
    refusal_.clear();
    // A missing file keeps the outline as it is. Clean is not announced, because the file does not
    // yet hold it.
    if (!exists) {
        currentPath_ = path;
        return;
    }
    // openNewerRecovery either returns false or throws, so this block runs for an undamaged read
    // or when no usable recovery file exists.
    if (read->streamMessage.empty() || !openNewerRecovery(path, read->streamMessage, read->number)) {
        // Read into a fresh outline and taken over afterwards, so that listeners see one change.
        linksTree_.swapContents(*read->outline);
        startWalk_ = std::move(read->startWalk);
    }
    const std::string& message = read->streamMessage;
    if (message.empty()) {
        currentPath_ = path;
        announceClean();
        return;
    }
    // Saves now go to a fresh recovery file, while lockedPath_ stays on the damaged file.
    currentPath_ = freeRecoveryPathFor(path);
    throw CollectionLoadError(message + "\n\nThe file \"" + path +
                                  "\" was left unchanged. What could be read is shown and will be saved to \"" +
                                  currentPath_ + "\".",
                              message, read->number);
}

// Never returns true: a usable recovery file ends in a CollectionLoadError that tells the user it
// was opened.
bool Documents::openNewerRecovery(const std::string& damagedPath, const std::string& streamMessage, int number) {
    const std::string recovery = newerRecoveryOf(damagedPath);
    if (recovery.empty())
        return false;
    std::optional<ReadCollection> read;
    try {
        read = readCollection(readWholeFile(recovery), linksTree_.multiSelect());
    } catch (const FileError&) {
        return false;
    }
    // A recovery file that is itself damaged or refused is not used.
    if (read->header != CollectionHeader::Readable || !read->streamMessage.empty())
        return false;
    linksTree_.swapContents(*read->outline);
    currentPath_ = recovery;
    announceClean();
    throw CollectionLoadError(
        streamMessage + "\n\nThe file \"" + damagedPath +
            "\" is damaged and was left unchanged. The work saved since it was found damaged is in \"" + recovery +
            "\", which was opened instead; saves go there.",
        streamMessage, number);
}

void Documents::refuse(const std::string& path, const std::string& why, const std::string& text, int number,
                       bool inUse) {
    // A refusal is recorded only at a start with nothing open. The unsaved-work path is chosen
    // once and then kept.
    if (currentPath_.empty()) {
        refusal_ = why;
        if (unsavedPath_.empty())
            unsavedPath_ = freeUnsavedPathFor(programFolder_, path);
    }
    const std::string full = text + "\n\n" + nothingOpenedText();
    if (inUse)
        throw CollectionInUseError(full);
    throw CollectionLoadError(full, text, number);
}

std::string Documents::nothingOpenedText() const {
    if (!currentPath_.empty())
        return "Nothing was opened; the collection that was open stays open.";
    return "No collection is open: what you do now is kept in \"" + unsavedPath_ +
           "\" until you give it a collection with \"Save As\".";
}

void Documents::writeCollection(const std::string& path) const {
    // A recovery file is written as a private file, so a symbolic link in its place is replaced,
    // not followed.
    writeFileSafelyWith(
        path, [this](int file) { writeOutline(linksTree_, file); },
        isRecoveryFile(path) ? SaveTarget::PrivateFile : SaveTarget::Collection);
}

void Documents::SaveTree(const std::string& path) {
    BusyScope busy(*this);
    pendingEdits_.storeAll();
    // An automatic save still being written would land after this one.
    writer_.waitIdle();
    // Saving under another name makes that file the collection: its lock comes first, and the lock
    // of the file left is given back only once the save has worked.
    const bool anotherFile = path != currentPath_ && path != lockedPath_;
    // Throws before anything is written when another program holds the target.
    if (anotherFile)
        takeLock(path, "written");
    try {
        if (std::function<void()> backup = backupStepFor(path))
            backup();
        writeCollection(path);
    } catch (...) {
        // Only the newly taken lock is released. lockedPath_ is untouched, so the file that was
        // open stays locked.
        if (anotherFile && lock_)
            lock_->release(path);
        throw;
    }
    if (anotherFile)
        moveLock(path);
    currentPath_ = path;
    refusal_.clear();
    announceClean();
}

std::uint64_t Documents::saveInBackground() {
    const std::string target = automaticSavePath();
    if (target.empty())
        return 0;
    pendingEdits_.storeAll();
    // Stays true once set: the unsaved-work file then holds work that dropUnsaved must remove.
    unsavedWritten_ = unsavedWritten_ || target == unsavedPath_;
    const bool recovery = isRecoveryFile(target);
    const SaveTarget kind = recovery ? SaveTarget::PrivateFile : SaveTarget::Collection;
    // The bytes are made from a snapshot in a process of its own, so that the window does not wait for
    // them; where no process can be made, here.
    BackgroundWriter::Job job{target, {}, backupStepFor(target), kind, OutlineSnapshot::take(linksTree_)};
    // No snapshot could be made, so the bytes are produced here on the calling thread.
    if (!job.snapshot)
        job.bytes = writeOutline(linksTree_);
    return writer_.write(std::move(job));
}

void Documents::saveUnsaved() {
    BusyScope busy(*this);
    pendingEdits_.storeAll();
    writer_.waitIdle();
    if (unsavedPath_.empty())
        unsavedPath_ = freeUnsavedPathFor(programFolder_, currentPath_);
    writeFileSafelyWith(
        unsavedPath_, [this](int file) { writeOutline(linksTree_, file); }, SaveTarget::PrivateFile);
    unsavedWritten_ = true;
    announceClean();
}

void Documents::dropUnsaved() {
    // Waiting first keeps a background write from creating the file again after it is removed.
    writer_.waitIdle();
    std::error_code ignored;
    if (unsavedWritten_)
        std::filesystem::remove(unsavedPath_, ignored);
    unsavedWritten_ = false;
    announceClean();
}

std::vector<std::string> Documents::collectionsWithBackups() const {
    std::vector<std::string> collections;
    // With nothing open, the list starts from the origin of the unsaved-work path.
    const std::string own = currentPath_.empty() ? originOfRecovery(unsavedPath_) : currentPath_;
    if (!own.empty())
        collections.push_back(own);
    // When own is a recovery file, the damaged collection it came from is offered too.
    if (const std::string origin = originOfRecovery(own); !origin.empty())
        collections.push_back(origin);
    return collections;
}

std::function<void()> Documents::backupStepFor(const std::string& path) {
    if (!fileExists(path))
        return {};
    // Spaced by running time: saves at 0:00, 0:30 and 1:05 after start give backups at 0:00 and
    // 1:05. The time is recorded even if the backup later fails.
    const auto now = backupClock_.running();
    const auto last = lastBackup_.find(path);
    if (last != lastBackup_.end() && now - last->second < std::chrono::hours(1))
        return {};
    lastBackup_[path] = now;
    // A backup that cannot be made does not stop the save: the save itself matters more.
    return [path, when = backupClock_.wall()] {
        try {
            makeBackup(path, when);
        } catch (const FileError&) {
        }
    };
}

void Documents::takeLock(const std::string& path, const char* refused) {
    std::string holder;
    // Without a lock object, every path is accepted.
    if (lock_ && !lock_->take(path, holder))
        throw CollectionInUseError("The collection \"" + path + "\" is open in another Wendelmoor (" + holder +
                                   "), so it was not " + refused + ". Close it there first.");
}

void Documents::moveLock(const std::string& path) {
    // The file left keeps its lock until a different path takes over.
    if (lock_ && !lockedPath_.empty() && lockedPath_ != path)
        lock_->release(lockedPath_);
    lockedPath_ = path;
}

bool Documents::Save() {
    if (currentPath_.empty())
        return false;
    SaveTree(currentPath_);
    return true;
}

void Documents::SaveOnClose() {
    if (!currentPath_.empty())
        SaveTree(currentPath_);
}

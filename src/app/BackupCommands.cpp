/*
 * Lists the backups of one or more collections with a caption each and puts one back in place of
 * the open outline. To count its items, each backup is read whole into its own Outline; a file
 * that cannot be read gets a caption saying so. Restoring reads the backup before it touches the
 * outline, so a failed read leaves everything as it was. Only after that are the outline's
 * top-level nodes deleted and the backup's moved in.
 */
#include "BackupCommands.h"

#include "collection/Backups.h"
#include "collection/FileIO.h"
#include "collection/NodeStream.h"

#include <algorithm>
#include <ctime>
#include <exception>
#include <filesystem>
#include <memory>

namespace {

// The backup read whole; throws StreamError or FileError.
std::unique_ptr<Outline> readBackup(const std::string& path, bool multiSelect = true) {
    // The new outline's multi-select setting is the caller's, so a restored outline matches the
    // one it replaces.
    auto outline = std::make_unique<Outline>(multiSelect);
    readOutline(*outline, readWholeFile(path));
    return outline;
}

// Puts a space before every third digit from the right: 1234 gives "1 234", and 1234567 gives "1
// 234 567" (first at 4, then at 1).
std::string groupedCount(int count) {
    std::string digits = std::to_string(count);
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(static_cast<std::size_t>(i), " ");
    return digits;
}

} // namespace

std::vector<BackupEntry> backupEntries(const std::vector<std::string>& collections) {
    struct Found {
        Backup backup;
        std::string of; // the collection's file name, for any but the open one
    };
    std::vector<Found> found;
    // The first collection's backups get an empty name, which later leaves "(of …)" out of their
    // captions.
    for (std::size_t i = 0; i < collections.size(); ++i)
        for (Backup& backup : listBackups(collections[i]))
            found.push_back({std::move(backup),
                             i == 0 ? std::string() : std::filesystem::path(collections[i]).filename().string()});
    auto stamp = [](const Found& f) {
        char text[32];
        std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &f.backup.taken);
        return std::string(text);
    };
    // The fixed-width, zero-padded stamp text sorts like the time, newest first. stable_sort keeps
    // equal stamps in the order they were gathered, so the open collection's come first.
    std::stable_sort(found.begin(), found.end(), [&](const Found& a, const Found& b) { return stamp(a) > stamp(b); });
    std::vector<BackupEntry> entries;
    for (const Found& f : found) {
        std::string caption = stamp(f) + " \u2014 ";
        // StreamError is caught first, so a damaged file is told apart from one that fails in any
        // other way.
        try {
            const int count = readBackup(f.backup.path)->totalCount();
            caption += groupedCount(count) + (count == 1 ? " item" : " items");
        } catch (const StreamError&) {
            caption += "damaged";
        } catch (const std::exception&) {
            caption += "cannot be read";
        }
        if (!f.of.empty())
            caption += " (of " + f.of + ")";
        entries.push_back({f.backup.path, caption});
    }
    return entries;
}

bool RestoreBackup(Outline& links, const std::string& backupPath, Dialogs& dialogs) {
    std::unique_ptr<Outline> backup;
    try {
        backup = readBackup(backupPath, links.multiSelect());
    } catch (const std::exception& e) {
        dialogs.showError(std::string(e.what()) + "\n\nThe backup \"" + backupPath +
                          "\" was not restored; nothing was changed.");
        return false;
    }
    // Top-level node by top-level node (each with its subtree), as the undo history records them.
    while (!links.isEmpty())
        links.deleteNode(links.root()->child(links.rootCount() - 1));
    while (!backup->isEmpty())
        links.takeNode(*backup, backup->root()->child(0), nullptr, AttachMode::LastChild);
    // A backup with no items leaves the outline empty and nothing focused.
    if (!links.isEmpty())
        links.setFocused(links.root()->child(0));
    return true;
}

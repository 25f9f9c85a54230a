/*
 * Runs the import and export commands through BackgroundWork. Import has three stages: the file is
 * read (and its address keys made) in one run, the collection is searched for those keys in short
 * slices, and the new group is built in a second run. The outline is changed only after all three
 * stages, on the window's thread. A stage that returns false (cancelled) returns nullptr at once,
 * and any exception is shown through Dialogs. Export gathers the items first and writes them in
 * one run.
 */
#include "BookmarkCommands.h"

#include "collection/FileIO.h"
#include "exchange/BookmarkExport.h"
#include "exchange/BookmarkImport.h"
#include "exchange/HtmlBookmarks.h"
#include "exchange/KnownAddressWalk.h"

#include <chrono>
#include <optional>

namespace {

// Attaches the built group, focuses it and shows the summary the PreparedImport kept.
Node* attachPrepared(Outline& tree, PreparedImport& prepared, Dialogs& dialogs) {
    Node* group = prepared.attachTo(tree);
    tree.setFocused(group);
    dialogs.showMessage(importSummaryText(prepared.summary()));
    return group;
}

// An empty label names the group after the file through bookmarkFileLabel.
std::string sourceName(const BookmarkImportChoice& choice, BookmarkFormat format) {
    return choice.label.empty() ? bookmarkFileLabel(choice.path, format) : choice.label;
}

} // namespace

// The reading, the addresses to look for and the new group are made beside the window; only the look
// at the collection happens on the window's thread, in slices between its events.
Node* importBookmarks(Outline& tree, const BookmarkImportChoice& choice, BackgroundWork& work, Dialogs& dialogs,
                      const Clock& clock, std::string_view day) {
    const std::string caption = "Importing bookmarks from " + choice.path + "…";
    std::optional<BookmarkFileContent> content;
    KnownAddresses addresses; // the source's, in the duplicate rule's form
    KnownAddresses known;     // those of them the collection holds
    KnownAddresses unknown;   // and the others
    std::optional<PreparedImport> prepared;
    try {
        // content is filled inside the run, and is read only after the run returns true.
        if (!work.run(caption, [&](const std::atomic<bool>& cancel) {
                content = readBookmarkFile(choice.path, &cancel);
                if (choice.leaveOutKnown)
                    addresses = addressKeysOf(content->tree);
            }))
            return nullptr;
        if (choice.leaveOutKnown) {
            KnownAddressWalk walk(tree, std::move(addresses));
            // Each slice gets about 4 milliseconds of the walk, so the window's events are handled
            // between slices.
            if (!work.runInSlices(caption, [&walk] { return walk.step(std::chrono::milliseconds(4)); }))
                return nullptr;
            known = walk.takeKnown();
            unknown = walk.takeUnknown();
        }
        // The name is made on the window's thread, between the two runs.
        const std::string groupName = importGroupName(sourceName(choice, content->format), day);
        if (!work.run(caption, [&](const std::atomic<bool>&) {
                // known is passed only when known bookmarks are to be left out; otherwise a null
                // pointer is passed.
                prepared.emplace(std::move(content->tree), groupName, choice.leaveOutKnown ? &known : nullptr, &clock);
                // Let go here, buckets and all: freeing a hundred thousand addresses on the window's
                // thread held it for tens of milliseconds.
                KnownAddresses().swap(known);
                KnownAddresses().swap(unknown);
            }))
            return nullptr;
    } catch (const std::exception& e) {
        dialogs.showError(e.what());
        return nullptr;
    }
    // The outline is changed here, after every stage has finished without a cancel or an error.
    return attachPrepared(tree, *prepared, dialogs);
}

Node* attachBookmarks(Outline& tree, BookmarkFileContent content, const BookmarkImportChoice& choice, Dialogs& dialogs,
                      const Clock& clock, std::string_view day) {
    // The same stages without background work: the known addresses are found directly and the
    // group is built on the caller's thread.
    const KnownAddresses known = choice.leaveOutKnown ? knownAddressesOf(tree, content.tree) : KnownAddresses();
    PreparedImport prepared(std::move(content.tree), importGroupName(sourceName(choice, content.format), day),
                            choice.leaveOutKnown ? &known : nullptr, &clock);
    return attachPrepared(tree, prepared, dialogs);
}

bool exportBookmarks(const Outline& tree, const BookmarkExportChoice& choice, BackgroundWork& work, Dialogs& dialogs) {
    // The items are gathered on the window's thread, before the run, so the worker reads only this
    // copy.
    const CollectedBookmarks collected = collectBookmarks(tree, choice.selectedOnly);
    try {
        const bool finished =
            work.run("Exporting bookmarks to " + choice.path + "…", [&](const std::atomic<bool>& cancel) {
                const std::string html = writeHtmlBookmarks(collected.tree, &cancel);
                // A cancel during the HTML writing stops here, before the file is written, so an
                // existing file stays as it was.
                throwIfCancelled(&cancel);
                writeBookmarkFile(choice.path, html);
            });
        if (!finished)
            return false;
    } catch (const std::exception& e) {
        dialogs.showError(e.what());
        return false;
    }
    // The summary is shown only after the file was written.
    dialogs.showMessage(exportSummaryText(collected));
    return true;
}

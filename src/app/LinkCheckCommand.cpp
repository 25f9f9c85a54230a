/*
 * Runs the link check without a display: reads the saved collection and the results of earlier
 * checks, checks each link of the scope inside a Qt event loop, prints one report line per item,
 * then stores the results trimmed to the collection's links. A collection that is missing or
 * unreadable ends the run with status 2 before any check; results that cannot be read or written
 * are reported on standard error and the run goes on. The status is 1 when any item needs
 * attention, else 0.
 */
#include "LinkCheckCommand.h"

#include "collection/FileIO.h"
#include "collection/NodeStream.h"
#include "health/CheckScope.h"
#include "health/HealthFile.h"
#include "health/LinkCheckRun.h"
#include "platform/qt/QtLinkProbe.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>

#include <unistd.h>

#include <iostream>
#include <unordered_set>

namespace {

constexpr int kError = 2;
constexpr qint64 kProgressMilliseconds = 100;

} // namespace

int runLinkCheckCommand(int& argc, char** argv, const std::string& collectionPath) {
    // The application object must exist before the probe and the event loop that exec runs below,
    // and lives until the function returns.
    QCoreApplication application(argc, argv);
    Outline outline;
    try {
        if (!fileExists(collectionPath))
            throw FileError("There is no collection \"" + collectionPath + "\".");
        readOutline(outline, readWholeFile(collectionPath));
    } catch (const std::exception& e) {
        std::cerr << "wendelmoor: The links cannot be checked. " << e.what() << "\n";
        return kError;
    }

    const std::string resultsPath = healthFilePathFor(collectionPath);
    HealthRecords records;
    try {
        // With unreadable earlier results the check goes on from empty records.
        records = loadHealthFile(resultsPath).records;
    } catch (const HealthFileError& e) {
        std::cerr << "wendelmoor: The results of earlier checks in \"" << resultsPath << "\" could not be read. "
                  << e.what() << "\n";
    }

    const CheckScope scope = checkScopeOf(outline, {});
    QtLinkProbe probe;
    LinkCheckRun run(probe, records, [] { return QDateTime::currentSecsSinceEpoch(); });
    // Progress is written only when standard error is a terminal, so redirected output gets no
    // carriage-return lines.
    const bool showProgress = ::isatty(STDERR_FILENO) == 1;
    QElapsedTimer sinceShown;
    sinceShown.start();
    run.setOnChecked([&](const CheckTarget&, const HealthRecord&) {
        // At most one progress line each 100 ms; the leading carriage return makes each overwrite
        // the last.
        if (showProgress && sinceShown.elapsed() >= kProgressMilliseconds) {
            std::cerr << "\rChecked " << run.done() << " of " << run.total() << " links" << std::flush;
            sinceShown.restart();
        }
    });
    run.setOnFinished([] { QCoreApplication::quit(); });
    run.start(targetsOf(scope.items));
    // exec runs only when start left the run going; a run that ended within start has already
    // called quit and needs no loop.
    if (run.running())
        QCoreApplication::exec();
    if (showProgress)
        std::cerr << "\r\033[K" << std::flush; // the progress line goes

    bool attention = false;
    for (const ScopeItem& item : scope.items) {
        const HealthRecord* record = records.find(item.target.key);
        if (!record)
            continue; // cannot happen: every item's link was checked
        std::cout << reportLine(itemPath(outline, item.node), item.target, *record) << "\n";
        attention = attention || needsAttention(record->result);
    }
    std::cout << std::flush;

    std::unordered_set<std::string> keys;
    for (const ScopeItem& item : scope.items)
        keys.insert(item.target.key);
    // Records of links no longer among the items are dropped, so the results file holds only what
    // this collection links to.
    records.keepOnly([&keys](const std::string& key) { return keys.count(key) > 0; });
    try {
        saveHealthFile(resultsPath, records);
    } catch (const HealthFileError& e) {
        std::cerr << "wendelmoor: The results could not be kept. " << e.what() << "\n";
    }
    return attention ? 1 : 0;
}

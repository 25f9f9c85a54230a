/*
 * Runs long work behind a modal busy dialog that shows after half a second, while a nested event
 * loop keeps the window's events going. run puts the work on a std::thread that quits the loop
 * through a queued call when it ends; runInSlices instead calls a slice from a zero-interval timer
 * on this thread until it returns false, throws or Cancel is pressed. Both return false after
 * Cancel; run drops a failure that follows Cancel, runInSlices rethrows any failure.
 */
#include "QtBackgroundWork.h"
#include "platform/qt/QtText.h"

#include <QEventLoop>
#include <QMetaObject>
#include <QProgressDialog>
#include <QTimer>

#include <exception>
#include <thread>

namespace {

// The busy bar with "Cancel", shown once the work has taken half a second.
class Progress {
public:
    Progress(const std::string& caption, QWidget* parent, const std::function<void()>& cancelled)
        : dialog_(displayString(caption), QStringLiteral("Cancel"), 0, 0, parent) {
        dialog_.setWindowTitle(QStringLiteral("Wendelmoor"));
        dialog_.setWindowModality(Qt::WindowModal);
        dialog_.setMinimumDuration(500);
        dialog_.setAutoReset(false);
        dialog_.setAutoClose(false);
        dialog_.setValue(0); // starts the half-second clock; the dialog then shows itself
        QObject::connect(&dialog_, &QProgressDialog::canceled, cancelled);
    }
    ~Progress() { dialog_.reset(); }
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

private:
    QProgressDialog dialog_;
};

} // namespace

bool QtBackgroundWork::run(const std::string& caption,
                           const std::function<void(const std::atomic<bool>& cancel)>& work) {
    // Atomic because Cancel sets it on this thread while the worker reads it.
    std::atomic<bool> cancel{false};
    std::exception_ptr failure;
    QEventLoop loop;
    {
        // The work ends when it next looks at the flag.
        Progress progress(caption, parent_, [&cancel] { cancel = true; });
        // The worker uses these locals by reference; the join below, inside this scope, keeps them
        // alive until it ends.
        std::thread worker([&] {
            try {
                work(cancel);
            } catch (...) {
                failure = std::current_exception();
            }
            // Queued, so quit runs on this thread; work that ends before exec starts still quits
            // the loop once it runs.
            QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection);
        });
        loop.exec();
        worker.join();
    }
    // After Cancel a failure is dropped and the caller sees only false.
    if (failure && !cancel)
        std::rethrow_exception(failure);
    return !cancel;
}

bool QtBackgroundWork::runInSlices(const std::string& caption, const std::function<bool()>& slice) {
    bool cancel = false;
    std::exception_ptr failure;
    QEventLoop loop;
    // Cancel also ends the loop, so no further slice runs.
    Progress progress(caption, parent_, [&cancel, &loop] {
        cancel = true;
        loop.quit();
    });
    QTimer turns; // a slice at every turn of the event loop
    QObject::connect(&turns, &QTimer::timeout, [&] {
        try {
            // true from a slice asks for another turn; false ends the run.
            if (!slice())
                return;
        } catch (...) {
            failure = std::current_exception();
        }
        turns.stop();
        loop.quit();
    });
    turns.start(0);
    loop.exec();
    // Cancel quits the loop without stopping the timer, so it is stopped here.
    turns.stop();
    if (failure)
        std::rethrow_exception(failure);
    return !cancel;
}

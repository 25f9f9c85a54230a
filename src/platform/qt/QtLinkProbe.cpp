/*
 * Sends web addresses to a CurlAddressChecks and local paths to a pool of up to four threads, and
 * brings every answer back to this object's thread through a queued call to deliver. open_ holds
 * the ids still wanted, so answers for cancelled or already answered ids are dropped there.
 */
#include "QtLinkProbe.h"

#include "platform/curl/CurlAddressChecks.h"
#include "platform/linux/LocalPaths.h"

QtLinkProbe::QtLinkProbe(ProbeLimits limits, QObject* parent)
    : QObject(parent), environment_(ShellEnvironment::ofThisProcess()) {
    pathLookups_.setMaxThreadCount(4);
    // The callback runs on curl's thread; the queued call moves the delivery to this object's
    // thread.
    web_ = std::make_unique<CurlAddressChecks>(limits, userAgent(), [this](std::uint64_t id, ProbeAnswer answer) {
        QMetaObject::invokeMethod(
            this, [this, id, answer = std::move(answer)] { deliver(id, answer); }, Qt::QueuedConnection);
    });
}

// curl's thread stops first, then lookups not yet started are dropped and running ones awaited,
// since they use this.
QtLinkProbe::~QtLinkProbe() {
    web_.reset();
    pathLookups_.clear();
    pathLookups_.waitForDone();
}

const char* QtLinkProbe::userAgent() {
    return "Mozilla/5.0 (X11; Linux x86_64; rv:115.0) Gecko/20100101 Firefox/115.0";
}

void QtLinkProbe::askAddress(std::uint64_t id, const std::string& address) {
    open_.insert(id);
    web_->ask(id, address);
}

void QtLinkProbe::askPath(std::uint64_t id, const PathQuestion& question) {
    open_.insert(id);
    // The environment goes into the task as a copy, so worker threads never read the member.
    pathLookups_.start([this, id, question, environment = environment_] {
        ProbeAnswer found = lookUpPath(question, environment);
        QMetaObject::invokeMethod(
            this, [this, id, found = std::move(found)] { deliver(id, found); }, Qt::QueuedConnection);
    });
}

// Lookups already running still post answers; deliver discards them because their ids are gone
// from open_.
void QtLinkProbe::cancelAll() {
    open_.clear();
    web_->cancelAll();
    pathLookups_.clear();
}

void QtLinkProbe::deliver(std::uint64_t id, const ProbeAnswer& answer) {
    // erase yields 1 only for an open id, so a second answer for one id never reaches the handler.
    if (open_.erase(id) && handler_)
        handler_(id, answer);
}

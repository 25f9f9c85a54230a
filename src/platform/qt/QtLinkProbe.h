// The link probe of the program: web addresses asked with libcurl on a thread of its own (see
// CurlAddressChecks), local paths looked up on worker threads, so that neither a slow server nor a
// folder on a hung mount ever stops the window. The answers come back on the window's thread.
#pragma once

#include "platform/LinkProbe.h"
#include "platform/linux/ShellCommands.h"

#include <QObject>
#include <QThreadPool>

#include <memory>
#include <unordered_set>

class CurlAddressChecks;

class QtLinkProbe : public QObject, public LinkProbe {
    Q_OBJECT
public:
    explicit QtLinkProbe(ProbeLimits limits = {}, QObject* parent = nullptr);
    ~QtLinkProbe() override;

    void setAnswerHandler(AnswerHandler handler) override { handler_ = std::move(handler); }
    void askAddress(std::uint64_t id, const std::string& address) override;
    void askPath(std::uint64_t id, const PathQuestion& question) override;
    void cancelAll() override;

    // What the probe calls itself in its requests: a browser.
    static const char* userAgent();

private:
    // On this thread: an answer for a question still open.
    void deliver(std::uint64_t id, const ProbeAnswer& answer);

    ShellEnvironment environment_;
    AnswerHandler handler_;
    std::unordered_set<std::uint64_t> open_; // asked and neither answered nor cancelled
    QThreadPool pathLookups_;
    std::unique_ptr<CurlAddressChecks> web_; // last: its thread stops first
};

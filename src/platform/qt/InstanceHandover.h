// One program at a time for each data folder. The first start holds the data folder's instance lock
// and listens on a local socket beside it, both in the user's private runtime folder (see
// RuntimeFolder.h); a later start finds the lock held, hands its requests (show the window, open a
// collection, …) over that socket and ends. The message and its replies are described in
// HandoverMessage.h.
//
// The running program listens on a thread of its own, so that it answers from the moment it has the
// lock, however busy its window is (reading a large collection, a message box at start). Requests
// reach the window's thread as queued calls, never from inside a socket's handler, and wait there
// until their handler is given (the window is ready):
// - a notice ("show", "open PATH", "import PATH") is acknowledged as soon as it has been read;
// - a question ("ask TEXT") goes to the question handler with a HandoverAnswer, through which the
//   answer is sent whenever it is known; the client's connection stays open until then, or until the
//   client leaves (the answer is then dropped).
// Only a client of the same user is served, and a later start hands nothing to a socket that
// another user's program listens on.
#pragma once

#include "platform/xdg/HandoverMessage.h"

#include <QLockFile>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class HandoverListener;
class InstanceHandover;

// The way back for the answer to one handed-over question. Copyable; used on the window's thread.
class HandoverAnswer {
public:
    // Sends the answer; later calls, and calls after the client left, do nothing.
    void send(const std::string& text) const;

private:
    friend class InstanceHandover;
    HandoverAnswer(InstanceHandover* handover, std::uint64_t connection, std::size_t index)
        : handover_(handover), connection_(connection), index_(index) {}
    QPointer<InstanceHandover> handover_;
    std::uint64_t connection_ = 0;
    std::size_t index_ = 0;
};

class InstanceHandover : public QObject {
    Q_OBJECT
public:
    // The lock and the socket go to $XDG_RUNTIME_DIR, else to the data folder's private ".runtime/".
    explicit InstanceHandover(const QString& dataFolder, QObject* parent = nullptr);
    ~InstanceHandover() override;

    // True when this is the first program for the data folder: it holds the lock and listens from
    // now on. False when another program runs for it. An error (no lock could be made, the socket
    // could not listen) is given with true: the program runs all the same.
    bool claim(QString& error);

    // Whether a program holds the data folder's lock now (it may still be starting); the lock is not
    // taken to find out.
    bool programRuns() const;

    // How long a later start waits for the running program, which may be starting itself.
    struct Wait {
        int answerWithinMs = 10000;
        int noticeAfterMs = 1000; // then onWaiting is told, once
        std::function<void()> onWaiting;
        std::function<bool()> giveUp; // asked while waiting: true stops the wait at once
    };
    // A later start: hands the requests to the running program and collects its replies, one per
    // request. False with the error text when no running program of this user answered in time.
    bool handOver(const std::vector<HandoverRequest>& requests, std::vector<HandoverReply>& replies, QString& error,
                  const Wait& wait);
    bool handOver(const std::vector<HandoverRequest>& requests, std::vector<HandoverReply>& replies, QString& error) {
        return handOver(requests, replies, error, Wait{});
    }

    // Who carries the notices out, and who answers the questions; what arrives before its handler is
    // given waits for it.
    void setNoticeHandler(std::function<void(const HandoverRequest&)> handler);
    void setQuestionHandler(std::function<void(const HandoverRequest&, HandoverAnswer)> handler);

    const QString& socketPath() const { return socketPath_; }
    const QString& lockPath() const { return lockPath_; }

private:
    friend class HandoverAnswer;
    friend class HandoverListener;
    struct Arrival {
        HandoverRequest request;
        bool question = false;
        std::uint64_t connection = 0;
        std::size_t index = 0;
    };
    // On the window's thread: the requests of one message, in their order.
    void arrived(const std::vector<Arrival>& arrivals);
    void deliver(const Arrival& arrival);
    void answer(std::uint64_t connection, std::size_t index, const std::string& text);

    QString socketPath_;
    QString lockPath_;
    QString placeError_;
    std::unique_ptr<QLockFile> lock_;
    std::unique_ptr<HandoverListener> listener_;
    std::function<void(const HandoverRequest&)> noticeHandler_;
    std::function<void(const HandoverRequest&, HandoverAnswer)> questionHandler_;
    std::vector<Arrival> waitingNotices_;
    std::vector<Arrival> waitingQuestions_;
};

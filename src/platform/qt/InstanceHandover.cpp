#include "InstanceHandover.h"

#include "platform/qt/QtText.h"
#include "platform/xdg/RuntimeFolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <map>
#include <mutex>
#include <optional>

#include <sys/socket.h>
#include <unistd.h>

namespace {

// In the runtime folder every data folder has names of its own: named after the data folder as the
// file system sees it, so that two spellings of one folder meet.
QString nameFor(const QString& dataFolder) {
    QString canonical = QFileInfo(dataFolder).canonicalFilePath();
    if (canonical.isEmpty())
        canonical = QDir::cleanPath(QDir(dataFolder).absolutePath());
    const QByteArray hash = QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha256).toHex().left(20);
    return QStringLiteral("wendelmoor-%1").arg(QString::fromLatin1(hash));
}

// The process at the other end of a local socket runs as this user.
bool peerIsThisUser(qintptr descriptor) {
    ucred credentials{};
    socklen_t size = sizeof credentials;
    return ::getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 &&
           credentials.uid == ::geteuid();
}

// A client that has not sent its whole message by then is sent away.
constexpr int kMessageWithinMs = 10000;

} // namespace

// The listening side, on a thread of its own. Its sockets and their state belong to that thread;
// the window's thread reaches it only through answer(), which posts to it.
class HandoverListener : public QThread {
public:
    HandoverListener(InstanceHandover* owner, QString socketPath) : owner_(owner), socketPath_(std::move(socketPath)) {}
    ~HandoverListener() override {
        quit();
        wait();
    }

    // Starts the thread; returns once it listens, or with the error when it cannot.
    bool startListening(QString& error) {
        start();
        std::unique_lock lock(mutex_);
        started_.wait(lock, [this] { return ready_; });
        error = error_;
        return listening_;
    }

    // From any thread: the answer to the question at `index` of a connection's message.
    void answer(std::uint64_t connection, std::size_t index, const std::string& text) {
        std::lock_guard lock(mutex_);
        if (context_)
            QMetaObject::invokeMethod(
                context_, [this, connection, index, text] { answerHere(connection, index, text); },
                Qt::QueuedConnection);
    }

protected:
    void run() override {
        QLocalServer server;
        server.setSocketOptions(QLocalServer::UserAccessOption);
        QLocalServer::removeServer(socketPath_); // the socket of a program that crashed: the lock is ours
        const bool listening = server.listen(socketPath_);
        {
            std::lock_guard lock(mutex_);
            ready_ = true;
            listening_ = listening;
            error_ = server.errorString();
            context_ = listening ? &server : nullptr;
        }
        started_.notify_all();
        if (!listening)
            return;
        QObject::connect(&server, &QLocalServer::newConnection, &server, [this, &server] { accept(server); });
        exec();
        std::lock_guard lock(mutex_);
        context_ = nullptr;
        connections_.clear(); // the sockets are the server's children and go with it
    }

private:
    struct Connection {
        QLocalSocket* socket = nullptr;
        QByteArray bytes;
        bool read = false;                                 // the message has been read (or refused)
        std::vector<std::optional<HandoverReply>> replies; // one per request; empty while unanswered
        std::size_t written = 0;
    };

    void accept(QLocalServer& server) {
        while (QLocalSocket* socket = server.nextPendingConnection()) {
            if (!peerIsThisUser(socket->socketDescriptor())) {
                socket->abort();
                socket->deleteLater();
                continue;
            }
            const std::uint64_t id = ++lastId_;
            connections_[id].socket = socket;
            QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, id] { readFrom(id); });
            QObject::connect(socket, &QLocalSocket::disconnected, socket, [this, id, socket] {
                connections_.erase(id);
                socket->deleteLater();
            });
            QTimer::singleShot(kMessageWithinMs, socket,
                               [this, id] { refuseUnread(id, "The request did not arrive in time."); });
            readFrom(id);
        }
    }

    void readFrom(std::uint64_t id) {
        const auto found = connections_.find(id);
        if (found == connections_.end())
            return;
        Connection& c = found->second;
        if (c.read) {
            c.socket->readAll(); // bytes after the message mean nothing
            return;
        }
        c.bytes += c.socket->readAll();
        const std::string_view bytes(c.bytes.constData(), static_cast<std::size_t>(c.bytes.size()));
        if (!handoverComplete(bytes))
            return;
        c.read = true;
        std::vector<InstanceHandover::Arrival> arrivals;
        try {
            const std::vector<HandoverRequest> requests = readHandover(bytes);
            for (std::size_t i = 0; i < requests.size(); ++i) {
                const HandoverKind kind = handoverKindOf(requests[i].verb);
                if (kind == HandoverKind::Unknown) {
                    c.replies.push_back(HandoverReply{HandoverReply::Kind::Refused,
                                                      "The request \"" + requests[i].verb + "\" is not known."});
                    continue;
                }
                const bool question = kind == HandoverKind::Question;
                c.replies.push_back(question ? std::nullopt : std::optional(HandoverReply{}));
                arrivals.push_back({requests[i], question, id, i});
            }
        } catch (const HandoverError& e) {
            c.replies = {HandoverReply{HandoverReply::Kind::Refused, e.what()}};
        }
        c.bytes.clear();
        // The window's thread takes the requests when its event loop comes to them, in their order.
        if (!arrivals.empty())
            QMetaObject::invokeMethod(
                owner_, [owner = owner_, arrivals] { owner->arrived(arrivals); }, Qt::QueuedConnection);
        flush(id);
    }

    void refuseUnread(std::uint64_t id, const char* reason) {
        const auto found = connections_.find(id);
        if (found == connections_.end() || found->second.read)
            return;
        found->second.read = true;
        found->second.replies = {HandoverReply{HandoverReply::Kind::Refused, reason}};
        flush(id);
    }

    void answerHere(std::uint64_t id, std::size_t index, const std::string& text) {
        const auto found = connections_.find(id);
        if (found == connections_.end())
            return; // the client has left
        Connection& c = found->second;
        if (index >= c.replies.size() || c.replies[index])
            return;
        c.replies[index] = HandoverReply{HandoverReply::Kind::Answer, text};
        flush(id);
    }

    // Writes the replies known so far, in order; after the last one the connection is closed.
    void flush(std::uint64_t id) {
        Connection& c = connections_.at(id);
        while (c.written < c.replies.size() && c.replies[c.written])
            c.socket->write(QByteArray::fromStdString(writeHandoverReply(*c.replies[c.written++])));
        if (c.written == c.replies.size())
            c.socket->disconnectFromServer(); // may end the connection at once: c is not used after it
    }

    InstanceHandover* owner_; // on the window's thread; outlives this thread
    QString socketPath_;
    std::mutex mutex_;
    std::condition_variable started_;
    bool ready_ = false;
    bool listening_ = false;
    QString error_;
    QObject* context_ = nullptr;                      // the server while it listens: answers are posted to its thread
    std::map<std::uint64_t, Connection> connections_; // this thread only
    std::uint64_t lastId_ = 0;
};

void HandoverAnswer::send(const std::string& text) const {
    if (handover_)
        handover_->answer(connection_, index_, text);
}

InstanceHandover::InstanceHandover(const QString& dataFolder, QObject* parent) : QObject(parent) {
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    const RuntimeFolder folder = runtimeFolderFor(
        dataFolder.toStdString(), qEnvironmentVariableIsSet("XDG_RUNTIME_DIR") ? runtime.constData() : nullptr);
    if (folder.path.empty()) {
        placeError_ = displayString(folder.error);
        return;
    }
    const QString stem =
        QString::fromStdString(folder.path) + (folder.shared ? nameFor(dataFolder) : QStringLiteral("handover"));
    socketPath_ = stem + QStringLiteral(".socket");
    lockPath_ = stem + QStringLiteral(".lock");
    lock_ = std::make_unique<QLockFile>(lockPath_);
    lock_->setStaleLockTime(0); // stale only when the program holding it is gone
}

InstanceHandover::~InstanceHandover() {
    listener_.reset(); // stops listening before the lock goes
}

bool InstanceHandover::claim(QString& error) {
    if (!lock_) {
        error = placeError_ + QStringLiteral(" More than one Wendelmoor may run for this data folder.");
        return true; // run all the same: one program without the guard beats none
    }
    if (!lock_->tryLock(0)) {
        if (lock_->error() == QLockFile::LockFailedError)
            return false;
        error = QStringLiteral("The lock file \"%1\" could not be made.").arg(lockPath_);
        return true;
    }
    listener_ = std::make_unique<HandoverListener>(this, socketPath_);
    QString listenError;
    if (!listener_->startListening(listenError)) {
        error = QStringLiteral("A second start cannot reach this program: %1").arg(listenError);
        listener_.reset();
    }
    return true;
}

bool InstanceHandover::programRuns() const {
    qint64 pid = 0;
    QString host;
    QString application;
    if (!lock_ || !lock_->getLockInfo(&pid, &host, &application) || pid <= 0)
        return false;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

bool InstanceHandover::handOver(const std::vector<HandoverRequest>& requests, std::vector<HandoverReply>& replies,
                                QString& error, const Wait& wait) {
    replies.clear();
    QElapsedTimer clock;
    clock.start();
    bool told = false;
    // The next wait, no longer than what is left and short enough to tell the user in time.
    auto nextWait = [&] {
        if (!told && clock.elapsed() >= wait.noticeAfterMs) {
            told = true;
            if (wait.onWaiting)
                wait.onWaiting();
        }
        return static_cast<int>(std::clamp<qint64>(wait.answerWithinMs - clock.elapsed(), 0, 100));
    };
    auto givenUp = [&] { return wait.giveUp && wait.giveUp(); };
    auto notAnswering = [&](const QString& why) {
        error = QStringLiteral("Another Wendelmoor runs for this data folder but does not answer: %1").arg(why);
        return false;
    };

    // The running program may be starting: it takes the lock just before it listens.
    QLocalSocket socket;
    for (;;) {
        socket.connectToServer(socketPath_);
        if (socket.waitForConnected(qMax(1, nextWait())))
            break;
        if (clock.elapsed() >= wait.answerWithinMs || givenUp())
            return notAnswering(socket.errorString());
        QThread::msleep(static_cast<unsigned long>(qMin(50, nextWait())));
    }
    if (!peerIsThisUser(socket.socketDescriptor())) {
        error = QStringLiteral("The socket \"%1\" belongs to another user: nothing was handed over.").arg(socketPath_);
        return false;
    }
    socket.write(QByteArray::fromStdString(writeHandover(requests)));

    QByteArray bytes;
    while (replies.size() < requests.size()) {
        const qsizetype end = bytes.indexOf('\n');
        if (end >= 0) {
            try {
                replies.push_back(
                    readHandoverReply(std::string_view(bytes.constData(), static_cast<std::size_t>(end))));
            } catch (const HandoverError& e) {
                error = QString::fromUtf8(e.what());
                return false;
            }
            bytes.remove(0, end + 1);
            continue;
        }
        if (socket.bytesAvailable() > 0 || socket.waitForReadyRead(nextWait())) {
            bytes += socket.readAll();
            continue;
        }
        if (socket.state() != QLocalSocket::ConnectedState)
            break;
        if (clock.elapsed() >= wait.answerWithinMs || givenUp())
            return notAnswering(QStringLiteral("no reply came in %1 seconds.").arg(wait.answerWithinMs / 1000.0));
    }
    if (replies.size() < requests.size()) {
        // A message the running program could not read is refused as a whole.
        error = replies.size() == 1 && replies.front().kind == HandoverReply::Kind::Refused
                    ? displayString(replies.front().text)
                    : QStringLiteral("The running Wendelmoor ended the connection before it replied.");
        return false;
    }
    socket.waitForBytesWritten(qMax(1, nextWait()));
    return true;
}

void InstanceHandover::setNoticeHandler(std::function<void(const HandoverRequest&)> handler) {
    noticeHandler_ = std::move(handler);
    for (const Arrival& arrival : std::exchange(waitingNotices_, {}))
        deliver(arrival);
}

void InstanceHandover::setQuestionHandler(std::function<void(const HandoverRequest&, HandoverAnswer)> handler) {
    questionHandler_ = std::move(handler);
    for (const Arrival& arrival : std::exchange(waitingQuestions_, {}))
        deliver(arrival);
}

void InstanceHandover::arrived(const std::vector<Arrival>& arrivals) {
    for (const Arrival& arrival : arrivals)
        deliver(arrival);
}

void InstanceHandover::deliver(const Arrival& arrival) {
    if (arrival.question) {
        if (questionHandler_)
            questionHandler_(arrival.request, HandoverAnswer(this, arrival.connection, arrival.index));
        else
            waitingQuestions_.push_back(arrival);
    } else if (noticeHandler_) {
        noticeHandler_(arrival.request);
    } else {
        waitingNotices_.push_back(arrival);
    }
}

void InstanceHandover::answer(std::uint64_t connection, std::size_t index, const std::string& text) {
    if (listener_)
        listener_->answer(connection, index, text);
}

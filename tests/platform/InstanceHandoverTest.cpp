// One program at a time: two handovers for one data folder in this process stand for two starts.
// The later start talks from a thread of its own, as it would from its own process, while the
// first one's window thread either runs its event loop or is busy (the listener answers anyway).
#include "platform/qt/InstanceHandover.h"
#include "platform/xdg/RuntimeFolder.h"

#include <QEventLoop>
#include <QLocalSocket>
#include <QLockFile>
#include <QTest>
#include <QTimer>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <future>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

using Kind = HandoverReply::Kind;

// A short private folder (socket paths are short): made 0700, removed afterwards.
struct ShortFolder {
    std::string path;
    explicit ShortFolder(const char* pattern = "/tmp/wm-XXXXXX") {
        std::string name = pattern;
        path = ::mkdtemp(name.data());
        fs::create_directories(path + "/Info");
    }
    ~ShortFolder() { fs::remove_all(path); }
};

struct InstanceHandoverTest : ::testing::Test {
    ShortFolder data;
    ShortFolder runtime;
    std::vector<HandoverRequest> received;

    InstanceHandoverTest() { qputenv("XDG_RUNTIME_DIR", runtime.path.c_str()); }
    ~InstanceHandoverTest() override { qunsetenv("XDG_RUNTIME_DIR"); }
    QString folder() const { return QString::fromStdString(data.path); }

    // Runs work on another thread; the window thread's events flow meanwhile unless `busy`.
    template <class Work> auto meanwhile(Work work, bool busy = false) {
        auto done = std::async(std::launch::async, work);
        if (busy)
            done.wait();
        else
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return done.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 10000));
        return done.get();
    }
    // A later start's hand-over: its replies, or the error as one refused reply.
    std::vector<HandoverReply> handOver(const std::vector<HandoverRequest>& requests, bool busy = false) {
        return meanwhile(
            [&] {
                InstanceHandover second(folder());
                QString error;
                EXPECT_FALSE(second.claim(error));
                std::vector<HandoverReply> replies;
                if (!second.handOver(requests, replies, error))
                    return std::vector<HandoverReply>{{Kind::Refused, "failed: " + error.toStdString()}};
                return replies;
            },
            busy);
    }
    void record(InstanceHandover& first) {
        first.setNoticeHandler([this](const HandoverRequest& r) { received.push_back(r); });
    }
};

TEST_F(InstanceHandoverTest, ALaterStartHandsItsNoticesOverWhileTheFirstIsBusyAndTheyWaitForTheWindow) {
    InstanceHandover first(folder());
    QString error;
    ASSERT_TRUE(first.claim(error)) << error.toStdString();
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(fs::path(first.socketPath().toStdString()).parent_path(), fs::path(runtime.path));

    // The window thread is busy (a collection being read): the requests are taken all the same.
    const std::vector<HandoverRequest> requests = {
        {"show", ""}, {"open", "/home/u/My Links.goto"}, {"frobnicate", "x"}};
    EXPECT_THAT(handOver(requests, true),
                ElementsAre(HandoverReply{}, HandoverReply{},
                            HandoverReply{Kind::Refused, "The request \"frobnicate\" is not known."}));
    QTest::qWait(50);
    EXPECT_TRUE(received.empty());
    record(first); // the window is ready
    EXPECT_THAT(received, ElementsAre(requests[0], requests[1]));

    // The same folder spelt otherwise meets the same program; another folder runs on its own.
    InstanceHandover sameFolder(folder() + "/Info/..");
    EXPECT_FALSE(sameFolder.claim(error));
    ShortFolder other;
    InstanceHandover elsewhere(QString::fromStdString(other.path));
    EXPECT_TRUE(elsewhere.claim(error));
    EXPECT_NE(elsewhere.socketPath(), first.socketPath());
}

TEST_F(InstanceHandoverTest, ANoticeHandlerThatRunsAnEventLoopOfItsOwnIsSafeFromTheSocket) {
    InstanceHandover first(folder());
    QString error;
    ASSERT_TRUE(first.claim(error));
    // A message box: its event loop runs while the client has left and its socket is gone.
    first.setNoticeHandler([this](const HandoverRequest& r) {
        QEventLoop messageBox;
        QTimer::singleShot(100, &messageBox, &QEventLoop::quit);
        messageBox.exec();
        received.push_back(r);
    });
    for (int i = 0; i < 3; ++i)
        EXPECT_THAT(handOver({{"open", "/damaged.goto"}}), ElementsAre(HandoverReply{}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return received.size() == 3; }));
}

TEST_F(InstanceHandoverTest, AQuestionIsAnsweredLaterAndTheConnectionWaitsForIt) {
    InstanceHandover first(folder());
    QString error;
    ASSERT_TRUE(first.claim(error));
    record(first);
    std::vector<HandoverAnswer> pending;
    first.setQuestionHandler([&pending](const HandoverRequest& r, HandoverAnswer answer) {
        EXPECT_EQ(r.verb, "ask");
        pending.push_back(answer);
        // Answered from the event loop, after the delivery has returned.
        QTimer::singleShot(50, [answer, text = r.argument] { answer.send("{\"echo\":" + text + "}"); });
    });
    EXPECT_THAT(handOver({{"show", ""}, {"ask", "{\"find\":\"x y\"}"}, {"later", ""}}),
                ElementsAre(HandoverReply{}, HandoverReply{Kind::Answer, "{\"echo\":{\"find\":\"x y\"}}"},
                            HandoverReply{Kind::Refused, "The request \"later\" is not known."}));
    pending.front().send("a second answer is dropped");

    // A client that leaves before the answer: the answer goes nowhere, and the program serves on.
    first.setQuestionHandler([&pending](const HandoverRequest&, HandoverAnswer answer) { pending.push_back(answer); });
    meanwhile([&] {
        QLocalSocket socket;
        socket.connectToServer(first.socketPath());
        EXPECT_TRUE(socket.waitForConnected(5000));
        socket.write(QByteArray::fromStdString(writeHandover({{"ask", "{}"}})));
        socket.waitForBytesWritten(5000);
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return pending.size() == 2; }));
    QTest::qWait(50);
    pending.back().send("{}");
    QTest::qWait(50);
    EXPECT_THAT(handOver({{"show", ""}}), ElementsAre(HandoverReply{}));
}

TEST_F(InstanceHandoverTest, ForeignBytesAndOtherVersionsAreRefused) {
    InstanceHandover first(folder());
    QString error;
    ASSERT_TRUE(first.claim(error));
    struct Case {
        QByteArray bytes;
        const char* reply;
    };
    for (const Case& c :
         {Case{"GET / HTTP/1.0\n\n", "refused The%20request%20does%20not%20come"},
          Case{"wendelmoor-handover 1\nshow\n\n", "refused The%20request%20comes%20from%20another%20version"}}) {
        const QByteArray reply = meanwhile([&] {
            QLocalSocket socket;
            socket.connectToServer(first.socketPath());
            socket.waitForConnected(5000);
            socket.write(c.bytes);
            QByteArray bytes;
            while (!bytes.contains('\n') && socket.waitForReadyRead(5000))
                bytes += socket.readAll();
            return bytes;
        });
        EXPECT_TRUE(reply.startsWith(c.reply)) << reply.toStdString();
    }
}

TEST_F(InstanceHandoverTest, AStartFindingTheLockButNoAnswerWaitsSaysSoAndGivesUp) {
    // A program that holds the lock but does not listen (hung before it could).
    InstanceHandover probe(folder());
    QLockFile held(probe.lockPath());
    ASSERT_TRUE(held.tryLock(0));
    InstanceHandover second(folder());
    QString error;
    EXPECT_FALSE(second.claim(error));
    int told = 0;
    std::vector<HandoverReply> replies;
    EXPECT_FALSE(second.handOver({{"show", ""}}, replies, error, {400, 100, [&told] { ++told; }, {}}));
    EXPECT_THAT(error.toStdString(), HasSubstr("does not answer"));
    EXPECT_EQ(told, 1);
}

TEST_F(InstanceHandoverTest, NothingIsHandedToASocketAnotherUserListensOn) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs the superuser to listen as another user";
    InstanceHandover second(folder());
    const std::string path = second.socketPath().toStdString();
    // Another user's program listening where this user's should.
    const pid_t child = ::fork();
    if (child == 0) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
        if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::setresuid(65534, 65534, 65534) != 0 || ::listen(fd, 4) != 0)
            ::_exit(1);
        for (;;)
            ::close(::accept(fd, nullptr, nullptr));
    }
    std::vector<HandoverReply> replies;
    QString error;
    const bool handed = second.handOver({{"show", ""}}, replies, error, {3000, 3000, {}, {}});
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    EXPECT_FALSE(handed);
    EXPECT_THAT(error.toStdString(), HasSubstr("belongs to another user"));
}

TEST(RuntimeFolderTest, TheUsersPrivateRuntimeFolderElseAPrivateFolderInTheDataFolder) {
    ShortFolder data, runtime;
    ::chmod(runtime.path.c_str(), 0700);
    const RuntimeFolder shared = runtimeFolderFor(data.path, runtime.path.c_str());
    EXPECT_EQ(shared.path, runtime.path + "/");
    EXPECT_TRUE(shared.shared);

    struct Case {
        const char* name;
        std::optional<std::string> variable;
    };
    ::chmod(runtime.path.c_str(), 0755); // others may enter
    for (const Case& c : {Case{"not set", std::nullopt}, Case{"relative", "run/user"},
                          Case{"missing", "/no/such/folder"}, Case{"open to others", runtime.path}}) {
        const RuntimeFolder own = runtimeFolderFor(data.path, c.variable ? c.variable->c_str() : nullptr);
        EXPECT_EQ(own.path, data.path + "/.runtime/") << c.name;
        EXPECT_FALSE(own.shared) << c.name;
        EXPECT_EQ(fs::status(own.path).permissions() & fs::perms::all, fs::perms::owner_all) << c.name;
        ::chmod(own.path.c_str(), 0755); // loosened by someone: made private again
    }
    // A link in its place is not followed.
    fs::remove_all(data.path + "/.runtime");
    fs::create_directory_symlink(runtime.path, data.path + "/.runtime");
    const RuntimeFolder linked = runtimeFolderFor(data.path, nullptr);
    EXPECT_TRUE(linked.path.empty());
    EXPECT_THAT(linked.error, HasSubstr(".runtime/\" could not be made"));
}

} // namespace

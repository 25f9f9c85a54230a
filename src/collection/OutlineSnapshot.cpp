#include "OutlineSnapshot.h"

#include "FileIO.h"
#include "NodeStream.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <exception>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

void writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}

// The child: bytes now, the file when told. It never returns into the program: it ends with _exit,
// which runs no handler and flushes nothing of the parent's.
[[noreturn]] void runChild(const Outline& outline, const std::string& path, SaveTarget target, int go, int answer) {
    for (const int stop : {SIGTERM, SIGINT, SIGHUP, SIGQUIT})
        ::signal(stop, SIG_DFL);
    // Only its own pipes stay open: a write end of another snapshot's pipe held here would keep that
    // child waiting, and the program's connections are none of its business.
    const auto [low, high] = std::minmax(go, answer);
    ::close_range(3, static_cast<unsigned>(low) - 1, 0);
    ::close_range(static_cast<unsigned>(low) + 1, static_cast<unsigned>(high) - 1, 0);
    ::close_range(static_cast<unsigned>(high) + 1, ~0u, 0);
    std::string error;
    try {
        const Bytes bytes = writeOutline(outline);
        char nothing = 0;
        while (::read(go, &nothing, 1) < 0 && errno == EINTR) {
        } // the parent closes its end to say "write"; it ends the child instead when not writing
        writeFileSafely(path, bytes, target);
    } catch (const std::exception& e) {
        error = e.what();
    } catch (...) {
        error = "The collection could not be written.";
    }
    writeAll(answer, error.data(), error.size());
    ::_exit(error.empty() ? 0 : 1);
}

} // namespace

std::unique_ptr<OutlineSnapshot> OutlineSnapshot::take(const Outline& outline, const std::string& path,
                                                       SaveTarget target) {
    int go[2];
    int answer[2];
    if (::pipe2(go, O_CLOEXEC) != 0)
        return nullptr;
    if (::pipe2(answer, O_CLOEXEC) != 0) {
        ::close(go[0]);
        ::close(go[1]);
        return nullptr;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(go[1]);
        ::close(answer[0]);
        runChild(outline, path, target, go[0], answer[1]);
    }
    ::close(go[0]);
    ::close(answer[1]);
    if (child < 0) {
        ::close(go[1]);
        ::close(answer[0]);
        return nullptr;
    }
    return std::unique_ptr<OutlineSnapshot>(new OutlineSnapshot(child, go[1], answer[0]));
}

OutlineSnapshot::~OutlineSnapshot() {
    if (child_ <= 0)
        return;
    // Not told to write: it has not touched the file, and ends at once.
    ::kill(child_, SIGKILL);
    ::close(go_);
    ::close(answer_);
    while (::waitpid(child_, nullptr, 0) < 0 && errno == EINTR) {
    }
}

std::string OutlineSnapshot::write() {
    ::close(go_);
    go_ = -1;
    std::string error;
    char buffer[512];
    for (;;) {
        const ssize_t n = ::read(answer_, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        error.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(answer_);
    answer_ = -1;
    int status = 0;
    while (::waitpid(child_, &status, 0) < 0 && errno == EINTR) {
    }
    child_ = -1;
    if (error.empty() && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
        error = "The collection could not be written: the saving process ended unexpectedly.";
    return error;
}

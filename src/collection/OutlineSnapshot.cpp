#include "OutlineSnapshot.h"

#include "NodeStream.h"

#include <cerrno>
#include <csignal>
#include <new>
#include <span>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

bool writeAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// The child: the bytes into the memory file, then _exit, which runs no handler and flushes nothing of
// the parent's. Its exit status says whether all of the bytes were written.
[[noreturn]] void runChild(const Outline& outline, int memory) {
    // The window thread's signal handlers and mask are the parent's business: a stop request ends the
    // child, and the alarm ends one that hangs.
    sigset_t all;
    ::sigfillset(&all);
    ::sigprocmask(SIG_UNBLOCK, &all, nullptr);
    for (const int stop : {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGALRM, SIGPIPE})
        ::signal(stop, SIG_DFL);
    ::alarm(OutlineSnapshot::kLongestSeconds);
    // The program's connections (the display, the session bus, other snapshots' files) are none of its
    // business.
    ::close_range(3, static_cast<unsigned>(memory) - 1, 0);
    ::close_range(static_cast<unsigned>(memory) + 1, ~0u, 0);
    bool written = false;
    try {
        const Bytes bytes = writeOutline(outline);
        written = writeAll(memory, bytes.data(), bytes.size());
    } catch (const std::bad_alloc&) {
    }
    ::_exit(written ? 0 : 1);
}

// Closes a mapping on every way out.
struct Mapping {
    void* data = MAP_FAILED;
    std::size_t size = 0;
    ~Mapping() {
        if (data != MAP_FAILED)
            ::munmap(data, size);
    }
};

} // namespace

std::unique_ptr<OutlineSnapshot> OutlineSnapshot::take(const Outline& outline) {
    const int memory = ::memfd_create("collection snapshot", MFD_CLOEXEC);
    if (memory < 0)
        return nullptr;
    const pid_t child = ::fork();
    if (child == 0)
        runChild(outline, memory);
    if (child < 0) {
        ::close(memory);
        return nullptr;
    }
    return std::unique_ptr<OutlineSnapshot>(new OutlineSnapshot(child, memory));
}

OutlineSnapshot::~OutlineSnapshot() {
    if (child_ > 0) {
        ::kill(child_, SIGKILL); // its bytes are not wanted
        reap();
    }
    ::close(memory_);
}

bool OutlineSnapshot::reap() {
    int status = 0;
    pid_t reaped;
    while ((reaped = ::waitpid(child_, &status, 0)) < 0 && errno == EINTR) {
    }
    child_ = -1;
    // A child someone else reaped tells nothing of its bytes: they are not trusted.
    return reaped > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void OutlineSnapshot::write(const std::string& path, SaveTarget target) {
    if (!reap())
        throw FileError("The collection could not be written to \"" + path +
                        "\": the process making its bytes ended unexpectedly.");
    struct stat made {};
    if (::fstat(memory_, &made) != 0)
        throw FileError("The collection could not be written to \"" + path + "\": its bytes were lost.");
    Mapping bytes;
    bytes.size = static_cast<std::size_t>(made.st_size);
    if (bytes.size > 0) {
        bytes.data = ::mmap(nullptr, bytes.size, PROT_READ, MAP_SHARED | MAP_POPULATE, memory_, 0);
        if (bytes.data == MAP_FAILED)
            throw FileError("The collection could not be written to \"" + path + "\": its bytes were lost.");
    }
    const auto* data = bytes.size > 0 ? static_cast<const std::uint8_t*>(bytes.data) : nullptr;
    writeFileSafely(path, std::span(data, bytes.size), target);
}

#include "OutlineSnapshot.h"

#include "BackgroundPriority.h"
#include "NodeStream.h"

#include <cerrno>
#include <csignal>
#include <new>
#include <sys/mman.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>

namespace {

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
        writeOutline(outline, memory);
        written = true;
    } catch (...) { // out of memory, or the memory file refused bytes: nothing is trusted
    }
    ::_exit(written ? 0 : 1);
}

// Copies `size` bytes of the memory file into the file being saved, inside the system, through no buffer
// of the program's; where the system cannot, through a mapping of the memory file.
void copyBytes(int memory, std::size_t size, int file) {
    off_t offset = 0;
    while (static_cast<std::size_t>(offset) < size) {
        const ssize_t n = ::sendfile(file, memory, &offset, size - static_cast<std::size_t>(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && offset == 0 && (errno == EINVAL || errno == ENOSYS))
            break;
        if (n <= 0)
            throw std::system_error(n < 0 ? errno : EIO, std::generic_category());
    }
    if (static_cast<std::size_t>(offset) == size)
        return;
    void* bytes = ::mmap(nullptr, size, PROT_READ, MAP_SHARED | MAP_POPULATE, memory, 0);
    if (bytes == MAP_FAILED)
        throw std::system_error(errno, std::generic_category());
    try {
        writeAll(file, {static_cast<const std::uint8_t*>(bytes), size});
    } catch (...) {
        ::munmap(bytes, size);
        throw;
    }
    ::munmap(bytes, size);
}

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
    lowerToBackgroundPriority(child); // from here rather than in the child: it holds once taken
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
    const auto size = static_cast<std::size_t>(made.st_size);
    writeFileSafelyWith(
        path, [&](int file) { copyBytes(memory_, size, file); }, target);
}

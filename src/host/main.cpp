// wendelmoor-host: the browsers' native messaging host. A browser starts it for its Wendelmoor
// extension and writes framed JSON requests to its standard input; each is answered on standard
// output by the Wendelmoor running for the same data folder as the program beside the host (started
// hidden when none runs). Standard output carries nothing else; the host ends when its input ends.
#include "bridge/Requests.h"
#include "host/HostSession.h"
#include "host/NativeFraming.h"
#include "host/RunningProgram.h"
#include "platform/xdg/AppFolders.h"
#include "platform/xdg/XdgFolders.h"

#include <QCoreApplication>

#include <cerrno>
#include <csignal>
#include <string>

#include <unistd.h>

namespace {

bool writeAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    std::signal(SIGPIPE, SIG_IGN); // a browser that went away ends the host through a failed write
    QCoreApplication application(argc, argv);

    const std::string programFolder = runningProgramFolder();
    const AppFolders folders = AppFolders::decide(programFolder, XdgFolders::ofThisProcess().dataHome);
    // Made as the program makes it, so that both name its socket after the same folder.
    folders.makeDataFolder();
    RunningProgram program(programFolder, folders.data);
    HostSession session(program);

    FrameReader reader(kMaxRequestBytes);
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return 0; // the browser is done with the host
        reader.feed(std::string_view(buffer, static_cast<std::size_t>(count)));
        while (const std::optional<NativeFrame> frame = reader.next()) {
            const std::string answer =
                frame->tooLong ? HostSession::answerTooLong(frame->length) : session.answer(frame->message);
            if (!writeAll(STDOUT_FILENO, writeFrame(answer)))
                return 0;
        }
    }
}

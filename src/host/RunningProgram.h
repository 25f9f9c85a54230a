// The program the messaging host talks to: the one running for the data folder the program beside the
// host would use, reached through the one-program socket with "ask" questions. When none runs, the
// program beside the host is started hidden, in a session of its own (a browser ends the messaging
// host's whole process group when it is done with it), and the host waits for it, unless it ends first.
#pragma once

#include "host/HostSession.h"
#include "platform/qt/InstanceHandover.h"

#include <string>

#include <sys/types.h>

class RunningProgram final : public HostedProgram {
public:
    // How long a question may take, a start of the program included.
    static constexpr int kAnswerWithinMs = 30000;

    // programFolder holds the program ("wendelmoor"); dataFolder is the one it would use.
    RunningProgram(const std::string& programFolder, const std::string& dataFolder);

    bool runs() override;
    std::string start() override;
    bool ask(const std::string& request, std::string& answer, std::string& error) override;

private:
    // The program this host started has ended; its exit status is kept in the error.
    bool startedOneEnded(std::string& error);

    std::string program_;
    InstanceHandover handover_;
    pid_t started_ = -1;
};

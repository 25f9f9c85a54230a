// What the messaging host does with each message a browser sends: a message that is no request is
// refused at once (the program is not bothered, nor started for it); a request is handed to the
// program running for the data folder, which is started hidden first when none runs; its answer goes
// back as it came, unless it is longer than a browser takes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The running program, as the host reaches it.
class HostedProgram {
public:
    virtual ~HostedProgram() = default;
    // A program runs for the data folder (it may still be starting).
    virtual bool runs() = 0;
    // Starts the program hidden; the error for the user when it cannot be started.
    virtual std::string start() = 0;
    // Hands the request over and waits for the answer; false with the error for the user when none came.
    virtual bool ask(const std::string& request, std::string& answer, std::string& error) = 0;
};

class HostSession {
public:
    explicit HostSession(HostedProgram& program) : program_(program) {}

    // The answer to one message: JSON, never longer than a browser takes.
    std::string answer(std::string_view message);
    // The answer to a message longer than the host reads, which was skipped.
    static std::string answerTooLong(std::uint64_t length);

private:
    HostedProgram& program_;
};

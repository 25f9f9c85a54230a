/*
 * Starts the program beside the host and relays "ask" requests to it through InstanceHandover.
 * start checks that the program can be executed, then forks a child that moves to its own session,
 * points standard input and output at /dev/null, closes every descriptor from 3 up and execs the
 * program with "--hidden"; the parent keeps the child's pid in started_. ask hands the request
 * over, waiting up to kAnswerWithinMs, and passes startedOneEnded as the wait's give-up test, so a
 * started child that dies early ends the wait with its exit status. A reply counts only when it is
 * the single reply and an Answer.
 */
#include "RunningProgram.h"

#include <QString>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

RunningProgram::RunningProgram(const std::string& programFolder, const std::string& dataFolder)
    : program_(programFolder + "wendelmoor"), handover_(QString::fromStdString(dataFolder)) {}

bool RunningProgram::runs() { return handover_.programRuns(); }

std::string RunningProgram::start() {
    // Checked before forking so that a missing or unexecutable program is reported from the
    // parent; ENOENT gets the plain "does not exist.".
    if (::access(program_.c_str(), X_OK) != 0)
        return "Wendelmoor is not running, and it cannot be started: \"" + program_ + "\" " +
               (errno == ENOENT ? std::string("does not exist.") : std::string(std::strerror(errno)) + ".");
    const pid_t child = ::fork();
    if (child < 0)
        return "Wendelmoor is not running, and it cannot be started: " + std::string(std::strerror(errno)) + ".";
    if (child == 0) {
        // The browser's pipes stay with the host: the program reads nothing and writes its messages
        // to the standard error the browser gave (its log).
        ::setsid();
        // Descriptors 0 to 2 are the only ones the program inherits; should execl fail, _exit(127)
        // ends the child without running the copied process's exit handlers.
        const int nothing = ::open("/dev/null", O_RDWR);
        ::dup2(nothing, STDIN_FILENO);
        ::dup2(nothing, STDOUT_FILENO);
        ::close_range(3, ~0U, 0);
        ::execl(program_.c_str(), "wendelmoor", "--hidden", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // Kept until waitpid reports this child, so startedOneEnded can reap it.
    started_ = child;
    return {};
}

bool RunningProgram::startedOneEnded(std::string& error) {
    int status = 0;
    // WNOHANG makes this a poll: false while the child still runs, when none was started, and once
    // it has been reaped.
    if (started_ <= 0 || ::waitpid(started_, &status, WNOHANG) != started_)
        return false;
    // Cleared so a reaped pid is never waited on again.
    started_ = -1;
    // A program that found another one running for the folder hands over and ends well: wait on.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return false;
    // For example, a child ended by signal 9 gives "(signal 9)".
    error = "Wendelmoor was started for the request but ended at once (" +
            (WIFEXITED(status) ? "exit status " + std::to_string(WEXITSTATUS(status))
                               : "signal " + std::to_string(WTERMSIG(status))) +
            "); its messages are in the browser's log.";
    return true;
}

bool RunningProgram::ask(const std::string& request, std::string& answer, std::string& error) {
    std::string ended;
    InstanceHandover::Wait wait;
    wait.answerWithinMs = kAnswerWithinMs;
    // The lambda writes into ended by reference; a message there takes the place of the handover's
    // own failure text.
    wait.giveUp = [&] { return startedOneEnded(ended); };
    std::vector<HandoverReply> replies;
    QString failure;
    if (!handover_.handOver({{"ask", request}}, replies, failure, wait)) {
        error = !ended.empty() ? ended : failure.toStdString();
        return false;
    }
    // Anything but one Answer is a refusal, described by the first reply's text.
    if (replies.size() != 1 || replies.front().kind != HandoverReply::Kind::Answer) {
        error =
            "Wendelmoor refused the request: " + (replies.empty() ? std::string("no reply.") : replies.front().text);
        return false;
    }
    answer = replies.front().text;
    return true;
}

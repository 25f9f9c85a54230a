/*
 * Answers each browser message by checking that it parses as a request, starting the program when
 * needed, relaying the request and capping the size of the answer.
 */
#include "HostSession.h"

#include "bridge/Requests.h"

std::string HostSession::answer(std::string_view message) {
    const ParsedRequest parsed = parseBridgeRequest(message);
    if (!parsed.request)
        return errorAnswer(parsed.error);
    if (!program_.runs())
        if (const std::string error = program_.start(); !error.empty())
            return errorAnswer(error);
    std::string answer;
    std::string error;
    // The message text as received is passed on, not a form rebuilt from the parsed request.
    if (!program_.ask(std::string(message), answer, error))
        return errorAnswer(error);
    if (answer.size() > kMaxAnswerBytes)
        return errorAnswer("Wendelmoor's answer is too long for the browser: " + std::to_string(answer.size()) +
                           " bytes, at most " + std::to_string(kMaxAnswerBytes) + ".");
    return answer;
}

std::string HostSession::answerTooLong(std::uint64_t length) { return errorAnswer(tooLongError(length)); }

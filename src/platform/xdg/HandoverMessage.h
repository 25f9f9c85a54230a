// The bytes that travel over the local socket between a client (a later start of the program, or a
// helper such as a browser's messaging host) and the program already running for the same data
// folder.
//
// Version 2. The client writes one message and then reads the replies:
//
//     wendelmoor-handover 2\n
//     VERB[ ARGUMENT]\n          one line per request; the argument percent-encoded, so that a
//     ...                        path with spaces or line breaks stays one word
//     \n                         an empty line ends the message
//
// The running program writes one reply line per request, in the order of the requests, each as soon
// as it is known, and closes the connection after the last one:
//
//     ok\n                       a notice was taken: it is carried out once the window is ready
//     answer TEXT\n              the answer to a question, TEXT percent-encoded
//     refused REASON\n           a request it does not take (an unknown verb), REASON percent-encoded
//
// A message it cannot read (another version, bytes of another program, too long) gets one line
// "refused REASON" before the connection is closed.
//
// Notices are acknowledged at once and queued until the window is ready: "show" (the window, out of
// the notification area), "open PATH" (a collection), "import PATH" (a bookmark file).
// Questions wait for their answer, the connection staying open until it is sent or the client
// leaves: "ask TEXT" hands TEXT to the running program's question handler.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct HandoverRequest {
    std::string verb;
    std::string argument; // empty for a verb without one
    bool operator==(const HandoverRequest&) const = default;
};

enum class HandoverKind { Notice, Question, Unknown };
HandoverKind handoverKindOf(std::string_view verb);

struct HandoverReply {
    enum class Kind { Taken, Answer, Refused };
    Kind kind = Kind::Taken;
    std::string text; // the answer or the reason; empty for Taken
    bool operator==(const HandoverReply&) const = default;
};

class HandoverError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A message's bytes stop here: a longer one is refused before it is read further.
inline constexpr std::size_t kMaxHandoverBytes = 1024 * 1024;

std::string writeHandover(const std::vector<HandoverRequest>& requests);
// True when bytes hold a whole message (its last line ended); a reader waits for more until then.
bool handoverComplete(std::string_view bytes);
// Throws HandoverError for anything but a whole, well-formed message of this version.
std::vector<HandoverRequest> readHandover(std::string_view bytes);

// One reply line, its line break included.
std::string writeHandoverReply(const HandoverReply& reply);
// One reply line without its line break; throws HandoverError for anything else.
HandoverReply readHandoverReply(std::string_view line);

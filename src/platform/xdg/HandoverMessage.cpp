/*
 * Builds and parses the text messages and reply lines passed between a client and the running
 * program. On the way out, each request becomes a line of a verb and a percent-encoded argument,
 * and each reply becomes one line. On the way in, the version line and the closing empty line are
 * checked, then each line is split into a verb and a decoded argument. handoverComplete tells a
 * socket reader when it has read enough to call readHandover. Every malformed input becomes a
 * HandoverError.
 */
#include "HandoverMessage.h"

namespace {

// readHandover also requires a line break right after this text, so a first line that only starts
// with it, such as one ending in "20", is not taken for version 2.
constexpr std::string_view kFirstLine = "wendelmoor-handover 2";
constexpr std::string_view kAnyVersion = "wendelmoor-handover ";
// The message ends with an empty line, so that a reader knows it has everything.
constexpr std::string_view kEnd = "\n\n";

// Bytes in this set go out as they are; every other byte, including the space, the line break and
// '%' itself, is escaped, which keeps an argument one word on one line.
bool plain(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' || c == '.' ||
           c == '_' || c == '-' || c == '~';
}

// Works byte by byte, so a UTF-8 character becomes one escape per byte: a space gives "%20", a
// line break "%0A".
std::string encode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (plain(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// Accepts lower case too, although encode writes only upper case; -1 marks a character that is no
// hex digit.
int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

std::string decode(std::string_view word) {
    std::string out;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (word[i] != '%') {
            // A raw space or other unescaped byte here means the argument was not written by
            // encode, so it is rejected rather than passed through.
            if (!plain(static_cast<unsigned char>(word[i])))
                throw HandoverError("A request's argument holds a character that should be encoded.");
            out += word[i];
            continue;
        }
        // Two characters must follow the '%': for "a%2" i + 2 equals the size, so the escape is
        // broken.
        const int high = i + 2 < word.size() ? hexDigit(word[i + 1]) : -1;
        // The second digit is read only when the first was valid, which also keeps word[i + 2]
        // within the bounds checked above.
        const int low = high >= 0 ? hexDigit(word[i + 2]) : -1;
        if (low < 0)
            throw HandoverError("A request's argument holds a broken \"%\" escape.");
        // "%2F" gives 2 * 16 + 15 = 47, a '/'.
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

// One to 32 characters, each a lower-case letter or '-'; anything else fails the whole message.
bool validVerb(std::string_view verb) {
    if (verb.empty() || verb.size() > 32)
        return false;
    for (char c : verb)
        if (!((c >= 'a' && c <= 'z') || c == '-'))
            return false;
    return true;
}

constexpr std::string_view kTaken = "ok";
constexpr std::string_view kAnswer = "answer";
constexpr std::string_view kRefused = "refused";

} // namespace

// Only these four verbs are known; any other verb that passes validVerb still parses and comes
// back as Unknown.
HandoverKind handoverKindOf(std::string_view verb) {
    if (verb == "show" || verb == "open" || verb == "import")
        return HandoverKind::Notice;
    if (verb == "ask")
        return HandoverKind::Question;
    return HandoverKind::Unknown;
}

// The verb is written unchecked and unencoded. An empty argument writes no space, so it reads back
// the same as no argument. The final '\n' is the empty line that ends the message, so no requests
// give the first line followed by "\n\n".
std::string writeHandover(const std::vector<HandoverRequest>& requests) {
    std::string out(kFirstLine);
    out += '\n';
    for (const HandoverRequest& request : requests) {
        out += request.verb;
        if (!request.argument.empty()) {
            out += ' ';
            out += encode(request.argument);
        }
        out += '\n';
    }
    out += '\n';
    return out;
}

// A message over the limit also counts as complete, so a reader stops waiting and readHandover
// refuses it.
bool handoverComplete(std::string_view bytes) { return bytes.size() > kMaxHandoverBytes || bytes.ends_with(kEnd); }

std::vector<HandoverRequest> readHandover(std::string_view bytes) {
    if (bytes.size() > kMaxHandoverBytes)
        throw HandoverError("The request is too long.");
    if (!bytes.starts_with(kFirstLine) || bytes.size() < kFirstLine.size() + 1 || bytes[kFirstLine.size()] != '\n')
        throw HandoverError(bytes.starts_with(kAnyVersion) ? "The request comes from another version of Wendelmoor."
                                                           : "The request does not come from this program.");
    if (!bytes.ends_with(kEnd))
        throw HandoverError("The request ended early.");
    std::vector<HandoverRequest> requests;
    // Keeps the line break of the last request and drops only the empty line's: for the first
    // line, "\n", "show\n", "\n" the rest is "show\n", and with no requests it is empty.
    std::string_view rest = bytes.substr(kFirstLine.size() + 1, bytes.size() - kFirstLine.size() - 1 - kEnd.size() + 1);
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        // Every line in rest ends with '\n', so end is never npos here.
        rest.remove_prefix(end + 1);
        // Only the first space splits: the rest is the argument, and a second raw space makes
        // decode throw.
        const std::size_t space = line.find(' ');
        HandoverRequest request{std::string(line.substr(0, space)), {}};
        if (!validVerb(request.verb))
            throw HandoverError("A request has no valid verb.");
        if (space != std::string_view::npos)
            request.argument = decode(line.substr(space + 1));
        requests.push_back(std::move(request));
    }
    return requests;
}

// Only Taken carries no text. A kind that matches no case falls through to the refused line.
std::string writeHandoverReply(const HandoverReply& reply) {
    switch (reply.kind) {
    case HandoverReply::Kind::Taken:
        return std::string(kTaken) + '\n';
    case HandoverReply::Kind::Answer:
        return std::string(kAnswer) + ' ' + encode(reply.text) + '\n';
    case HandoverReply::Kind::Refused:
        break;
    }
    return std::string(kRefused) + ' ' + encode(reply.text) + '\n';
}

HandoverReply readHandoverReply(std::string_view line) {
    // Only a bare "ok" is Taken; "ok" followed by anything fails below, since it is neither answer
    // nor refused.
    if (line == kTaken)
        return {};
    const std::size_t space = line.find(' ');
    const std::string_view word = line.substr(0, space);
    // An answer or refusal needs its space even when its text is empty, as "answer " reads back
    // with empty text.
    if (space == std::string_view::npos || (word != kAnswer && word != kRefused))
        throw HandoverError("The running program's reply is not understood.");
    return {word == kAnswer ? HandoverReply::Kind::Answer : HandoverReply::Kind::Refused,
            decode(line.substr(space + 1))};
}

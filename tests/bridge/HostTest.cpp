// The messaging host without a browser or a program: the framing both ways, with messages arriving
// in any pieces and one too long between others, and what the host does with each message.
#include "bridge/Requests.h"
#include "host/HostSession.h"
#include "host/NativeFraming.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstring>

using nlohmann::json;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Builds a frame by hand: the integer's four bytes copied as they lie in memory, so in the
// machine's byte order, then the bytes. The length need not match what follows, which lets a frame
// announce more bytes than ever arrive.
std::string framed(std::uint32_t length, std::string_view bytes) {
    std::string frame(4, '\0');
    std::memcpy(frame.data(), &length, 4);
    return frame.append(bytes);
}

// With a limit of 16, the 16-byte message fits exactly and the 17-byte one is one past it. The
// last frame announces 1 << 30 bytes and sends none, so it stays unfinished when the stream ends.
TEST(NativeFraming, MessagesArriveWholeInAnyPiecesAndOneTooLongIsSkipped) {
    const std::size_t limit = 16;
    const std::string atLimit(limit, 'a');
    const std::string overLimit(limit + 1, 'o');
    const std::string stream = writeFrame("{}") + writeFrame("") + writeFrame(atLimit) + writeFrame(overLimit) +
                               framed(1u << 30, "") /* skipped as far as it came */;
    // Pieces of 1, 3 and 7 bytes split both the length prefixes and the messages at every kind of
    // boundary. A piece of stream.size() feeds the whole stream at once.
    for (std::size_t piece : {std::size_t{1}, std::size_t{3}, std::size_t{7}, stream.size()}) {
        FrameReader reader(limit);
        std::vector<std::string> read;
        for (std::size_t at = 0; at < stream.size(); at += piece) {
            reader.feed(std::string_view(stream).substr(at, piece));
            // next() is called until it yields nothing, because one feed can complete several
            // frames or none at all.
            while (std::optional<NativeFrame> frame = reader.next())
                read.push_back(frame->tooLong ? "too long: " + std::to_string(frame->length) : frame->message);
        }
        // A frame over the limit comes out with tooLong set and its length in place of its text,
        // between the frames around it. The announced 1 << 30 frame never comes out because its
        // bytes never arrive.
        EXPECT_THAT(read, ElementsAre("{}", "", atLimit, "too long: 17")) << "pieces of " << piece;
        // Still mid-frame, because the last header announced bytes that never came.
        EXPECT_TRUE(reader.midFrame());
    }
    // A fresh reader fed one whole frame and read once ends between frames: the other side of the
    // check above.
    FrameReader whole(limit);
    whole.feed(writeFrame("{}"));
    whole.next();
    EXPECT_FALSE(whole.midFrame());
    // The length comes first, in the machine's byte order.
    EXPECT_EQ(writeFrame("{}"), framed(2, "{}"));
}

// A program that records what the host asks of it.
struct FakeProgram : HostedProgram {
    // Read by runs(); false makes the host call start before asking.
    bool running = true;
    // Empty means start succeeds. Otherwise start returns this text as its error.
    std::string startError;
    // False makes ask fail and set the error instead of the reply.
    bool answers = true;
    std::string answer = R"({"ok":true})";
    // Every start and ask, in order; each case compares the whole list.
    std::vector<std::string> calls;

    bool runs() override { return running; }
    std::string start() override {
        calls.push_back("start");
        // The fake runs after start only when no error is returned, so a failed start leaves
        // runs() false.
        running = startError.empty();
        return startError;
    }
    bool ask(const std::string& request, std::string& reply, std::string& error) override {
        calls.push_back("ask " + request);
        if (!answers)
            error = "Another Wendelmoor runs for this data folder but does not answer.";
        else
            reply = answer;
        return answers;
    }
};

TEST(HostSession, RequestsReachTheProgramStartedWhenNeededAndBadOnesNever) {
    const std::string groups = R"({"request":"groups"})";
    // kMaxAnswerBytes of 'g' plus the JSON around it, so the reply is longer than any answer may
    // be.
    const std::string huge = R"({"ok":true,"groups":[")" + std::string(kMaxAnswerBytes, 'g') + R"("]})";
    const struct {
        const char* name;
        std::string message;
        bool running;
        std::string startError;
        bool answers;
        std::string answer;
        std::vector<std::string> calls;
        // An expected value starting with "{" is the whole answer. Any other value is a fragment
        // of the error text.
        const char* expected; // the answer, or a part of the error
    } cases[] = {
        {"running",
         groups,
         true,
         "",
         true,
         R"({"ok":true,"groups":[]})",
         {"ask " + groups},
         R"({"ok":true,"groups":[]})"},
        {"started", groups, false, "", true, R"({"ok":true})", {"start", "ask " + groups}, R"({"ok":true})"},
        {"cannot start",
         groups,
         false,
         "\"/opt/wm/wendelmoor\" does not exist.",
         true,
         "",
         {"start"},
         "does not exist"},
        {"no answer", groups, true, "", false, "", {"ask " + groups}, "does not answer"},
        {"answer too long", groups, true, "", true, huge, {"ask " + groups}, "too long for the browser"},
        {"not JSON", "groups", false, "", true, "", {}, "not JSON"},
        {"unknown", R"({"request":"rename"})", false, "", true, "", {}, "is not known"},
    };
    // The "not JSON" and "unknown" cases expect no calls: a bad request is refused before the
    // program is started or asked.
    for (const auto& c : cases) {
        FakeProgram program;
        program.running = c.running;
        program.startError = c.startError;
        program.answers = c.answers;
        program.answer = c.answer;
        HostSession session(program);
        const std::string answer = session.answer(c.message);
        EXPECT_THAT(answer, HasSubstr(c.expected)) << c.name;
        EXPECT_EQ(program.calls, c.calls) << c.name;
        // This holds for every answer, including the error that replaces the oversized reply.
        EXPECT_LE(answer.size(), kMaxAnswerBytes) << c.name;
        // ok must be true exactly when a whole answer is expected, so every error still parses as
        // JSON with ok false.
        EXPECT_EQ(json::parse(answer).at("ok"), std::string_view(c.expected).starts_with("{")) << c.name;
    }
    // The expected text gives the request limit as 262144, so one byte more is refused with both
    // sizes named.
    EXPECT_THAT(HostSession::answerTooLong(kMaxRequestBytes + 1), HasSubstr("too long: 262145 bytes, at most 262144"));
}

} // namespace

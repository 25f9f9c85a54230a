// What a browser writes to the messaging host: any bytes, arriving in pieces of any size, are read
// into messages (or skipped as too long) and each gets an answer a browser takes, framed.
#include "bridge/Requests.h"
#include "host/HostSession.h"
#include "host/NativeFraming.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

// A running program that answers every request alike.
struct AnsweringProgram : HostedProgram {
    bool runs() override { return true; }
    std::string start() override { return {}; }
    bool ask(const std::string&, std::string& answer, std::string&) override {
        answer = R"({"ok":true})";
        return true;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::size_t piece = 1 + data[0] % 16; // the first byte chooses the size of the pieces
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    AnsweringProgram program;
    HostSession session(program);
    FrameReader reader(64);
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
        reader.feed(bytes.substr(at, piece));
        while (const std::optional<NativeFrame> frame = reader.next()) {
            if (frame->tooLong ? frame->length <= 64 : frame->message.size() != frame->length)
                std::abort();
            const std::string answer =
                frame->tooLong ? HostSession::answerTooLong(frame->length) : session.answer(frame->message);
            const std::string framed = writeFrame(answer);
            FrameReader back(kMaxAnswerBytes);
            back.feed(framed);
            const std::optional<NativeFrame> again = back.next();
            if (!again || again->message != answer || back.midFrame())
                std::abort();
        }
    }
    return 0;
}

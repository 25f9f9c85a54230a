// The bytes of the hand-over socket, both ways: any bytes are refused with an error or read into
// requests (and reply lines) that write back to the same bytes.
#include "platform/xdg/HandoverMessage.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    handoverComplete(bytes);
    handoverKindOf(bytes.substr(0, 40));
    try {
        const std::vector<HandoverRequest> requests = readHandover(bytes);
        if (readHandover(writeHandover(requests)) != requests)
            std::abort();
    } catch (const HandoverError&) {
    }
    // Every line as a reply line from the running program.
    std::string_view rest = bytes;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        try {
            const HandoverReply reply = readHandoverReply(line);
            std::string written = writeHandoverReply(reply);
            if (written.empty() || written.back() != '\n')
                std::abort();
            written.pop_back();
            if (readHandoverReply(written) != reply)
                std::abort();
        } catch (const HandoverError&) {
        }
    }
    return 0;
}

// The JSON requests of the browser extension and other tools: any bytes are read into a request or
// refused with a reason, and the refusal is itself a JSON object saying so.
#include "bridge/Requests.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ParsedRequest parsed = parseBridgeRequest(std::string_view(reinterpret_cast<const char*>(data), size));
    if (parsed.request.has_value() == !parsed.error.empty())
        std::abort();
    if (const auto* add = parsed.request ? std::get_if<AddRequest>(&*parsed.request) : nullptr)
        if (add->url.empty())
            std::abort();
    const nlohmann::json refusal = nlohmann::json::parse(errorAnswer(parsed.error));
    if (refusal.at("ok") != false)
        std::abort();
    return 0;
}

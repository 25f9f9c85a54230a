// The links of a drag from another program: any bytes in any of the formats give a list of links,
// each with an address, never a crash. The input holds the formats one after the other, cut at the
// bytes "\x01\x02", in the order of kTypes.
#include "exchange/DroppedLinks.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

constexpr const char* kTypes[] = {"text/x-moz-url",           "_NETSCAPE_URL", "text/uri-list", "text/html",
                                  "text/plain;charset=utf-8", "UTF8_STRING"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    std::vector<DragFormat> formats;
    for (const char* type : kTypes) {
        const std::size_t cut = rest.find("\x01\x02");
        formats.push_back({type, std::string(rest.substr(0, cut))});
        if (cut == std::string_view::npos)
            break;
        rest.remove_prefix(cut + 2);
    }
    for (const IncomingLink& link : droppedLinks(formats))
        if (link.address.empty())
            std::abort(); // every link has an address
    return 0;
}

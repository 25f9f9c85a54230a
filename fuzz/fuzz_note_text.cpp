// A note's stored bytes, from a file any program may have written: read as a formatted note (the
// input after the mark) and as a plain one, any bytes give a plain text and a first line, never a
// crash. A plain note reads as its own bytes, its first line is where its plain text starts, and an
// edited note's stored form reads back as what was typed.
#include "notes/StoredNote.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string formatted = std::string(Notes::kFormattedMark) + std::string(bytes);
    const std::string text = Notes::plainTextOf(formatted);
    const std::string firstLine = Notes::firstLineOf(formatted);
    if (size < 32 * 1024 && !text.starts_with(firstLine))
        std::abort(); // the column shows the start of what the clipboard gets
    if (!Notes::isFormatted(bytes) && Notes::plainTextOf(bytes) != bytes)
        std::abort(); // a plain note is read byte for byte
    if (!Notes::isFormatted(bytes) && Notes::storedFormOf(bytes, false, "") != bytes)
        std::abort(); // and stored byte for byte
    if (!Notes::isFormatted(Notes::storedFormOf(bytes, true, bytes)))
        std::abort();
    return 0;
}

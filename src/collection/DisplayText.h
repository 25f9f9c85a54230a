// How stored text bytes are shown: valid UTF-8 as it is, anything else as Windows-1252 (the code
// page older collections were written in). The stored bytes themselves are never changed.
#pragma once

#include <string>
#include <string_view>

bool isValidUtf8(std::string_view bytes);

// The bytes as UTF-8 for display.
std::string displayText(std::string_view bytes);

// Between the names of the items on a path through the outline, as it is shown: "Work › Tools".
inline constexpr std::string_view kPathSeparator = " \u203A ";

// UTF-16 text (little-endian unless said otherwise) as UTF-8; a lone surrogate becomes U+FFFD and an
// odd last byte is dropped.
std::string utf8OfUtf16(std::string_view bytes, bool bigEndian = false);

// Text between the program's bytes and Qt's strings, in one place for the whole program. Bytes are
// shown by the display rule of collection/DisplayText.h (valid UTF-8 as UTF-8, anything else as
// Windows-1252): the fields of items, file names read from the disk and the program's own texts (which
// are UTF-8) alike. Text the user types is stored as UTF-8.
#pragma once

#include "collection/DisplayText.h"

#include <QString>

#include <string>
#include <string_view>

inline QString displayString(std::string_view bytes) {
    if (isValidUtf8(bytes))
        return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    const std::string text = displayText(bytes);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string storedBytes(const QString& text) { return text.toUtf8().toStdString(); }

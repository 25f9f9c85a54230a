// A link item's note as it is stored and as everything else reads it. Note and Warning items keep
// the note in Text (what launching copies or shows); every other item in its comment, Note. A note
// without formatting is stored as the plain text typed, byte for byte; a formatted note is stored as
// HTML in the same field, behind a mark that says so. Whatever uses a note as text (the clipboard,
// message boxes, the outline's column, the find, the export) reads its plain text.
#pragma once

#include "collection/LinkItem.h"
#include "collection/Outline.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Notes {

enum class NoteField { Text, Comment };

NoteField noteFieldOf(std::int32_t itemType);
// The line over the note pane that says which field it edits.
std::string_view captionOf(NoteField field);

ItemText& noteOf(LinkItem& item);
const ItemText& noteOf(const LinkItem& item);

// The first bytes of a formatted note; an HTML comment, so the rest stays HTML to any reader.
inline constexpr std::string_view kFormattedMark = "<!--wendelmoor formatted note-->";

bool isFormatted(std::string_view stored);
// The HTML of a formatted note (what follows the mark); a plain note has none.
std::string_view htmlOf(std::string_view stored);

// The plain text of a stored note: a plain note's bytes as they are, a formatted note's text as UTF-8
// (line breaks for paragraphs and breaks, no markup, nothing of the head, scripts or styles).
std::string plainTextOf(std::string_view stored);
// The first line of the plain text (the outline's "Note" column).
std::string firstLineOf(std::string_view stored);

// What an edited note is stored as: its plain text when it has no formatting, else the mark and its
// HTML. A plain text that itself begins with the mark is stored formatted, so that it reads back as
// typed.
std::string storedFormOf(std::string_view plainText, bool formatted, std::string_view html);

// Gives the item's note field the stored form through the outline's record edit (so that the undo
// history hears it); nothing happens when the field holds those bytes already. True when it changed.
bool storeNote(Outline& outline, Node* item, std::string_view stored);

} // namespace Notes

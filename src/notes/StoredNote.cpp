/*
 * Chooses which field of a link item holds its note and converts between a note's stored form
 * (plain bytes, or the mark followed by HTML) and what readers see.
 */
#include "StoredNote.h"

#include "collection/ItemType.h"

namespace Notes {

NoteField noteFieldOf(std::int32_t itemType) {
    return itemType == ItemType::Note || itemType == ItemType::Warning ? NoteField::Text : NoteField::Comment;
}

std::string_view captionOf(NoteField field) {
    return field == NoteField::Text ? "Text copied when launched" : "Comment";
}

ItemText& noteOf(LinkItem& item) { return noteFieldOf(item.ItemType) == NoteField::Text ? item.Text : item.Note; }

const ItemText& noteOf(const LinkItem& item) {
    return noteFieldOf(item.ItemType) == NoteField::Text ? item.Text : item.Note;
}

bool isFormatted(std::string_view stored) { return stored.starts_with(kFormattedMark); }

std::string_view htmlOf(std::string_view stored) {
    return isFormatted(stored) ? stored.substr(kFormattedMark.size()) : std::string_view();
}

std::string firstLineOf(std::string_view stored) {
    if (!isFormatted(stored))
        return std::string(stored.substr(0, stored.find_first_of("\r\n")));
    // The first line lies near the start: a long note's markup is not read to its end for it.
    constexpr std::size_t kEnough = 64 * 1024;
    // Only the mark and the next 64 KiB of HTML are parsed, and the mark stays in the slice so
    // plainTextOf still treats it as formatted.
    std::string text = plainTextOf(stored.substr(0, kFormattedMark.size() + kEnough));
    const std::size_t end = text.find_first_of("\r\n");
    if (end != std::string::npos)
        text.resize(end);
    return text;
}

std::string storedFormOf(std::string_view plainText, bool formatted, std::string_view html) {
    // When neither condition holds, the plain text is stored as it is; otherwise the stored form
    // is the mark followed by the html argument, not by plainText.
    if (!formatted && !isFormatted(plainText))
        return std::string(plainText);
    std::string stored;
    stored.reserve(kFormattedMark.size() + html.size());
    stored.append(kFormattedMark).append(html);
    return stored;
}

bool storeNote(Outline& outline, Node* item, std::string_view stored) {
    // A null item or unchanged bytes give false without calling editRecord.
    if (!item || noteOf(item->data) == stored)
        return false;
    outline.editRecord(item, [stored](LinkItem& record) { noteOf(record) = stored; });
    return true;
}

} // namespace Notes

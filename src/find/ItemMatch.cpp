/*
 * Ranks an item against the query's words. Each word gets the best place it reaches in the item's
 * fields, the places are summed, and a word found nowhere fails the item with -1. A LinkItem is
 * first turned into views over its fields, with formatted note and text reduced to plain text, and
 * is then handled as ItemTexts. Each text is folded into scratch_ before searching unless the
 * texts arrive folded already.
 */
#include "ItemMatch.h"

#include "collection/ItemType.h"
#include "find/FoldedText.h"
#include "notes/StoredNote.h"

int ItemMatcher::rank(const LinkItem& item) {
    // A formatted note is found by its text, not by its markup.
    std::string notePlain, textPlain;
    // readable returns a view into plain when it converts, so notePlain and textPlain must outlive
    // every use of the views below.
    auto readable = [](const ItemText& field, std::string& plain) {
        if (!Notes::isFormatted(field))
            return std::string_view(field);
        plain = Notes::plainTextOf(field);
        return std::string_view(plain);
    };
    const std::string_view note = readable(item.Note, notePlain);
    const std::string_view keywords[] = {std::string_view(item.Keyword1), std::string_view(item.Keyword2),
                                         std::string_view(item.Keyword3), std::string_view(item.Keyword4),
                                         std::string_view(item.Keyword5)};
    // The note sits in both note, for words limited to the note, and others, for words of any
    // field.
    const std::string_view others[] = {note,
                                       readable(item.Text, textPlain),
                                       std::string_view(item.Params),
                                       std::string_view(item.Dir),
                                       std::string_view(item.Contact),
                                       std::string_view(item.Email)};
    return rank(
        ItemTexts{std::string_view(item.Name), std::string_view(item.URL), note, keywords, others, item.ItemType});
}

int ItemMatcher::rank(const ItemTexts& item) {
    if (query_.empty())
        return -1;
    // Example: a word at the start of the name (0) and another found only in the address (3) give
    // rank 3; a third word found nowhere gives -1.
    int total = 0;
    for (const FindWord& word : query_.words) {
        const int place = placeOf(item, word);
        if (place < 0)
            return -1;
        total += place;
    }
    return total;
}

FoldedHit ItemMatcher::find(const ItemTexts& item, std::string_view text, const std::string& word) {
    return item.folded ? findInFolded(text, word) : findFolded(text, word, scratch_);
}

bool ItemMatcher::contains(const ItemTexts& item, std::string_view text, const std::string& word) {
    return item.folded ? containsInFolded(text, word) : containsFolded(text, word, scratch_);
}

int ItemMatcher::placeOf(const ItemTexts& item, const FindWord& word) {
    const std::string& w = word.text;
    switch (word.field) {
    case FindField::Name:
        return MatchPlace::ofNameHit(find(item, item.name, w));
    case FindField::Url:
        return contains(item, item.url, w) ? MatchPlace::Address : -1;
    case FindField::Note:
        return contains(item, item.note, w) ? MatchPlace::OtherField : -1;
    case FindField::Tag:
        return inAny(item, item.keywords, w) ? MatchPlace::OtherField : -1;
    case FindField::Type:
        return inTypeCaption(item.itemType, w) ? MatchPlace::OtherField : -1;
    case FindField::Any:
        break;
    }
    // A word not limited to one field takes the first place it reaches, tried best first: name,
    // then address, then any other field.
    if (const int place = MatchPlace::ofNameHit(find(item, item.name, w)); place >= 0)
        return place;
    if (contains(item, item.url, w))
        return MatchPlace::Address;
    return inAny(item, item.others, w) || inAny(item, item.keywords, w) ? MatchPlace::OtherField : -1;
}

bool ItemMatcher::inAny(const ItemTexts& item, std::span<const std::string_view> texts, const std::string& word) {
    // Folding makes a stored byte at most three bytes long (Windows-1252 punctuation in UTF-8).
    const std::size_t expansion = item.folded ? 1 : 3;
    for (std::string_view text : texts)
        if (text.size() * expansion >= word.size() && contains(item, text, word))
            return true;
    return false;
}

// "type:folder", "type:google" or "type:googlesearch": the word begins the type's name in the
// properties dialog or its "Set Item Type" caption, spaces left out or not.
bool ItemMatcher::inTypeCaption(std::int32_t itemType, const std::string& word) {
    for (const ItemTypeInfo& info : kItemTypes) {
        if (info.value != itemType)
            continue;
        for (std::string_view caption : {info.dialogName, info.setTypeCaption}) {
            std::string folded = foldedText(caption);
            if (folded.starts_with(word))
                return true;
            std::erase(folded, ' ');
            if (!caption.empty() && folded.starts_with(word))
                return true;
        }
    }
    return false;
}

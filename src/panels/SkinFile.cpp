/*
 * Parses skin-file text into a SkinStyle by table lookup. ReadSkin walks the lines and tracks
 * whether it is inside the RbControls section. It splits each key=value line and hands the value
 * to the setter of the first table row whose key matches without regard to case. The setters share
 * the readers number, boolean and setNames, plus a fade-speed name list. Changes go to a copy that
 * replaces the caller's style only after the whole text has been read, so a throw leaves the style
 * untouched.
 */
#include "SkinFile.h"

#include "collection/AsciiText.h"
#include "collection/InputFile.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <iterator>
#include <sstream>
#include <vector>

namespace {

// A decimal number, as the whole text; anything else reads as 0.
std::int32_t number(std::string_view text) {
    // from_chars does not accept a leading '+', so it is skipped first, while '-' is read
    // normally. Empty, partly numeric or out-of-range text gives 0; for example "12px" stops at
    // 'p', so ptr differs from end.
    std::int32_t value = 0;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    if (begin != end && *begin == '+')
        ++begin;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    return ec == std::errc() && ptr == end ? value : 0;
}

// The set of a bracket notation "[a,b]": its names, trimmed; nullopt-like false when it is no set.
bool setNames(std::string_view text, std::vector<std::string_view>& names) {
    // "[]" passes with no names, so the font style setter then clears all four flags; empty names
    // such as the middle one in "[fsBold, ,fsItalic]" are dropped.
    if (text.size() < 2 || text.front() != '[' || text.back() != ']')
        return false;
    text = text.substr(1, text.size() - 2);
    while (!text.empty()) {
        const auto comma = text.find(',');
        const std::string_view name = trimmed(text.substr(0, comma));
        if (!name.empty())
            names.push_back(name);
        // The last name has no comma after it: find gives npos, substr takes the rest and the loop
        // ends.
        if (comma == std::string_view::npos)
            break;
        text.remove_prefix(comma + 1);
    }
    return true;
}

// A yes/no enumeration; the property keeps its value for any other name.
void boolean(std::string_view text, bool& target) {
    if (equalsIgnoringCase(text, "True"))
        target = true;
    else if (equalsIgnoringCase(text, "False"))
        target = false;
}

// Setter rows for the property table. The value passed to set is already trimmed.
struct Property {
    std::string_view key; // prefix, kind letter and property name
    std::function<void(SkinStyle&, std::string_view)> set;
};

// Adjacent string literals join, so NUMBER("TFont", "Height", Font.Height) gives the key
// "TFontNHeight".
#define NUMBER(prefix, name, field)                                                                                    \
    {                                                                                                                  \
        prefix "N" name, [](SkinStyle& s, std::string_view v) { s.field = number(v); }                                 \
    }
#define BOOLEAN(prefix, name, field)                                                                                   \
    {                                                                                                                  \
        prefix "E" name, [](SkinStyle& s, std::string_view v) { boolean(v, s.field); }                                 \
    }

const std::vector<Property>& properties() {
    // A function-local static, built on the first call and then reused for every line of every
    // file.
    static const std::vector<Property> table = {
        NUMBER("TRbStyleManager", "Color", Color),
        NUMBER("TRbStyleManager", "PanelBorderColor", PanelBorder),
        BOOLEAN("TRbStyleManager", "ShowFocusRect", ShowFocusRect),
        BOOLEAN("TRbStyleManager", "GradientBorder", GradientBorder),
        BOOLEAN("TRbStyleManager", "TextShadow", TextShadow),
        BOOLEAN("TRbStyleManager", "HotTrack", HotTrack),
        {"TRbStyleManagerEFadeSpeed",
         [](SkinStyle& s, std::string_view v) {
             // An unknown name leaves Fade as it was; the names differ from each other, so at most
             // one of them matches.
             constexpr std::pair<std::string_view, FadeSpeed> names[] = {{"fsNone", FadeSpeed::None},
                                                                         {"fsSlow", FadeSpeed::Slow},
                                                                         {"fsMedium", FadeSpeed::Medium},
                                                                         {"fsFast", FadeSpeed::Fast}};
             for (const auto& [name, speed] : names)
                 if (equalsIgnoringCase(v, name))
                     s.Fade = speed;
         }},
        NUMBER("TRbControlColors", "DefaultFrom", Colors.DefaultFrom),
        NUMBER("TRbControlColors", "DefaultTo", Colors.DefaultTo),
        NUMBER("TRbControlColors", "OverFrom", Colors.OverFrom),
        NUMBER("TRbControlColors", "OverTo", Colors.OverTo),
        NUMBER("TRbControlColors", "ClickedFrom", Colors.ClickedFrom),
        NUMBER("TRbControlColors", "ClickedTo", Colors.ClickedTo),
        NUMBER("TRbControlColors", "HotTrack", Colors.HotTrack),
        NUMBER("TRbControlColors", "Border", Colors.Border),
        NUMBER("TRbControlColors", "TextShadow", Colors.TextShadow),
        NUMBER("TRbControlColors", "CheckMark", Colors.CheckMark),
        NUMBER("TRbSplitterColors", "Color", Splitter.Color),
        NUMBER("TRbSplitterColors", "OverFrom", Splitter.OverFrom),
        NUMBER("TRbSplitterColors", "OverTo", Splitter.OverTo),
        {"TFontEName",
         [](SkinStyle& s, std::string_view v) {
             // An empty name keeps the previous font name, whereas an empty number field becomes
             // 0.
             if (!v.empty())
                 s.Font.Name = std::string(v);
         }},
        NUMBER("TFont", "Height", Font.Height),
        NUMBER("TFont", "Color", Font.Color),
        {"TFontSStyle",
         [](SkinStyle& s, std::string_view v) {
             std::vector<std::string_view> names;
             // Text that is not a bracketed set leaves all four flags as they were. A valid set
             // assigns all four, so "[fsBold]" sets Bold and clears Italic, Underline and
             // StrikeOut.
             if (!setNames(v, names))
                 return;
             const auto has = [&names](std::string_view n) {
                 return std::any_of(names.begin(), names.end(),
                                    [n](std::string_view x) { return equalsIgnoringCase(x, n); });
             };
             s.Font.Bold = has("fsBold");
             s.Font.Italic = has("fsItalic");
             s.Font.Underline = has("fsUnderline");
             s.Font.StrikeOut = has("fsStrikeOut");
         }},
    };
    return table;
}

#undef NUMBER
#undef BOOLEAN

} // namespace

void ReadSkin(std::string_view text, SkinStyle& style) {
    // Edits go to this copy so that the caller's style changes only once the text has passed the
    // key count check.
    SkinStyle read = style;
    // Editors on the desktop may save the file with a UTF-8 byte order mark.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    bool inSection = false;
    int keys = 0;
    while (!text.empty()) {
        // The last line need not end in a newline: npos takes the rest of the text and empties it.
        const auto end = text.find('\n');
        const std::string_view line = trimmed(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty() || line.front() == ';')
            continue;
        if (line.front() == '[') {
            const auto close = line.find(']');
            // A header without ']' or naming another section ends reading; a later "[RbControls]"
            // header starts it again, so the section may appear more than once. Spaces inside the
            // brackets are trimmed before comparing.
            inSection =
                close != std::string_view::npos && equalsIgnoringCase(trimmed(line.substr(1, close - 1)), "RbControls");
            continue;
        }
        const auto equals = line.find('=');
        // A line that starts with '=' has no key; it is skipped and does not count.
        if (!inSection || equals == std::string_view::npos || equals == 0)
            continue;
        // Every key in the section counts, known or not, so a section holding only unknown keys
        // still passes.
        ++keys;
        const std::string_view key = trimmed(line.substr(0, equals));
        const std::string_view value = trimmed(line.substr(equals + 1));
        // The first matching row sets the value; the same key repeated later in the file
        // overwrites the earlier value.
        for (const Property& p : properties())
            if (equalsIgnoringCase(key, p.key)) {
                p.set(read, value);
                break;
            }
    }
    if (keys == 0)
        throw SkinFileError(kSkinFileInvalid);
    style = std::move(read);
}

void LoadSkinFile(const std::string& path, SkinStyle& style) {
    // A file that cannot be opened throws before the style is touched.
    InputFile in(path);
    if (!in.opened())
        throw SkinFileError(kSkinFileMissing);
    // The extra parentheses keep this from parsing as a function declaration; the stream iterators
    // read every byte unformatted, so whitespace and line ends reach ReadSkin as they are.
    const std::string text((std::istreambuf_iterator<char>(in.stream())), std::istreambuf_iterator<char>());
    ReadSkin(text, style);
}

#include "HotKeyText.h"

#include "VirtualKeyNames.h"
#include "collection/AsciiText.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

std::string_view winName() { return winKeyName(virtualKeyName(kVkMenu)); }

// The modifier bit a text names, 0 when it names none.
HotKeyValue modifierBit(std::string_view part) {
    struct Modifier {
        std::string_view plain;
        std::string_view layoutName;
        HotKeyValue bit;
    };
    const Modifier modifiers[] = {
        {"Shift", virtualKeyName(kVkShift), kHotKeyShift},
        {"Ctrl", virtualKeyName(kVkControl), kHotKeyCtrl},
        {"Alt", virtualKeyName(kVkMenu), kHotKeyAlt},
        {"Win", winName(), kHotKeyWin},
    };
    for (const Modifier& m : modifiers)
        if (equalsIgnoringCase(part, m.plain) || equalsIgnoringCase(part, m.layoutName))
            return m.bit;
    return 0;
}

// Orders texts as equalsIgnoringCase compares them.
bool beforeIgnoringCase(std::string_view a, std::string_view b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return lowerAscii(x) < lowerAscii(y); });
}

// The named codes from 8 to 255 ordered by name, the lower code first among equal names: a key's
// name is looked up here instead of being compared with every code's (start-up reads the hot key
// texts of every item).
using NamedCode = std::pair<std::string_view, HotKeyValue>;

const std::array<NamedCode, 248>& codesByName() {
    static const std::array<NamedCode, 248> table = [] {
        std::array<NamedCode, 248> t{};
        for (int code = 8; code <= 255; ++code)
            t[static_cast<std::size_t>(code - 8)] = {virtualKeyName(code), static_cast<HotKeyValue>(code)};
        std::stable_sort(t.begin(), t.end(),
                         [](const NamedCode& a, const NamedCode& b) { return beforeIgnoringCase(a.first, b.first); });
        return t;
    }();
    return table;
}

HotKeyValue keyCodeNamed(std::string_view part) {
    if (part.empty())
        return 0;
    if (part.size() == 1) {
        char c = upperAscii(part.front());
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'))
            return static_cast<unsigned char>(c);
    } else if (modifierBit(part) != 0) {
        return 0;
    }
    const auto& table = codesByName();
    const auto found =
        std::lower_bound(table.begin(), table.end(), part, [](const NamedCode& entry, std::string_view key) {
            return beforeIgnoringCase(entry.first, key);
        });
    return found != table.end() && equalsIgnoringCase(found->first, part) ? found->second : 0;
}

} // namespace

std::string hotKeyText(HotKeyValue value) {
    std::string text;
    auto add = [&](HotKeyValue bit, std::string_view name) {
        if (value & bit) {
            text += name;
            text += '+';
        }
    };
    add(kHotKeyCtrl, virtualKeyName(kVkControl));
    add(kHotKeyShift, virtualKeyName(kVkShift));
    add(kHotKeyAlt, virtualKeyName(kVkMenu));
    add(kHotKeyWin, winName());
    text += virtualKeyName(hotKeyCode(value));
    return text;
}

HotKeyValue parseHotKeyText(std::string_view text) {
    // Modifiers are read from the left for as long as a part names one and more text follows; the
    // rest is the key. So a key whose name holds "+" (the keypad's "Num +") reads back as well.
    HotKeyValue modifiers = 0;
    for (std::size_t plus; (plus = text.find('+')) != std::string_view::npos; text.remove_prefix(plus + 1)) {
        const HotKeyValue bit = modifierBit(trimmed(text.substr(0, plus)));
        if (bit == 0)
            break;
        modifiers |= bit;
    }
    const HotKeyValue key = keyCodeNamed(trimmed(text));
    return key == 0 ? 0 : key | modifiers;
}

std::string_view winKeyName(std::string_view altName) {
    bool capitals = !altName.empty();
    for (char c : altName)
        capitals = capitals && c >= 'A' && c <= 'Z';
    return capitals ? "WIN" : "Win";
}

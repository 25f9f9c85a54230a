/*
 * Registers item hot keys through HotKeyService, warns through Dialogs when a registration from
 * the properties dialog is refused, and launches the items of a press by looking up the
 * combination's display text in HotKeyItems. Values are turned into text and back only by the
 * service's text and parse.
 */
#include "HotKeyCommands.h"

#include <vector>

std::string hotKeyTakenWarning(std::string_view displayText) {
    std::string warning(displayText);
    warning += " is already used\rand therefore couldn't be assigned to a hotkey.";
    return warning;
}

void AddLinksHotKeys(HotKeyService& hotKeys, const Outline& outline) {
    outline.forEach([&](const Node* item) { AddLinkHotKey(hotKeys, item); });
}

void AddLinkHotKey(HotKeyService& hotKeys, const Node* item) {
    if (item->data.HotKey.empty())
        return;
    // parse gives 0 for text it cannot read, which skips the item.
    if (const HotKeyValue value = hotKeys.parse(item->data.HotKey))
        AddHotKey(hotKeys, value);
}

void AddHotKey(HotKeyService& hotKeys, HotKeyValue value) { hotKeys.registerHotKey(value); }

bool AddHotKey2(HotKeyService& hotKeys, Dialogs& dialogs, HotKeyValue value) {
    // A nonzero answer from registerHotKey means the combination was registered.
    if (hotKeys.registerHotKey(value) != 0)
        return true;
    if (!hotKeys.available()) {
        // takeUnavailableNotice decides whether the warning is still due, so it is not repeated on
        // every refusal.
        if (hotKeys.takeUnavailableNotice())
            dialogs.showWarning(kNoGlobalHotKeys);
        return false;
    }
    dialogs.showWarning(hotKeyTakenWarning(hotKeys.text(value)));
    return false;
}

std::string sharedHotKeyNote(HotKeyItems& carriers, std::string_view displayText, const Node* item) {
    constexpr int kNamesShown = 3;
    std::string note;
    int others = 0;
    // itemsWith gives document order and item itself is skipped; five others give "Also the hot
    // key of A, B, C and 2 more".
    for (const Node* n : carriers.itemsWith(displayText)) {
        if (n == item)
            continue;
        if (++others <= kNamesShown)
            note += (others == 1 ? "Also the hot key of " : ", ") + n->data.Name.str();
    }
    if (others > kNamesShown)
        note += " and " + std::to_string(others - kNamesShown) + " more";
    return note;
}

void HotKeyManager1HotKeyPressed(Launcher& launcher, Outline& outline, HotKeyItems& carriers,
                                 const HotKeyService& hotKeys, HotKeyValue value) {
    // The items are gathered before any is launched: a launch may show a message box, which runs
    // other events while it is open.
    for (Node* item : carriers.itemsWith(hotKeys.text(value)))
        launcher.BrowseNodeURL(outline, item, LaunchMode::NewBrowserWindow);
}

// The main window's hot key rules: registering the items' combinations at start-up and from the
// properties dialog's "Assign", and launching the items a press names. The item field HotKey holds
// the display text of a combination; that text is the only link between a registration and the
// items, so a press launches whatever items carry its text at that moment.
#pragma once

#include "collection/Outline.h"
#include "keys/HotKeyValue.h"
#include "launch/HotKeyItems.h"
#include "launch/Launcher.h"
#include "platform/Dialogs.h"
#include "platform/HotKeyService.h"

#include <string>
#include <string_view>

// The warning for a combination that cannot be registered, named by its display text.
std::string hotKeyTakenWarning(std::string_view displayText);

// Registers the hot key of every item of the outline in document order, collapsed branches included.
// Empty and unparsable texts are skipped, refused combinations are skipped without a word.
void AddLinksHotKeys(HotKeyService& hotKeys, const Outline& outline);
// The same for one item.
void AddLinkHotKey(HotKeyService& hotKeys, const Node* item);

// Registers one combination; the answer is not examined.
void AddHotKey(HotKeyService& hotKeys, HotKeyValue value);

// Shown once where the desktop offers no global hot keys at all.
inline constexpr const char* kNoGlobalHotKeys =
    "Global hot keys are not available on this desktop.\rThe key is kept with the item and works where "
    "the desktop offers global hot keys.";

// Registers one combination and, when it is refused, warns with hotKeyTakenWarning (or, where the
// desktop has no global hot keys, with kNoGlobalHotKeys the first time). False when refused.
bool AddHotKey2(HotKeyService& hotKeys, Dialogs& dialogs, HotKeyValue value);

// What the properties dialog says beside a hot key that other items than `item` have too, so that a
// key given twice is given twice on purpose: "Also the hot key of NAME, NAME" in document order (three
// names at most, then how many more); empty when no other item has it.
std::string sharedHotKeyNote(HotKeyItems& carriers, std::string_view displayText, const Node* item);

// A press of a registered combination: launches, in document order and in mode 0, every item whose
// HotKey equals the combination's display text exactly (found in `carriers`, the items of `outline`
// by their hot key texts); nothing when no item carries it any more.
void HotKeyManager1HotKeyPressed(Launcher& launcher, Outline& outline, HotKeyItems& carriers,
                                 const HotKeyService& hotKeys, HotKeyValue value);

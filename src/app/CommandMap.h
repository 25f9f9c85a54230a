// The command map: every menu entry of the main window as data. The menus are built from this table
// and each entry's handler is bound by name, so one test can walk the whole map.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

struct CommandEntry {
    enum Kind { Action, Submenu, Separator };
    std::string_view menu; // path of the menu holding the entry: "Item/Show Levels"
    std::string_view caption;
    std::string_view handler;  // TForm1 member bound to the entry; empty for inert entries and submenus
    std::string_view shortcut; // the shortcut the window is designed with, as "Ctrl+Shift+F5"
    bool visible = true;
    Kind kind = Action;
    bool checkable = false;
    // A key that another part of the window handles (the outline's Ctrl+X), shown beside the entry
    // without being bound to it: text boxes keep their own meaning of the key.
    std::string_view shownKey = {};
};

// Every entry in menu order: menu bar from left to right, each menu from top to bottom, submenus
// depth first (a submenu's entries follow the submenu entry itself).
std::span<const CommandEntry> commandMap();

// A shortcut given to menu entries when the window is created, on top of the designed ones.
struct RuntimeShortcut {
    std::string_view handler;
    std::string_view shortcut;
};

// Assigned at creation: they add to and replace the designed shortcuts.
std::span<const RuntimeShortcut> runtimeShortcuts();
// Assigned again at the end of the window's creation.
std::span<const RuntimeShortcut> lateShortcuts();

// The shortcut each entry finally receives (parallel to commandMap()): designed shortcuts, replaced
// by the run-time ones; where two entries carry the same key, only the first in menu order keeps it.
std::vector<std::string> resolvedShortcuts();

// The name of the undo step a handler's command makes, as "Undo" and "Redo" show it: the caption of
// the first entry bound to it ("Delete Items", "Move Items Up", "Set Item Type"); empty when none is.
std::string undoStepName(std::string_view handler);

// The full menu path of an entry: "Item/Show Levels/Level 1".
std::string entryPath(const CommandEntry& entry);

// A button of the window: its caption, the handler it runs, and its tip, which is the caption and key
// of the menu entry bound to tipFrom (the button's own handler when empty), or tipText for a button
// that no menu entry runs.
struct ButtonEntry {
    std::string_view caption;
    std::string_view handler;
    std::string_view tipFrom = {};
    std::string_view tipText = {};
    bool visible = true;
};

// The buttons beside the address box ("Go", "Google"), the tool strip's tabs "Files/Actions" and
// "Insert", and the tool column beside the outline (short captions for 18 x 18 pictures, top to
// bottom), each in the order shown.
std::span<const ButtonEntry> addressButtons();
std::span<const ButtonEntry> actionButtons();
std::span<const ButtonEntry> insertButtons();
std::span<const ButtonEntry> toolColumnButtons();
// The handler whose menu entry names a button's tip; empty for a button with a text of its own.
std::string_view tipHandlerOf(const ButtonEntry& button);

// The main window's commands as data made live: the menus built from the command map, every menu
// entry and button bound to its handler by name, and the buttons' tips read from the menu entries
// they stand for.
#include "app/TForm1.h"

#include "app/CommandMap.h"
#include "app/KeySequences.h"
#include "keys/MenuMnemonics.h"
#include "platform/qt/QtText.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include <map>
#include <span>
#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace {

// The text each entry of the command map shows (parallel to the map): its caption with the access
// letter chosen among the entries of its own menu, so that an entry added to a menu needs no letter.
std::vector<std::string> shownCaptions(std::span<const CommandEntry> entries) {
    std::map<std::string_view, std::vector<std::size_t>> byMenu;
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].kind != CommandEntry::Separator)
            byMenu[entries[i].menu].push_back(i);
    std::vector<std::string> shown(entries.size());
    for (const auto& [menu, members] : byMenu) {
        std::vector<MenuCaption> captions;
        for (std::size_t i : members)
            captions.push_back({entries[i].caption, entries[i].visible});
        const std::vector<std::string> texts = withMnemonics(captions);
        for (std::size_t k = 0; k < members.size(); ++k)
            shown[members[k]] = texts[k];
    }
    return shown;
}

const std::unordered_map<std::string_view, TForm1::Handler>& handlerTable() {
    static const std::unordered_map<std::string_view, TForm1::Handler> table = {
#define WENDELMOOR_HANDLER_ENTRY(name) {#name, &TForm1::name},
        WENDELMOOR_HANDLERS(WENDELMOOR_HANDLER_ENTRY)
#undef WENDELMOOR_HANDLER_ENTRY
    };
    return table;
}

} // namespace

TForm1::Handler TForm1::handlerNamed(std::string_view name) {
    auto it = handlerTable().find(name);
    return it == handlerTable().end() ? nullptr : it->second;
}

TForm1::Handler TForm1::requireHandler(std::string_view name) {
    if (Handler h = handlerNamed(name))
        return h;
    throw std::logic_error("The main window has no handler named \"" + std::string(name) + "\".");
}

// Every command is one undo step, named by its menu caption (undo and redo are none). A name without
// a handler is a mistake in a table: it stops the window from being made, instead of binding nothing.
void TForm1::bind(QObject* sender, std::string_view handler) {
    const Handler h = requireHandler(handler);
    std::string step = undoStepName(handler);
    if (handler == "Undo1Click" || handler == "Redo1Click")
        step.clear();
    else if (step.empty())
        step = "Command";
    if (auto* action = qobject_cast<QAction*>(sender))
        connect(action, &QAction::triggered, this, [this, h, step] { dispatch(h, step); });
    else if (auto* b = qobject_cast<QAbstractButton*>(sender))
        connect(b, &QAbstractButton::clicked, this, [this, h, step] { dispatch(h, step); });
}

void TForm1::buildMenus() {
    const std::vector<std::string> shortcuts = resolvedShortcuts();
    std::map<std::string, QMenu*> menus;
    const auto entries = commandMap();
    const std::vector<std::string> captions = shownCaptions(entries);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const CommandEntry& e = entries[i];
        const std::string path = entryPath(e);
        const QString caption = displayString(captions[i]);
        QMenu* parentMenu = e.menu.empty() ? nullptr : menus.at(std::string(e.menu));
        if (e.kind == CommandEntry::Separator) {
            parentMenu->addSeparator();
            continue;
        }
        if (e.kind == CommandEntry::Submenu) {
            QMenu* menu = parentMenu ? parentMenu->addMenu(caption) : menuBar()->addMenu(caption);
            menu->menuAction()->setVisible(e.visible);
            menus[path] = menu;
            actionsByPath_[path] = menu->menuAction();
            continue;
        }
        // A key handled elsewhere is shown after a tab, where a menu shows the keys of its entries.
        QString text = caption;
        if (!e.shownKey.empty())
            text += '\t' + QKeySequence(displayString(e.shownKey)).toString(QKeySequence::NativeText);
        // A hidden entry is not shown in its menu, but its shortcut works: Qt ignores the shortcuts of
        // invisible actions, so such an entry stays a visible action that only the window holds.
        auto* action = new QAction(text, this);
        if (e.visible)
            parentMenu->addAction(action);
        action->setProperty("menuEntryVisible", e.visible);
        action->setProperty("menuCaption", caption);
        action->setCheckable(e.checkable);
        action->setShortcuts(keySequencesFor(shortcuts[i]));
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
        if (!e.handler.empty())
            bind(action, e.handler);
        actionsByPath_[path] = action;
        if (!e.handler.empty() && !actionsByHandler_.count(e.handler))
            actionsByHandler_[e.handler] = action;
    }
    // F10 opens the first menu, as in every desktop program; Alt and a letter open the others.
    auto* menuKey = new QAction(this);
    menuKey->setObjectName(QStringLiteral("MenuBarKey"));
    menuKey->setShortcut(Qt::Key_F10);
    menuKey->setShortcutContext(Qt::WindowShortcut);
    connect(menuKey, &QAction::triggered, this, [this] {
        for (QAction* menu : menuBar()->actions())
            if (menu->isVisible() && menu->isEnabled())
                return menuBar()->setActiveAction(menu);
    });
    addAction(menuKey);
}

// The buttons of the layout run their handlers and show their tips; the menus are made first, since
// the tips name their entries.
void TForm1::bindButtons() {
    for (const MainWindowParts::Button& b : parts_.buttons) {
        b.widget->setToolTip(toolTipFor(*b.entry));
        bind(b.widget, b.entry->handler);
    }
    bind(parts_.addressLabel, "TitleRbPanelClick");
    bind(parts_.helpButton, "Image2Click");
}

QAction* TForm1::actionFor(std::string_view handler) const {
    auto it = actionsByHandler_.find(handler);
    return it == actionsByHandler_.end() ? nullptr : it->second;
}

QAction* TForm1::actionAt(const std::string& path) const {
    auto it = actionsByPath_.find(path);
    return it == actionsByPath_.end() ? nullptr : it->second;
}

QString TForm1::toolTipFor(const ButtonEntry& button) const {
    if (!button.tipText.empty())
        return displayString(button.tipText);
    const QAction* action = actionFor(tipHandlerOf(button));
    if (!action)
        return displayString(button.caption);
    const QStringList parts = action->text().split(QLatin1Char('\t'));
    const QString text = displayString(withoutMnemonic(storedBytes(parts.front())));
    const QString key = parts.size() > 1 ? parts.back() : action->shortcut().toString(QKeySequence::NativeText);
    return key.isEmpty() ? text : QStringLiteral("%1 (%2)").arg(text, key);
}

// The main window's side panels: the tag list (MarksTree), the collection list (DirTree) and the drive
// menu under "Get Local File Link".
#include "app/TForm1.h"

#include "collection/ItemType.h"
#include "keys/MenuMnemonics.h"
#include "panels/CollectionList.h"
#include "platform/linux/MountedDrives.h"
#include "platform/qt/QtText.h"
#include "ui/ItemTypeImages.h"
#include "ui/OutlineView.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QStyle>

namespace {

// A colour value 0x00BBGGRR as a Qt colour.
QColor fromColorValue(std::uint32_t value) {
    // The low byte is red and the top byte is ignored: 0x0000FF00 gives QColor(0, 255, 0).
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

// The colour is converted once, when captured; odd rows (1, 3, …) get it and even rows get a
// default-constructed QColor.
OutlineView::RowBackground oddRows(std::uint32_t value) {
    return [colour = fromColorValue(value)](const QModelIndex& index) { return index.row() % 2 ? colour : QColor(); };
}

// Drives and folders in the style's pictures; files by their kind, in the item-type pictures where
// one fits and in the desktop's icon theme otherwise, so that the kinds can be told apart.
QIcon driveMenuIcon(const QStyle& style, int image) {
    // The generic file icon is made first because it is both the theme fallback and the default
    // case.
    QIcon file = style.standardIcon(QStyle::SP_FileIcon);
    // Image 4 and any value not listed fall to the file icon; -1 gives an empty icon.
    switch (image) {
    case 0:
        return style.standardIcon(QStyle::SP_DriveFDIcon);
    case 1:
        return style.standardIcon(QStyle::SP_DriveHDIcon);
    case 2:
        return style.standardIcon(QStyle::SP_DriveCDIcon);
    case 3:
        return style.standardIcon(QStyle::SP_DirIcon);
    case 5:
        return ItemTypeImages::icon(ItemType::Url);
    case 6:
        return ItemTypeImages::icon(ItemType::Note);
    case 7:
        return ItemTypeImages::icon(ItemType::SavedPage);
    case 8:
        return QIcon::fromTheme(QStringLiteral("package-x-generic"), file);
    case 9:
        return ItemTypeImages::icon(ItemType::Application);
    case 10:
        return QIcon::fromTheme(QStringLiteral("audio-x-generic"), file);
    case -1:
        return {};
    default:
        return file;
    }
}

// Both the main Return key and the keypad Enter count.
bool isEnter(const QKeyEvent& key) { return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter; }

} // namespace

// setUpViews gives these two trees handlers as well, with no key-down or double-click ones.
void TForm1::setUpSidePanels() {
    auto keyUp = [this](const QKeyEvent&) { LinksTreeKeyUp(); };
    auto mouseDown = [this](Qt::MouseButton button) { LinksTreeMouseDown(button); };
    // Enter runs the double-click handler and reports the key as taken; any other key reports
    // false. Key-up and mouse-down are the outline's own handlers.
    parts_.marksTree->setEventHandlers(
        {[this](const QKeyEvent& key) { return isEnter(key) && (MarksTreeDblClick(), true); }, keyUp, mouseDown,
         [this] { MarksTreeDblClick(); }});
    parts_.dirTree->setEventHandlers(
        {[this](const QKeyEvent& key) { return isEnter(key) && (DirTreeDblClick(), true); }, keyUp, mouseDown,
         [this] { DirTreeDblClick(); }});
    // Each list tints its odd rows in its own colour.
    parts_.marksTree->setRowBackground(oddRows(kTagListOddRowColor));
    parts_.dirTree->setRowBackground(oddRows(kCollectionListOddRowColor));
    QHeaderView* header = parts_.marksTree->header();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    // A header click changes tagSort_ and then shows it; showTagSort below puts the initial sort
    // on the header.
    connect(header, &QHeaderView::sectionClicked, this, [this](int column) { MarksTreeHeaderClick(column); });
    showTagSort();
}

void TForm1::showTagSort() {
    // Copies tagSort_ to the header's indicator; each handler that may change the sort or refill
    // the tag list calls it afterwards.
    parts_.marksTree->header()->setSortIndicator(tagSort_.column,
                                                 tagSort_.ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void TForm1::FillDir() { ::FillDir(dirTree_, folders_.data, services_.dialogs); }

void TForm1::FillDriveMenu() {
    // drives_ may already point at another source; only when it is null is a MountedDrives made,
    // owned by mountedDrives_.
    if (!drives_) {
        mountedDrives_ = std::make_unique<MountedDrives>();
        drives_ = mountedDrives_.get();
    }
    ::FillDriveMenu(driveMenu_, *drives_);
    // The Qt menu is rebuilt only when that entry exists and has a submenu.
    if (QAction* entry = actionAt("Item/Import Items/Get Local File Link"); entry && entry->menu())
        mirrorDriveMenu(entry->menu(), driveMenu_);
}

// Rebuilds the Qt menu from the entry's shown sub-entries; drive and folder entries get a submenu of
// their own that is read when it is about to open.
void TForm1::mirrorDriveMenu(QMenu* menu, MenuEntry& entry) {
    // Old submenus are deleted through the event loop, not at once, as this can run from inside a
    // menu's aboutToShow.
    for (QAction* old : menu->actions())
        if (old->menu())
            old->menu()->deleteLater();
    menu->clear();
    menu->setSeparatorsCollapsible(false); // ShownEntries has reduced them already
    // Names read from the disk get free access letters too, and an "&" in a name stays a character.
    const std::vector<const MenuEntry*> entries = ShownEntries(entry);
    // Separators give an empty caption so that names, and so captions, stay index for index with
    // entries.
    std::vector<MenuCaption> names;
    for (const MenuEntry* shown : entries)
        names.push_back({shown->isSeparator() ? std::string_view() : std::string_view(shown->caption)});
    const std::vector<std::string> captions = withMnemonics(names);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The connections below capture sub by reference, so these entries must stay where they
        // are for as long as the menu is shown.
        MenuEntry& sub = const_cast<MenuEntry&>(*entries[i]);
        const QString caption = displayString(captions[i]);
        if (sub.isSeparator()) {
            // A separator becomes a section titled with its hint.
            menu->addSection(displayString(sub.hint));
        } else if (sub.action == MenuEntry::Action::PopulateDirectory) {
            // A directory's submenu is refilled each time it opens; the recursive call mirrors
            // whatever children it holds now.
            QMenu* submenu = menu->addMenu(driveMenuIcon(*style(), sub.image), caption);
            submenu->menuAction()->setToolTip(displayString(sub.hint));
            connect(submenu, &QMenu::aboutToShow, this, [this, submenu, &sub] { PopuplateDirectory(submenu, sub); });
            mirrorDriveMenu(submenu, sub);
        } else {
            // Other entries take the entry's enabled state; only OpenFile entries are connected,
            // the rest do nothing when chosen.
            QAction* action = menu->addAction(driveMenuIcon(*style(), sub.image), caption);
            action->setEnabled(sub.enabled);
            if (sub.action == MenuEntry::Action::OpenFile)
                connect(action, &QAction::triggered, this, [this, &sub] { OpenFile(sub); });
        }
    }
}

// ---- handlers ----

void TForm1::GetBookmarks1Click() {
    GetBookmarks(linksTree_, marksTree_, tagSort_);
    showTagSort();
}

void TForm1::GetLetterBookmarks(char letter) {
    ::GetLetterBookmarks(linksTree_, marksTree_, letter, tagSort_);
    showTagSort();
}

void TForm1::MarksTreeDblClick() {
    // TagTarget gives the outline item for the focused tag; when there is one it is focused and
    // expanded.
    if (Node* item = TagTarget(marksTree_, linksTree_)) {
        parts_.linksTree->focusNode(item);
        linksTree_.setExpanded(item, true);
    }
    // The keyboard focus moves to the outline even when no item was found.
    parts_.linksTree->setFocus();
}

void TForm1::MarksTreeHeaderClick(int column) {
    ::MarksTreeHeaderClick(tagSort_, column);
    showTagSort();
}

void TForm1::DirTreeDblClick() {
    // The focused entry's URL is the collection path opened; with no focused entry nothing
    // happens.
    if (const Node* entry = dirTree_.focused()) {
        documentCommands_.openCollection(std::string(std::string_view(entry->data.URL)));
        showOpenedFile();
    }
}

void TForm1::PopuplateDirectory(QMenu* menu, MenuEntry& entry) {
    // A non-empty result is put in the window title and the menu is left as it was; an empty one
    // means the entry was filled, so the Qt menu is rebuilt from it.
    if (const std::string title = ::PopuplateDirectory(entry); !title.empty())
        setWindowTitle(displayString(title));
    else
        mirrorDriveMenu(menu, entry);
}

void TForm1::OpenFile(const MenuEntry& entry) {
    // The whole insertion is one undo step, named after the menu entry.
    UndoStepScope step(undo_, "Get Local File Link");
    ::OpenFile(entry, linksTree_);
}

void TForm1::A1Click() { GetLetterBookmarks('A'); }
void TForm1::B1Click() { GetLetterBookmarks('B'); }
void TForm1::C1Click() { GetLetterBookmarks('C'); }
void TForm1::D1Click() { GetLetterBookmarks('D'); }
void TForm1::E1Click() { GetLetterBookmarks('E'); }
void TForm1::F1Click() { GetLetterBookmarks('F'); }
void TForm1::G1Click() { GetLetterBookmarks('G'); }
void TForm1::H1Click() { GetLetterBookmarks('H'); }
void TForm1::I1Click() { GetLetterBookmarks('I'); }
void TForm1::J1Click() { GetLetterBookmarks('J'); }
void TForm1::K1Click() { GetLetterBookmarks('K'); }
void TForm1::L1Click() { GetLetterBookmarks('L'); }
void TForm1::M1Click() { GetLetterBookmarks('M'); }
// N8Click serves the letter N like the others.
void TForm1::N8Click() { GetLetterBookmarks('N'); }
void TForm1::O1Click() { GetLetterBookmarks('O'); }
void TForm1::P1Click() { GetLetterBookmarks('P'); }
void TForm1::Q1Click() { GetLetterBookmarks('Q'); }
void TForm1::R1Click() { GetLetterBookmarks('R'); }
void TForm1::S1Click() { GetLetterBookmarks('S'); }
void TForm1::T1Click() { GetLetterBookmarks('T'); }
void TForm1::U1Click() { GetLetterBookmarks('U'); }
void TForm1::V1Click() { GetLetterBookmarks('V'); }
void TForm1::W1Click() { GetLetterBookmarks('W'); }
void TForm1::X1Click() { GetLetterBookmarks('X'); }
void TForm1::Y1Click() { GetLetterBookmarks('Y'); }
void TForm1::Z1Click() { GetLetterBookmarks('Z'); }

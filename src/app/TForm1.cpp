// The main window's creation and its events: the parts it is made of, the creation handler that reads
// the start collection in its fixed order, and what the window hears from the outline, the desktop and
// its own title row. Commands are bound in TForm1Commands.cpp, the regions built in MainWindowLayout.cpp,
// and each group of handlers lives in its TForm1<Group>.cpp.
#include "app/TForm1.h"

#include "app/TitleBox.h"
#include "bridge/RequestDesk.h"
#include "launch/HotKeyCommands.h"
#include "panels/StartCollection.h"
#include "platform/HotKeyService.h"
#include "platform/qt/QtText.h"
#include "ui/FindBar.h"
#include "ui/LinkCheckWindow.h"
#include "ui/NotePane.h"
#include "ui/OutlineModel.h"
#include "ui/OutlineView.h"
#include "ui/QuickLauncherBox.h"
#include "ui/ReminderWindow.h"
#include "ui/TLinkPropForm.h"
#include "ui/TRbStyleManager.h"

#include <QAction>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QTimer>

TForm1::TForm1(std::string programFolder, TForm1Services services, QWidget* parent)
    : TForm1(AppFolders::beside(std::move(programFolder)), services, parent) {}

TForm1::TForm1(AppFolders folders, TForm1Services services, QWidget* parent)
    : QMainWindow(parent), folders_(std::move(folders)), services_(services),
      launcher_({services_.shell, services_.clipboard, services_.dialogs, services_.clock}),
      trayCommands_(services_.tray),
      launcherKey_(services_.hotKeys, services_.dialogs, services_.preferences,
                   [this](const std::string& text) { return hotKeyItems_.anyWith(text); }),
      documents_(linksTree_, folders_.data), documentCommands_(documents_, autoSave_, services_.dialogs),
      linksModel_(std::make_unique<OutlineModel>(linksTree_)), marksModel_(std::make_unique<OutlineModel>(marksTree_)),
      dirModel_(std::make_unique<OutlineModel>(dirTree_)) {
    setObjectName("Form1");
    setWindowTitle("Wendelmoor");
    QFont font("Tahoma");
    font.setPixelSize(12);
    setFont(font);
    resize(739, 527);

    buildMenus();
    parts_ = buildMainWindowLayout(this, {*linksModel_, *marksModel_, *dirModel_}, buildFindBar(this));
    setCentralWidget(parts_.client);
    bindButtons();
    setUpAddressBar(parts_.addressBox);
    parts_.titleLabel->installEventFilter(this);
    parts_.titleRow->installEventFilter(this);
    linksTree_.addListener(this);
    documents_.setLock(services_.collectionLock);
    // The busy cursor while a collection is read or written; it is gone before any error shows.
    documents_.setBusyIndicator([](bool busy) {
        if (busy)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QGuiApplication::restoreOverrideCursor();
    });
    setUpEditing();
    setUpLook();
    setUpViews();
    setUpSidePanels();
    setUpDesktop();
    setUpQuickLauncher();
    setUpTitleBox();
    setUpNotePane();
    services_.hotKeys.setPressHandler(
        [this](HotKeyValue value, int identifier) { HotKeyManager1HotKeyPressed(value, identifier); });
    services_.tray.setOnClick([this] { CoolTrayIcon1Click(); });
    services_.tray.setOnMinimizeToTray([this] { CoolTrayIcon1MinimizeToTray(); });
    undo_.setOnChange([this] { showUndoCommands(); });
    showUndoCommands();
}

TForm1::~TForm1() {
    delete findBar_; // before the finder, which a search of the bar may still be reading
    findBar_ = nullptr;
    services_.hotKeys.setPressHandler({});
    services_.tray.setOnClick({});
    services_.tray.setOnMinimizeToTray({});
    linksTree_.removeListener(this);
}

void TForm1::FormCreate() {
    setAcceptDrops(true); // files dropped from the desktop
    setWindowState(windowState() | Qt::WindowMaximized);
    // The run-time shortcuts are part of the command map and were given with the menus.
    linksTree_.setRootCount(1); // one empty Group item, for a collection file that does not exist
    marksTree_.setRootCount(0);
    dirTree_.setRootCount(0);
    parts_.linksTree->header()->show();
    parts_.dirTree->header()->show();
    FillDir();
    FillDriveMenu();  // before the load: a start collection still being read has longer to finish
    ensurePolished(); // the same: the style's look of every widget, which showing the window would give
    documentCommands_.loadStartCollection();
    // Nothing changes the outline until the window shows: the walk made while it was read stays true.
    std::optional<StartWalk> readWalk = documents_.takeStartWalk();
    showOpenedFile();
    if (ending_)
        return; // told to stop while a start-up message was open: the work is saved, nothing else starts
    documentCommands_.tellOfUnsavedWork();
    GetBookmarks1Click();
    state_.dirItemCounter = 0;
    // The items' hot keys are registered and their fired flags cleared from one walk, and the quick
    // launcher's key is taken.
    PrepareStartCollection(readWalk ? std::move(*readWalk) : walkStartItems(linksTree_), services_.hotKeys,
                           timedItems_);
    launcherKey_.start();
    // The timer ticks from here on: a tick while a start-up message box was open would fire items
    // whose fired flags are then cleared, and they would fire twice.
    timer1_->start();
    undo_.clear(); // the start collection opens with an empty undo history
    autoSaveTimer_->start();
    AutoSaveTimer();
    startFindIndex();
    if (const Node* item = TitleBox::startItem(linksTree_))
        parts_.titleEdit->setEditText(displayString(TitleBox::textFor(item)));
    Panel4Resize();
    if (QAction* autoplay = actionFor("AutoplayTips1Click"))
        autoplay->setChecked(true);
}

void TForm1::HotKeyManager1HotKeyPressed(HotKeyValue value, int /*identifier*/) {
    if (launcherKey_.isLauncherPress(value))
        return showQuickLauncher();
    ::HotKeyManager1HotKeyPressed(launcher_, linksTree_, hotKeyItems_, services_.hotKeys, value);
}

void TForm1::CoolTrayIcon1Click() { trayCommands_.CoolTrayIcon1Click(); }

void TForm1::CoolTrayIcon1MinimizeToTray() { trayCommands_.CoolTrayIcon1MinimizeToTray(); }

void TForm1::focusChanged(Node* previous, Node* current) {
    if (previous && !undo_.applying())
        storeTitle(previous);
    if (!undo_.applying())
        storeNote();
    parts_.notePane->showNoteOf(current);
    if (!current)
        return;
    parts_.titleEdit->setEditText(displayString(TitleBox::textFor(current)));
    if (state_.browser.automaticViewing)
        BrowseIn1_mp_Click(); // "Browse Note": views the focused item
}

void TForm1::recordChanged(Node* node) { parts_.notePane->recordChanged(node); }

void TForm1::nodesAboutToBeRemoved(Node* parent, int first, int last) {
    const Node* shown = parts_.notePane->item();
    if (!shown)
        return;
    for (int row = first; row <= last; ++row) {
        Node* leaving = parent->child(row);
        if (leaving == shown || linksTree_.isAncestorOf(leaving, shown))
            return parts_.notePane->forgetItem();
    }
}

// After a change too large to tell node by node, the pane shows the focused item again.
void TForm1::reset() { parts_.notePane->showNoteOf(linksTree_.focused()); }

void TForm1::Panel4Resize() {
    const int labelWidth = parts_.titleLabel->width();
    parts_.titleEdit->setGeometry(labelWidth + 1, parts_.titleLabel->y(), parts_.titleRow->width() - labelWidth - 1,
                                  parts_.titleLabel->height());
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parts_.titleRow && event->type() == QEvent::Resize)
        Panel4Resize();
    if (watched == parts_.titleLabel && event->type() == QEvent::MouseButtonRelease)
        TitleRbPanelClick();
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
    if (windowTakesDrop(*event->mimeData()))
        event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
    windowDrop(*event->mimeData());
    event->acceptProposedAction();
}

void TForm1::setLinkPropForm(TLinkPropForm* form) {
    linkPropForm_ = form;
    form->setUndoHistory(&undo_);
    form->setHotKeyItems(&hotKeyItems_);
    rbStyleManager1_->registerControl(form, TRbStyleManager::Kind::Panel);
    // A name stored for the focused item goes into the title box too, or the next focus move would
    // give the item its old name back.
    connect(form, &TLinkPropForm::nameStored, this, [this](Node* item) {
        if (item == linksTree_.focused())
            parts_.titleEdit->setEditText(displayString(TitleBox::textFor(item)));
    });
}

void TForm1::LinkProps(Node* item) {
    if (linkPropForm_ && item)
        linkPropForm_->LinkProps(item);
}

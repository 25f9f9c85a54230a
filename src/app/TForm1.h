// The main window: its regions, the menus built from the command map, and the event handlers. Each
// handler is one or two lines that call the module owning the command.
#pragma once

#include "app/AppState.h"
#include "app/DocumentCommands.h"
#include "app/Handlers.h"
#include "app/MainWindowLayout.h"
#include "collection/AutoSave.h"
#include "collection/Documents.h"
#include "collection/Outline.h"
#include "collection/UndoHistory.h"
#include "editing/EditingHost.h"
#include "editing/IncomingLinks.h"
#include "editing/Navigation.h"
#include "editing/OutlineClipboard.h"
#include "exchange/BookmarkFile.h"
#include "find/Finder.h"
#include "launch/HotKeyItems.h"
#include "launch/Launcher.h"
#include "launch/QuickLauncherKey.h"
#include "launch/TrayCommands.h"
#include "panels/DriveMenu.h"
#include "panels/Layouts.h"
#include "panels/NoteEditor.h"
#include "panels/TagsPanel.h"
#include "panels/TimedActions.h"
#include "panels/Tips.h"
#include "platform/Autostart.h"
#include "platform/BackgroundWork.h"
#include "platform/BrowserConnection.h"
#include "platform/BrowserWindows.h"
#include "platform/Dialogs.h"
#include "platform/Preferences.h"
#include "platform/UrlCache.h"
#include "platform/xdg/AppFolders.h"
#include "ui/OutlineDragDrop.h"
#include "ui/OutlineKeys.h"

#include <QInputDialog>
#include <QMainWindow>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class NotePane;
class OutlineModel;
struct BookmarkImportChoice;
class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QMimeData;
class QTabWidget;
class OutlineView;
class QWidget;
class QSessionManager;

class Clipboard;
class HotKeyService;
class TLinkPropForm;
class TrayIcon;
class QSplitter;
class QTimer;
class FindBar;
class LinkCheckWindow;
class LinkProbe;
class QuickLauncherBox;
class RequestDesk;
class ReminderWindow;
class TAboutForm;
class TRbStyleManager;

// The platform services the window works through.
struct TForm1Services {
    Dialogs& dialogs;
    HotKeyService& hotKeys;
    Clipboard& clipboard;
    Shell& shell;
    const Clock& clock;
    TrayIcon& tray;
    // Where "Add Active Links" finds the open browser windows and "Delete Temporary Internet Files"
    // the web caches; a window given none finds no window and no cache entry.
    BrowserWindows& browserWindows = BrowserWindows::none();
    UrlCache& urlCache = UrlCache::none();
    // "Start With the Desktop" writes and removes this entry; the lock keeps other programs off the
    // collections this window holds (none: nothing is locked).
    Autostart& autostart = Autostart::none();
    CollectionLock* collectionLock = nullptr;
    // Where the quick launcher's key is kept; a window given none keeps it for the run only.
    Preferences& preferences = Preferences::none();
    // Where imports and exports read and write; by default on the window's thread, never cancelled.
    BackgroundWork& backgroundWork = BackgroundWork::onThisThread();
    // What "Check Links…" asks about links; none: the window makes one on the network when first needed.
    LinkProbe* linkProbe = nullptr;
    // Where "Connect Browsers…" writes the browsers' manifests; none: it writes nothing and says so.
    BrowserConnection& browserConnection = BrowserConnection::none();
};

class TForm1 : public QMainWindow, private OutlineListener {
    Q_OBJECT
public:
    using Handler = void (TForm1::*)();

    // The skins and help pages come from folders.resources, the collections live in folders.data.
    TForm1(AppFolders folders, TForm1Services services, QWidget* parent = nullptr);
    // Everything in one program folder.
    TForm1(std::string programFolder, TForm1Services services, QWidget* parent = nullptr);
    ~TForm1() override;

    // The creation handler: sets the window up and reads the start collection, in its fixed order.
    void FormCreate();

    // The handler a command map entry or button names; nullptr for an unknown name.
    static Handler handlerNamed(std::string_view name);
    // The same, for a name that must have one: an unknown name throws std::logic_error.
    static Handler requireHandler(std::string_view name);
    // The menu action bound to a handler (the first in menu order), or nullptr.
    QAction* actionFor(std::string_view handler) const;
    // The menu action at a menu path such as "Item/Show Levels/Level 1", or nullptr.
    QAction* actionAt(const std::string& path) const;

    Outline& LinksTree() { return linksTree_; }
    Outline& MarksTree() { return marksTree_; }
    Outline& DirTree() { return dirTree_; }
    UndoHistory& undoHistory() { return undo_; }
    Documents& documents() { return documents_; }
    AppState& state() { return state_; }
    QComboBox* TitleEdit() const { return parts_.titleEdit; }
    QLabel* OpenedFilePanel() const { return parts_.openedFilePanel; }
    OutlineView* linksTreeView() const { return parts_.linksTree; }
    OutlineView* marksTreeView() const { return parts_.marksTree; }
    OutlineView* dirTreeView() const { return parts_.dirTree; }
    // The regions the window was built of.
    const MainWindowParts& parts() const { return parts_; }

    // The side panels (TForm1Tags.cpp). The drives the drive menu lists: the mounted file systems
    // unless others are given before FormCreate.
    void setDrives(const Drives& drives) { drives_ = &drives; }
    const MenuEntry& driveMenu() const { return driveMenu_; }
    const TagSort& tagSort() const { return tagSort_; }
    void GetLetterBookmarks(char letter);
    void MarksTreeDblClick();
    void MarksTreeHeaderClick(int column);
    void DirTreeDblClick();
    // Opening a drive or folder entry whose submenu is `menu`, and choosing a file entry.
    void PopuplateDirectory(QMenu* menu, MenuEntry& entry);
    void OpenFile(const MenuEntry& entry);

    // The properties dialog, created after the window and shown by LinkProps.
    void setLinkPropForm(TLinkPropForm* form);

    // Layouts, skins, tips and the timer (TForm1Panels.cpp): the about box made after the window,
    // the skin of an index of the skin table, and the 2000 ms timer's action.
    void setAboutForm(TAboutForm* form) { aboutForm_ = form; }
    void LoadSkin(int index);
    void Timer1Timer();
    // Saving as the user works: a frequent tick starts the automatic saves that are due and shows
    // in the status line whether every change is saved.
    void AutoSaveTimer();
    QLabel* SaveStatePanel() const { return parts_.saveStatePanel; }
    TRbStyleManager* RbStyleManager1() const { return rbStyleManager1_; }
    QTimer* Timer1() const { return timer1_; }
    QLabel* TipPanel2() const { return parts_.tipLabel; }
    // Fills the properties dialog from the item and shows it.
    void LinkProps(Node* item);

    // Files dropped on the window outside the outline become items under the focused item; without
    // files, the links a browser dropped do (TForm1Editing.cpp).
    void filesDropped(const std::vector<std::string>& paths);
    bool windowTakesDrop(const QMimeData& data) const;
    void windowDrop(const QMimeData& data);
    // The question "Restore Backup…" asks: which of the rows (newest first); nullopt when cancelled.
    // A list dialog unless another is given.
    using BackupQuestion = std::function<std::optional<int>(const QStringList& rows)>;
    void setBackupQuestion(BackupQuestion question) { askBackup_ = std::move(question); }
    // Adds a bookmarks file read by the command line's "--import" as a new top-level group
    // (TForm1Exchange.cpp); the duplicate rule applies.
    void importBookmarkFile(const std::string& path, BookmarkFileContent content);
    // An import a second start handed over: the file is read here, its errors shown in a message.
    void importBookmarkPath(const std::string& path);

    // The roads that end the program besides closing the window (TForm1Documents.cpp): the desktop
    // session ending, where the session manager may let the program ask about the work and is asked
    // to cancel the logout when the work could not be saved; and a request to stop from outside (a
    // termination signal), which asks nobody, closes any dialog and ends once the work is saved.
    void commitDataRequest(QSessionManager& manager);
    void endWithoutAsking();
    // True once the program was told to stop and its work is saved: what is still starting stops.
    bool ending() const { return ending_; }

#define WENDELMOOR_DECLARE_HANDLER(name) void name();
    WENDELMOOR_HANDLERS(WENDELMOOR_DECLARE_HANDLER)
#undef WENDELMOOR_DECLARE_HANDLER

    void Panel4Resize();

    // Launching (TForm1Launch.cpp): every selected item in a launch mode, as Enter in the outline
    // does with mode 0; the outline's double-click, which launches with the browser choice unless
    // the Ctrl key was down; the launcher the hot keys and the timer go through.
    void OpenURL(int mode);
    void LinksTreeDblClick();

    // The keys and mouse buttons of the trees (TForm1Views.cpp): the outline's own keys, which answer
    // whether they used the key; a key released in any tree; a mouse button pressed in any tree.
    bool LinksTreeKeyDown(const QKeyEvent& key);
    void LinksTreeKeyUp();
    void LinksTreeMouseDown(Qt::MouseButton button);
    Launcher& launcher() { return launcher_; }
    // The formatting command layer behind the "Format" menu (TForm1Format.cpp); it has no command
    // target unless one is given.
    NoteEditor& noteEditor() { return noteEditor_; }
    // The note pane under the outline (TForm1Notes.cpp): the focused item's note.
    NotePane* notePane() const { return parts_.notePane; }
    QComboBox* AddressComboBox() const { return parts_.addressBox; }

    // Global hot keys and the notification-area icon: the hot key service's OnHotKeyPressed, and the
    // icon's click and minimise-to-tray events. The tray flag says the window is hidden in the
    // notification area.
    void HotKeyManager1HotKeyPressed(HotKeyValue value, int identifier);
    void CoolTrayIcon1Click();
    void CoolTrayIcon1MinimizeToTray();
    bool trayFlag() const { return trayCommands_.trayFlag(); }

    // The desktop's side (TForm1Desktop.cpp): starting hidden in the notification area, and the
    // requests a second start hands over ("show", "open PATH"); unknown verbs are ignored.
    void startHidden();
    // The collection the creation handler reads instead of the data folder's "links.goto".
    void setStartCollection(const std::string& path) { documentCommands_.setStartCollection(path); }
    // The start collection being read meanwhile: FormCreate takes it in when it read that file.
    void setStartPreload(CollectionPreload* preload) { documents_.offerPreload(preload); }
    void HandOverRequest(std::string_view verb, const std::string& argument);
    // The find bar and the quick launcher (TForm1Find.cpp). The question "Quick Launcher Key…" asks
    // is a dialog unless another is given; it answers the text given, nullopt when cancelled.
    using KeyQuestion = std::function<std::optional<std::string>(const std::string& current)>;
    void setQuickLauncherKeyQuestion(KeyQuestion question) { askLauncherKey_ = std::move(question); }
    FindBar* findBar() const { return findBar_; }
    QuickLauncherBox* quickLauncher() const { return quickLauncher_.get(); }
    // The reminders the desktop could not show (TForm1Panels.cpp); nullptr until there was one.
    ReminderWindow* reminderWindow() const { return reminderWindow_.get(); }
    const QuickLauncherKey& quickLauncherKey() const { return launcherKey_; }
    Finder& finder() { return finder_; }
    // The window of "Check Links…" (TForm1Health.cpp); nullptr until the command was first given.
    // Its checks take their time (seconds since 1970) from the system unless another clock is given.
    LinkCheckWindow* linkCheckWindow() const { return linkCheckWindow_.get(); }
    void setLinkCheckClock(std::function<std::int64_t()> clock) { linkCheckClock_ = std::move(clock); }
    // The requests of the browser extension and other tools, handed over as questions (TForm1Browsers.cpp):
    // answered at once, or once the window is free of a command or dialog that is under way.
    using RequestReply = std::function<void(const std::string& answer)>;
    void answerRequest(const std::string& message, RequestReply reply, int waitedMs = 0);
    RequestDesk& requestDesk();

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void focusChanged(Node* previous, Node* current) override;
    // The note pane follows its item's record, and lets go of an item leaving the outline.
    void recordChanged(Node* node) override;
    void nodesAboutToBeRemoved(Node* parent, int first, int last) override;
    void reset() override;

    // The note pane (TForm1Notes.cpp): its timer, its held edit and the command target; storing the
    // edit as one undo step; showing or hiding it.
    void setUpNotePane();
    void storeNote();
    void showNotePane(bool shown);

    // The address box reacts to Enter and keeps no history; the View menu's browser switches show
    // the browser choice.
    void setUpAddressBar(QComboBox* box);
    void showBrowserChecks();

    // The editing commands' share of the window (TForm1Editing.cpp): what they ask of it, the outline's
    // clipboard, and the drops on the three trees.
    void setUpEditing();
    // The skinned controls, the tip line and the timer (TForm1Panels.cpp).
    void setUpLook();
    void applyLayout(Layout layout);
    Qt::DropAction LinksTreeDragDrop(OutlineView& receiver, const OutlineDragDrop::Drop& drop);
    Qt::DropAction linksDropped(const std::vector<IncomingLink>& links, const OutlineDragDrop::Drop& drop);
    // The check mark of "Start With the Desktop", read again whenever the Service menu opens.
    void setUpDesktop();
    // The trees' key and mouse handlers (TForm1Views.cpp).
    void setUpViews();
    // The find bar over the outline, the quick launcher box and its key (TForm1Find.cpp).
    QWidget* buildFindBar(QWidget* parent);
    void setUpQuickLauncher();
    void showFoundItem(Node* item);
    void showQuickLauncher();
    // The find index is built after start-up, between the window's events, and again after a reset.
    void startFindIndex();

    // Undo and redo (TForm1Undo.cpp): a handler run as one undo step, the title box stored as one,
    // what an undone or redone step leaves to show, and the captions of the two commands.
    void dispatch(Handler handler, const std::string& stepName);
    void storeTitle(Node* item);
    // Enter stores the typed name; a name being typed is a held change that every save stores first.
    void setUpTitleBox();
    void showUndone(const UndoOutcome& outcome);
    void showUndoCommands();

    void importBookmarkChoice(const BookmarkImportChoice& choice);
    LinkCheckWindow& linkChecker(); // TForm1Health.cpp

    // The menus from the command map, and the buttons bound to their handlers (TForm1Commands.cpp).
    void buildMenus();
    void bindButtons();
    // "Caption (Key)" of the menu command a button stands for; the button's caption where no menu has it.
    QString toolTipFor(const ButtonEntry& button) const;
    void bind(QObject* sender, std::string_view handler);
    void showOpenedFile();

    // The side panels' steps of the creation handler, their views' settings and the drive menu's
    // mirror in Qt menus (TForm1Tags.cpp).
    void FillDir();
    void FillDriveMenu();
    void setUpSidePanels();
    void showTagSort();
    void mirrorDriveMenu(QMenu* menu, MenuEntry& entry);

    AppFolders folders_;
    TForm1Services services_;
    Launcher launcher_;
    NoteEditor noteEditor_;
    TrayCommands trayCommands_;
    AppState state_;
    Outline linksTree_{true};
    Outline marksTree_{true};
    Outline dirTree_{true};
    UndoHistory undo_{linksTree_};
    // Made before the outline's view, so that it expands around a newly focused item before the
    // view scrolls to it.
    ExpandOnFocus linksExpandOnFocus_{linksTree_};
    Finder finder_{linksTree_};
    HotKeyItems hotKeyItems_{linksTree_};
    QuickLauncherKey launcherKey_;
    KeyQuestion askLauncherKey_;
    Documents documents_;
    AutoSave autoSave_{linksTree_, documents_};
    DocumentCommands documentCommands_;
    std::unique_ptr<OutlineModel> linksModel_, marksModel_, dirModel_;
    EditingHost editingHost_;
    std::unique_ptr<OutlineClipboard> linksClipboard_;
    OutlineKeyActions linksKeys_;

    std::map<std::string, QAction*> actionsByPath_;
    std::map<std::string_view, QAction*> actionsByHandler_;
    MainWindowParts parts_;
    QTimer* autoSaveTimer_ = nullptr;
    QTimer* findIndexTimer_ = nullptr;
    bool startedUp_ = false;
    BackupQuestion askBackup_ = [this](const QStringList& rows) -> std::optional<int> {
        bool ok = false;
        const QString chosen =
            QInputDialog::getItem(this, QStringLiteral("Restore Backup"),
                                  QStringLiteral("Put back the collection as it was on:"), rows, 0, false, &ok);
        if (!ok)
            return std::nullopt;
        return static_cast<int>(rows.indexOf(chosen));
    };
    TLinkPropForm* linkPropForm_ = nullptr;
    TAboutForm* aboutForm_ = nullptr;
    TRbStyleManager* rbStyleManager1_ = nullptr;
    QTimer* timer1_ = nullptr;
    Tips tips_;
    TimedActions timedItems_{linksTree_};
    TimedActionServices timedActions_;
    TagSort tagSort_;
    MenuEntry driveMenu_;
    std::unique_ptr<Drives> mountedDrives_;
    const Drives* drives_ = nullptr;
    FindBar* findBar_ = nullptr;
    std::unique_ptr<QuickLauncherBox> quickLauncher_; // a window of its own, shown without the main one
    std::unique_ptr<ReminderWindow> reminderWindow_;  // the same
    PendingEdits::Registration titleBoxEdit_;
    PendingEdits::Registration noteEdit_;
    QTimer* noteStoreTimer_ = nullptr;
    Layout layout_ = Layout::Normal;
    bool notesShown_ = false; // "View" > "Notes" is on
    bool ending_ = false;
    bool sessionEnding_ = false; // the session's save settled the work; the next command forgets it
    std::function<std::int64_t()> linkCheckClock_;
    std::unique_ptr<LinkProbe> ownLinkProbe_;          // when the services gave none
    std::unique_ptr<LinkCheckWindow> linkCheckWindow_; // goes before the outline it lists and the probe
    std::unique_ptr<RequestDesk> requestDesk_;         // made for the first request; listens to the outline
};

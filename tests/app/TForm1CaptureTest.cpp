// The main window's capture commands: the clipboard through the system clipboard (Qt's offscreen
// platform), the open browser windows and the web cache through recording services, and the
// commands without function.
#include "app/TForm1.h"

#include "collection/ItemType.h"
#include "fakes/RecordingBrowserWindows.h"
#include "fakes/RecordingDialogs.h"
#include "fakes/RecordingHotKeyService.h"
#include "fakes/RecordingShell.h"
#include "fakes/RecordingTrayIcon.h"
#include "fakes/RecordingUrlCache.h"
#include "fakes/StoppedClock.h"
#include "platform/qt/QtClipboard.h"
#include "support/ScratchProgramFolder.h"
#include "support/TestOutlines.h"
#include "ui/TLinkPropForm.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// A main window over a fresh program folder, its outline: A with child A1, and B; A focused.
struct CaptureWindow : ::testing::Test {
    ScratchProgramFolder scratch{"capture"};
    const fs::path& folder = scratch.path();
    RecordingDialogs dialogs;
    RecordingHotKeyService hotKeys;
    // The system clipboard is used here, while the other services are recording fakes.
    QtClipboard clipboard;
    RecordingShell shell;
    StoppedClock clock;
    RecordingTrayIcon tray;
    RecordingBrowserWindows browserWindows;
    RecordingUrlCache urlCache;
    std::unique_ptr<TForm1> form;
    std::unique_ptr<TLinkPropForm> propForm;
    std::vector<Node*> dialogItems; // the item of every properties dialog that opened

    void SetUp() override {
        // Built through the services bundle so each outside call lands in the fakes above.
        form = std::make_unique<TForm1>(scratch.programFolder(), TForm1Services{dialogs, hotKeys, clipboard, shell,
                                                                                clock, tray, browserWindows, urlCache});
        form->FormCreate();
        propForm = std::make_unique<TLinkPropForm>(form->LinksTree(), dialogs, hotKeys);
        // Attached so that the add commands open this form and closeNextDialog can reach it.
        form->setLinkPropForm(propForm.get());
        Outline& tree = form->LinksTree();
        // Replaces whatever FormCreate loaded with the known A, A1, B outline.
        tree.clear();
        Node* a = addNamed(tree, nullptr, "A");
        addNamed(tree, a, "A1");
        addNamed(tree, nullptr, "B");
        tree.setFocused(a);
        form->show();
        // Key clicks reach the window only once it is active, so the test stops here if it never
        // becomes active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    void TearDown() override {
        // Cleared so clipboard contents cannot carry into the next test; the properties form goes
        // before the main window that was given it.
        QGuiApplication::clipboard()->clear();
        propForm.reset();
        form.reset();
    }
    // The next properties dialog is closed as it opens, after noting its item.
    void closeNextDialog() {
        // A zero-delay timer fires only when an event loop runs, which is the dialog's own loop
        // once it opens, so the item noted is the one the dialog shows.
        QTimer::singleShot(0, propForm.get(), [this] {
            dialogItems.push_back(propForm->item());
            propForm->reject();
        });
    }
    Node* lastChildOfA() const {
        Node* a = form->LinksTree().first();
        // A is the first root, so this is the newest child under the focused A.
        return a->child(a->childCount() - 1);
    }
};

TEST_F(CaptureWindow, CtrlAltNMakesTheWholeTextOfSeveralLinesNameAndAddressAndOpensTheDialog) {
    // Mixed \n and \r\n line ends and a tab: the item must keep them all unchanged.
    const std::string text = "https://example.org/first\nsecond line\r\n\tthird";
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
    closeNextDialog();
    QTest::keyClick(form.get(), Qt::Key_N, Qt::ControlModifier | Qt::AltModifier);
    // The whole text, line breaks included, becomes the name.
    EXPECT_THAT(shape(form->LinksTree()), ElementsAre("A", "  A1", "  " + text, "B"));
    Node* added = lastChildOfA();
    EXPECT_EQ(added->data.URL, text);
    EXPECT_EQ(added->data.ItemType, ItemType::Note);
    EXPECT_THAT(dialogItems, ElementsAre(added));
}

TEST_F(CaptureWindow, ABitmapOnlyClipboardGivesAnEmptyItemUnderTheFocusedItemAndTheDialog) {
    // An image and no text on the clipboard.
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QGuiApplication::clipboard()->setImage(picture);
    closeNextDialog();
    form->actionAt("Item/Import Items/Add Link From Clipboard")->trigger();
    Node* added = lastChildOfA();
    LinkItem expected;
    expected.ItemType = ItemType::Note;
    // Equal to a default LinkItem with only the type set.
    EXPECT_EQ(added->data, expected) << "empty Name and URL";
    EXPECT_THAT(dialogItems, ElementsAre(added));
}

TEST_F(CaptureWindow, F2AddsEveryOpenTabUnderTheFocusedItemThenShowsAReadingError) {
    // Tabs and a reading error come back together: the tabs are still added, then the error is
    // shown.
    browserWindows.open.tabs = {{"https://one.example/", "One"}, {"https://two.example/", "Two"}};
    browserWindows.open.error = "The browser session file \"s\" cannot be read: it is encrypted.";
    QTest::keyClick(form.get(), Qt::Key_F2);
    EXPECT_THAT(shape(form->LinksTree()), ElementsAre("A", "  A1", "  One", "  Two", "B"));
    EXPECT_EQ(lastChildOfA()->data.URL, "https://two.example/");
    EXPECT_THAT(dialogs.messages,
                ElementsAre("error: The browser session file \"s\" cannot be read: it is encrypted."));
    EXPECT_THAT(dialogItems, IsEmpty()) << "no properties dialog";
}

TEST_F(CaptureWindow, TheCacheIsEmptiedSilentlyAndTheCommandsWithoutFunctionDoNothing) {
    urlCache.stored = {"/cache/a", "/cache/b"};
    form->actionAt("Service/Delete Temporary Internet Files")->trigger();
    // Deletions follow the stored order, and the store is empty afterward.
    EXPECT_THAT(urlCache.deletions, ElementsAre("/cache/a", "/cache/b"));
    EXPECT_THAT(urlCache.stored, IsEmpty());

    // Each of these must leave the tree, the dialogs, the shell and the browser windows untouched.
    for (const char* handler : {"GetAllLinks1Click", "SavePage1Click", "AllLinks1Click"})
        form->actionFor(handler)->trigger();
    EXPECT_THAT(shape(form->LinksTree()), ElementsAre("A", "  A1", "B"));
    EXPECT_THAT(dialogs.messages, IsEmpty());
    EXPECT_THAT(shell.requests, IsEmpty());
    EXPECT_EQ(browserWindows.asked, 0);
}

} // namespace

namespace {

// How an address comes in.
struct Road {
    const char* name;
    std::function<void(CaptureWindow&, const std::string&)> bring;
    // Set for the drop road, whose window refuses plain text that holds no address.
    bool onlyLinks = false; // text that holds no address makes no item
};

} // namespace

// Every road an address comes in by makes the item the address shows: a web page opens as a URL item,
// a folder as a Folder, a program as an Application, wherever it came from.
TEST_F(CaptureWindow, ACapturedAddressGetsTheTypeItShowsOnEveryRoad) {
    // A folder, an executable script and an ordinary document are made on disk so the type can be
    // judged from what each path is.
    const fs::path projects = folder / "Projects", program = folder / "run.sh", document = folder / "plan.odt";
    fs::create_directory(projects);
    std::ofstream(program) << "#!/bin/sh\n";
    // Without the execute bit the script would be judged a plain file rather than a program.
    fs::permissions(program, fs::perms::owner_exec, fs::perm_options::add);
    std::ofstream(document) << "plan";
    struct Case {
        std::string address;
        std::int32_t type;
    };
    // A path that does not exist and plain words both become Notes.
    const Case cases[] = {
        {"https://example.org/page", ItemType::Url},         {"www.example.org", ItemType::Url},
        {"mailto:ann@example.org", ItemType::Email},         {projects.string(), ItemType::Folder},
        {program.string(), ItemType::Application},           {document.string(), ItemType::File},
        {(folder / "missing.txt").string(), ItemType::Note}, {"some plain words", ItemType::Note},
    };
    const Road roads[] = {
        {"F2",
         [](CaptureWindow& w, const std::string& address) {
             w.browserWindows.open.tabs = {{address, "title"}};
             QTest::keyClick(w.form.get(), Qt::Key_F2);
         }},
        {"Add Link From Clipboard",
         [](CaptureWindow& w, const std::string& address) {
             QGuiApplication::clipboard()->setText(QString::fromStdString(address));
             w.closeNextDialog();
             w.form->actionAt("Item/Import Items/Add Link From Clipboard")->trigger();
         }},
        {"a drop on the window: paths as a file manager drags them, anything else as text",
         [](CaptureWindow& w, const std::string& address) {
             QMimeData data;
             // Absolute paths arrive as file URLs, the way a file manager drags them.
             if (address.starts_with('/'))
                 data.setUrls({QUrl::fromLocalFile(QString::fromStdString(address))});
             else
                 data.setText(QString::fromStdString(address));
             QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(w.form.get(), &enter);
             // A refused drag adds nothing, which the count check below expects only for plain
             // words.
             if (!enter.isAccepted())
                 return; // the window refuses a drag that brings no file and no link
             // The drop is sent only after an accepted enter, as in a real drag.
             QDropEvent drop(QPoint(5, 5), Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
             QApplication::sendEvent(w.form.get(), &drop);
         },
         true},
    };
    for (const Road& road : roads)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(road.name) + ": " + c.address);
            // Counting A's children before and after makes each road add exactly one item, or none
            // for refused plain words.
            const int before = form->LinksTree().first()->childCount();
            road.bring(*this, c.address);
            // Only the drop road, and only with the plain-words case, expects no item.
            const bool noLink = road.onlyLinks && c.address == "some plain words";
            ASSERT_EQ(form->LinksTree().first()->childCount(), before + (noLink ? 0 : 1));
            if (noLink)
                continue;
            EXPECT_EQ(lastChildOfA()->data.URL, c.address);
            EXPECT_EQ(lastChildOfA()->data.ItemType, c.type);
        }
}

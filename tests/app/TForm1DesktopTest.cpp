// The window's side of the desktop: the command line, starting hidden, requests handed over by a
// second start, "Start With the Desktop", the tooltips and the tool column's pictures.
#include "app/CommandLine.h"
#include "app/TForm1.h"
#include "collection/FileIO.h"
#include "collection/NodeStream.h"
#include "fakes/RecordedWindowServices.h"
#include "fakes/RecordingAutostart.h"
#include "fakes/RecordingCollectionLock.h"
#include "support/ScratchProgramFolder.h"
#include "support/TestOutlines.h"
#include "ui/ToolPictures.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <set>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

// Each case runs parseCommandLine with the program name put in front and the version "0.1.2". The
// expected collection is kept relative to the scratch folder, so the table does not depend on
// where that folder is made.
TEST(CommandLine, OptionsFilesAndErrorsGiveTheirRequestsAndExitStatuses) {
    ScratchProgramFolder scratch("command-line");
    const QString folder = QString::fromStdString(scratch.path().string());
    // An empty outline is stored so that mine.goto exists. The cases naming it can then start,
    // while missing.goto, which is never written, is refused.
    writeFileSafely(scratch.path().string() + "/mine.goto", writeOutline(Outline()));
    struct Case {
        QStringList arguments;
        bool start;
        int status;
        QString collection; // the request's, relative to the folder
        bool hidden;
        const char* text; // found in what is printed: standard output when the status is 0
    };
    // Only the status and the collection are checked per case, beside the printed text. Naming the
    // same existing file twice is refused even though each name alone would start.
    const Case cases[] = {
        {{}, true, 0, {}, false, ""},
        {{"--hidden"}, true, 0, {}, true, ""},
        {{"-platform", "offscreen", "--hidden"}, true, 0, {}, true, ""}, // Qt's own options pass
        {{folder + "/mine.goto"}, true, 0, "/mine.goto", false, ""},
        {{"--hidden", folder + "/mine.goto"}, true, 0, "/mine.goto", true, ""},
        {{"--help"}, false, 0, {}, false, "Usage: wendelmoor [options] [FILE.goto]"},
        {{"-h"}, false, 0, {}, false, "--hidden"},
        {{"--version"}, false, 0, {}, false, "Wendelmoor 0.1.2\n"},
        {{"--frobnicate"}, false, 2, {}, false, "wendelmoor: Unknown option 'frobnicate'."},
        {{folder + "/missing.goto"}, false, 2, {}, false, "missing.goto\" does not exist."},
        {{folder}, false, 2, {}, false, "is a folder, not a collection file."},
        {{folder + "/mine.goto", folder + "/mine.goto"}, false, 2, {}, false, "Only one collection can be opened"},
    };
    for (const Case& c : cases) {
        // The joined arguments label each failing expectation, so a broken case names itself in
        // the test output.
        const std::string name = c.arguments.join(' ').toStdString();
        const CommandLineOutcome outcome = parseCommandLine(QStringList{"wendelmoor"} + c.arguments, "0.1.2");
        EXPECT_EQ(outcome.start, c.start) << name;
        EXPECT_EQ(outcome.exitStatus, c.status) << name;
        // A case without a collection expects a null QString in the request. Otherwise the folder
        // is put back in front, so "/mine.goto" is compared against folder + "/mine.goto".
        EXPECT_EQ(outcome.request.collection, c.collection.isEmpty() ? QString() : folder + c.collection) << name;
        EXPECT_EQ(outcome.request.hidden, c.hidden) << name;
        // Which text is searched follows the status: status 0 searches the output (the help and
        // version texts), status 2 searches the error.
        const QString& printed = c.status == 0 ? outcome.output : outcome.error;
        EXPECT_THAT(printed.toStdString(), HasSubstr(c.text)) << name;
        // Every refused start must also point the user at --help, on top of the case's own error
        // text.
        if (c.status == 2) {
            EXPECT_THAT(outcome.error.toStdString(), HasSubstr("Try \"wendelmoor --help\"")) << name;
        }
    }
}

TEST(CommandLine, TheBookmarkOptionsNameTheirFiles) {
    ScratchProgramFolder scratch("command-line");
    const QString folder = QString::fromStdString(scratch.path().string());
    // A three-byte file is enough for --import, which only needs the file to exist here. The
    // --export target out.html is never created, and the parse still succeeds.
    writeFileSafely(scratch.path().string() + "/bookmarks.html", std::vector<std::uint8_t>{'<', 'p', '>'});
    const CommandLineOutcome import = parseCommandLine({"wendelmoor", "--import", folder + "/bookmarks.html"}, "1");
    EXPECT_TRUE(import.start);
    EXPECT_EQ(import.request.importFile, folder + "/bookmarks.html");
    const CommandLineOutcome exported = parseCommandLine({"wendelmoor", "--export", folder + "/out.html"}, "1");
    EXPECT_TRUE(exported.start);
    EXPECT_EQ(exported.request.exportFile, folder + "/out.html");
    struct Case {
        QStringList arguments;
        const char* error;
    };
    // Each failing form refuses to start with status 2: an import file that is not there, and
    // either option given as the last argument with no value after it.
    for (const Case& c :
         {Case{{"--import", folder + "/missing.html"}, "missing.html\" does not exist."},
          Case{{"--import"}, "Missing value after '--import'"}, Case{{"--export"}, "Missing value after '--export'"}}) {
        const CommandLineOutcome outcome = parseCommandLine(QStringList{"wendelmoor"} + c.arguments, "1");
        EXPECT_FALSE(outcome.start);
        EXPECT_EQ(outcome.exitStatus, 2);
        EXPECT_THAT(outcome.error.toStdString(), HasSubstr(c.error));
    }
}

// What "Connect Browsers…" writes, played: its report is given, its calls counted.
struct StandInBrowserConnection : BrowserConnection {
    // Set by the test before triggering the menu entry, and returned unchanged by every connect()
    // call.
    BrowserConnectionReport report;
    int calls = 0;
    // Counting calls lets a test check that each trigger reached the connection exactly once,
    // besides the text shown.
    BrowserConnectionReport connect() override {
        ++calls;
        return report;
    }
};

// The fixture is also the recorded window services, so tests inspect dialogs, shell, tray and the
// other recorders after acting on the window.
struct DesktopWindow : ::testing::Test, RecordedWindowServices {
    ScratchProgramFolder scratch{"desktop"};
    RecordingAutostart autostart;
    StandInBrowserConnection browserConnection;
    // Created per test, either by start() or directly by a test that needs different services or
    // folders.
    std::unique_ptr<TForm1> form;

    void start() {
        // The recorded services are reused, but autostart and the browser connection are swapped
        // for the fixture's own. Browser windows, URL cache and preferences are none, and
        // background work runs on the calling thread. The two nullptr slots stay null.
        TForm1Services all = services();
        form = std::make_unique<TForm1>(scratch.programFolder(),
                                        TForm1Services{all.dialogs, all.hotKeys, all.clipboard, all.shell, all.clock,
                                                       all.tray, BrowserWindows::none(), UrlCache::none(), autostart,
                                                       nullptr, Preferences::none(), BackgroundWork::onThisThread(),
                                                       nullptr, browserConnection});
        // FormCreate must come after construction and after any setup such as setStartCollection,
        // which the start-file test calls between the two.
        form->FormCreate();
    }
    // programFolder() is joined by plain concatenation, so these tests rely on it ending in a
    // separator: path("links.goto") must name a file directly inside it.
    std::string path(const std::string& name) const { return scratch.programFolder() + name; }
    // A single top-level item carries the given name, so reading the first name back tells which
    // file the window loaded.
    static void collection(const std::string& path, const std::string& name) {
        Outline outline;
        addNamed(outline, nullptr, name);
        writeFileSafely(path, writeOutline(outline));
    }
    // This takes front() of the root's children, so the links outline must have at least one
    // top-level item when it is called.
    std::string firstName() {
        return std::string(std::string_view(form->LinksTree().root()->children().front()->data.Name));
    }
};

TEST_F(DesktopWindow, AnInstalledWindowTakesSkinsAndHelpFromTheShareFolderAndCollectionsFromTheDataFolder) {
    ScratchProgramFolder share("share");
    // Only the share folder gets orange.rbs, and only the data folder gets the listed collection.
    // Each expectation below therefore shows which folder a lookup used.
    std::filesystem::copy_file(std::filesystem::path(WENDELMOOR_SKIN_DIR) / "orange.rbs", share.path() / "orange.rbs");
    collection(path("Info/listed.goto"), "listed");
    form = std::make_unique<TForm1>(AppFolders{share.programFolder(), scratch.programFolder()}, services());
    form->FormCreate();
    // links.goto was never written, yet it becomes the current path in the data folder rather than
    // the share folder.
    EXPECT_EQ(form->documents().currentPath(), path("links.goto"));
    // The collection list holds exactly the one collection from the data folder's Info/.
    ASSERT_EQ(form->DirTree().rootCount(), 1);
    EXPECT_EQ(std::string_view(form->DirTree().root()->children().front()->data.URL), path("Info/listed.goto"));

    // A changed style sheet after choosing Orange is the sign that the skin file was found in the
    // share folder.
    const QString before = form->findChild<QWidget*>("RbPanel3")->styleSheet();
    form->actionAt("View/Skins/Orange")->trigger();
    EXPECT_NE(form->findChild<QWidget*>("RbPanel3")->styleSheet(), before) << "the skin was not found";
    form->TarvelinHelp1Click();
    // Help is opened through the shell with the "open" verb on the share folder's index.html,
    // passing "/n" as the argument. No message is shown along the way.
    EXPECT_THAT(shell.requests, ElementsAre(ShellRequest{"open", share.programFolder() + "index.html", "/n", ""}));
    EXPECT_THAT(dialogs.messages, IsEmpty());
}

TEST_F(DesktopWindow, AStartWithFileReadsItInsteadOfLinksGoto) {
    collection(path("links.goto"), "default");
    collection(path("Info/chosen.goto"), "chosen");
    TForm1Services all = services();
    form = std::make_unique<TForm1>(scratch.programFolder(), all);
    // links.goto holds "default", but the start collection set before FormCreate is read instead
    // and becomes the current path.
    form->setStartCollection(path("Info/chosen.goto"));
    form->FormCreate();
    EXPECT_EQ(form->documents().currentPath(), path("Info/chosen.goto"));
    EXPECT_EQ(firstName(), "chosen");
}

TEST_F(DesktopWindow, AHiddenStartGoesIntoTheNotificationAreaAndAHandedOverShowBringsItBack) {
    start();
    // With the notification area available, a hidden start records "hide" on the tray and sets the
    // tray flag.
    form->startHidden();
    EXPECT_TRUE(form->trayFlag());
    // A handed-over "show" clears the flag and records "show". An unknown verb is ignored, so the
    // tray records only those two calls.
    form->HandOverRequest("show", "");
    EXPECT_FALSE(form->trayFlag());
    form->HandOverRequest("future-verb", "x"); // a later version's request: nothing happens
    EXPECT_THAT(tray.calls, ElementsAre("hide", "show"));

    tray.available = false; // without a notification area the window is only minimised
    form->startHidden();
    EXPECT_FALSE(form->trayFlag());
    // Without the notification area the flag stays false and the last tray call is "minimize".
    EXPECT_EQ(tray.calls.back(), "minimize");
}

TEST_F(DesktopWindow, AHandedOverFileIsOpenedAndTheCollectionLeftIsSaved) {
    collection(path("other.goto"), "other");
    start();
    form->HandOverRequest("open", path("other.goto"));
    EXPECT_EQ(form->documents().currentPath(), path("other.goto"));
    EXPECT_EQ(firstName(), "other");
    EXPECT_TRUE(fileExists(path("links.goto"))); // saved as "Open" saves it
    // The opened-file panel shows the path with a single leading space in front of it.
    EXPECT_EQ(form->OpenedFilePanel()->text().toStdString(), " " + path("other.goto"));

    // While a dialog is open (it may hold an item of the outline) the collection waits for it.
    collection(path("third.goto"), "third");
    // A modal dialog parented to the form holds back the handed-over open, so the current path
    // stays other.goto. Closing the dialog lets the pending open run later from the event loop,
    // which qWaitFor keeps turning until the path changes or its default timeout runs out.
    QDialog dialog(form.get());
    dialog.setModal(true);
    dialog.show();
    form->HandOverRequest("open", path("third.goto"));
    EXPECT_EQ(form->documents().currentPath(), path("other.goto"));
    dialog.close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->documents().currentPath() == path("third.goto"); }));
    EXPECT_EQ(firstName(), "third");

    form->HandOverRequest("open", path("gone.goto"));
    // ElementsAre with one element also shows that the earlier opens reported nothing. The missing
    // file leaves third.goto open.
    EXPECT_THAT(dialogs.messages, ElementsAre(HasSubstr("gone.goto\" does not exist.")));
    EXPECT_EQ(form->documents().currentPath(), path("third.goto"));
}

TEST_F(DesktopWindow, AHandedOverImportAddsTheBookmarksAsOneUndoableStep) {
    // A bookmark file with one folder, Work, holding a single link, which matches the "Imported 1
    // bookmark" message below.
    const std::string html = "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<DL><p>\n<DT><H3>Work</H3>\n<DL><p>\n"
                             "<DT><A HREF=\"https://example.org/\">Example</A>\n</DL><p>\n</DL>\n";
    writeFileSafely(path("Info/bookmarks.html"), std::vector<std::uint8_t>(html.begin(), html.end()));
    start();
    const int before = form->LinksTree().rootCount();
    form->HandOverRequest("import", path("Info/bookmarks.html"));
    // The import adds one top-level group at the end of the outline, and the group's name includes
    // the file name.
    ASSERT_EQ(form->LinksTree().rootCount(), before + 1);
    const Node* group = form->LinksTree().root()->children().back();
    EXPECT_THAT(std::string(std::string_view(group->data.Name)), HasSubstr("bookmarks.html"));
    EXPECT_THAT(dialogs.messages, ElementsAre(HasSubstr("Imported 1 bookmark")));
    // One undo removes the whole group, so the import forms a single undo step.
    form->Undo1Click();
    EXPECT_EQ(form->LinksTree().rootCount(), before);

    // An import file that is not there adds nothing and shows a message naming it.
    form->HandOverRequest("import", path("Info/gone.html"));
    EXPECT_EQ(form->LinksTree().rootCount(), before);
    EXPECT_THAT(dialogs.messages.back(), HasSubstr("gone.html"));
}

TEST_F(DesktopWindow, ACollectionAnotherProgramHoldsIsRefusedWithAMessageOnEveryRoad) {
    collection(path("Info/held.goto"), "held");
    // Only held.goto is marked as held elsewhere. The lock is passed in the tenth service slot,
    // which start() leaves null.
    RecordingCollectionLock locks;
    locks.heldElsewhere.insert(path("Info/held.goto"));
    TForm1Services all = services();
    form = std::make_unique<TForm1>(
        scratch.programFolder(), TForm1Services{all.dialogs, all.hotKeys, all.clipboard, all.shell, all.clock, all.tray,
                                                BrowserWindows::none(), UrlCache::none(), autostart, &locks});
    form->FormCreate();
    // Open and Save As each consume one queued file answer, while the handed-over open names the
    // file directly. Three roads give three identical refusals.
    dialogs.fileAnswers.push_back(path("Info/held.goto"));
    form->Open2Click();
    form->HandOverRequest("open", path("Info/held.goto"));
    dialogs.fileAnswers.push_back(path("Info/held.goto"));
    form->SaveAs_mp_Click();
    const std::string refused =
        "error: The collection \"" + path("Info/held.goto") + "\" is open in another Wendelmoor (process 4242)";
    EXPECT_THAT(dialogs.messages, ElementsAre(HasSubstr(refused), HasSubstr(refused), HasSubstr(refused)));
    // Every road is refused, so the window stays on links.goto, whose lock was the first one
    // taken.
    EXPECT_EQ(form->documents().currentPath(), path("links.goto"));
    EXPECT_EQ(firstName(), "");
    EXPECT_EQ(locks.calls.front(), "take " + path("links.goto"));
}

TEST_F(DesktopWindow, StartWithTheDesktopWritesAndRemovesTheEntryAndShowsWhetherItExists) {
    autostart.entry = true; // written in an earlier run
    start();
    QAction* entry = form->actionAt("Service/Start With the Desktop");
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->isCheckable());
    // The mark is read from the autostart entry when the window is built.
    EXPECT_TRUE(entry->isChecked());

    // Triggering a checked entry disables autostart and clears both the entry and the mark.
    // Triggering again enables it and sets the mark.
    entry->trigger();
    EXPECT_FALSE(autostart.entry);
    EXPECT_FALSE(entry->isChecked());
    entry->trigger();
    EXPECT_TRUE(entry->isChecked());

    autostart.entry = false; // removed by hand meanwhile: the mark follows when the menu opens
    // This is the signal the Service menu sends before it opens. It re-reads the entry, so a
    // change made outside the program shows the next time the menu opens.
    emit form->actionAt("Service")->menu()->aboutToShow();
    EXPECT_FALSE(entry->isChecked());

    // When writing fails, the mark stays off and one error says the entry could not be written.
    autostart.failing = true;
    entry->trigger();
    EXPECT_FALSE(entry->isChecked());
    EXPECT_THAT(dialogs.messages, ElementsAre(HasSubstr("could not be written")));
    // Only the triggers record calls: the refresh on aboutToShow and the initial read add none.
    EXPECT_THAT(autostart.calls, ElementsAre("disable", "enable", "enable"));
}

TEST_F(DesktopWindow, BrowserRequestsWaitForAnOpenDialogAndShowBringsTheItemOutOfTheNotificationArea) {
    start();
    form->startHidden();
    std::vector<nlohmann::json> answers;
    // Each answer is parsed as it arrives, so comparisons below are between JSON values, not
    // between strings with a fixed key order.
    auto record = [&answers](const std::string& answer) { answers.push_back(nlohmann::json::parse(answer)); };
    // A dialog works on the outline: the change waits until it has closed, a question does not.
    QDialog dialog(form.get());
    dialog.setModal(true);
    dialog.show();
    // "add" changes the outline and waits for the modal dialog. "lookup" only asks, and is
    // answered at once with an empty found list. After both calls there is therefore one answer,
    // the lookup's.
    form->answerRequest(R"({"request":"add","url":"https://kestrel.example/","title":"Kestrel"})", record);
    form->answerRequest(R"({"request":"lookup","url":"https://kestrel.example/"})", record);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], nlohmann::json::parse(R"({"ok":true,"found":[]})"));
    dialog.close();
    // Once the dialog closes, the held-back add is answered within 5000 ms. It lands in the
    // "Inbox" path and appears in the undo history as "Add Link".
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.size() == 2; }, 5000));
    EXPECT_EQ(answers[1].at("path"), "Inbox");
    EXPECT_EQ(form->undoHistory().undoName(), "Add Link");

    // "show" takes the id from the add's answer. It brings the window out of the notification area
    // and focuses the new item, which is named after the request's title.
    form->answerRequest(nlohmann::json{{"request", "show"}, {"id", answers[1].at("id")}}.dump(), record);
    EXPECT_EQ(answers.back(), nlohmann::json::parse(R"({"ok":true})"));
    EXPECT_FALSE(form->trayFlag());
    EXPECT_EQ(tray.calls.back(), "show");
    ASSERT_NE(form->LinksTree().focused(), nullptr);
    EXPECT_EQ(std::string_view(form->LinksTree().focused()->data.Name), "Kestrel");
}

TEST_F(DesktopWindow, ConnectBrowsersSaysWhatWasWrittenOrWhatFailed) {
    start();
    QAction* entry = form->actionAt("Service/Connect Browsers…");
    ASSERT_NE(entry, nullptr);
    // The flag picks how the text is shown: false shows it as a message, true as an error.
    // dialogs.messages records the kind as a "message: " or "error: " prefix.
    browserConnection.report = {"Firefox: ~/.mozilla/native-messaging-hosts/org.wendelmoor.wendelmoor.json", false};
    entry->trigger();
    browserConnection.report = {"could not be written", true};
    entry->trigger();
    EXPECT_EQ(browserConnection.calls, 2);
    EXPECT_THAT(dialogs.messages,
                ElementsAre("message: Firefox: ~/.mozilla/native-messaging-hosts/org.wendelmoor.wendelmoor.json",
                            "error: could not be written"));
}

TEST_F(DesktopWindow, EveryButtonNamesItsCommandAndKeyAndTheToolColumnShowsPicturesApart) {
    start();
    const QWidget* column = form->findChild<QWidget*>("TreeToolsPanel");
    ASSERT_NE(column, nullptr);
    std::set<QByteArray> pictures;
    const auto tools = column->findChildren<QToolButton*>();
    // The tool column holds exactly 16 tool buttons.
    ASSERT_EQ(tools.size(), 16);
    for (const QToolButton* tool : tools) {
        // Buttons are named "<handler>Tool", so dropping the last four characters leaves the
        // handler name used to draw the picture.
        const QString handler = tool->objectName().chopped(4); // "<handler>Tool"
        EXPECT_FALSE(tool->icon().isNull()) << handler.toStdString();
        // The picture drawn for each handler is rendered at 16x16 and its raw bytes go into a set.
        // Identical pictures collapse into one entry, so a set of 16 means all of them differ. The
        // button's own icon is only required to be non-null.
        const QImage image = drawnToolPicture(handler.toStdString()).pixmap(16, 16).toImage();
        pictures.insert(QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()));
        EXPECT_NE(tool->toolTip(), handler) << "the tooltip names the command, not the handler";
    }
    EXPECT_EQ(pictures.size(), 16u) << "two tool column buttons look alike";

    struct Case {
        const char* object;
        const char* toolTip;
    };
    // Each tooltip names the command with its key in brackets, as in "Up (Alt+Up)".
    for (const Case& c :
         {Case{"Up1ClickTool", "Up (Alt+Up)"}, Case{"DeleteLink_mpClickButton", "Delete Items (Ctrl+D)"},
          Case{"SpeedButton9ClickButton", "Show Item Info (Ctrl+Return)"}, Case{"Browse_mp_ClickButton", "Launch (F9)"},
          Case{"RbButton2ClickButton", "Go to the Address (Enter)"}}) {
        const QWidget* widget = form->findChild<QWidget*>(c.object);
        ASSERT_NE(widget, nullptr) << c.object;
        EXPECT_EQ(widget->toolTip().toStdString(), c.toolTip) << c.object;
    }
    // Every button of the window's own inside PageControl3 must carry some tooltip, not just the
    // five sampled above.
    for (const QAbstractButton* b : form->findChild<QWidget*>("PageControl3")->findChildren<QAbstractButton*>())
        if (b->objectName().endsWith("ClickButton")) { // the window's own, not the tab bar's arrows
            EXPECT_FALSE(b->toolTip().isEmpty()) << b->objectName().toStdString();
        }
}

} // namespace

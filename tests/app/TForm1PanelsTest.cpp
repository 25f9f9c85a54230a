// The window's layouts, skins, tips, timer and help commands, through its handlers and menus.
#include "app/SplashWindow.h"
#include "app/TForm1.h"
#include "fakes/RecordedWindowServices.h"
#include "panels/SkinFile.h"
#include "panels/Tips.h"
#include "support/ScratchProgramFolder.h"
#include "support/TestOutlines.h"
#include "ui/OutlineView.h"
#include "ui/ReminderWindow.h"
#include "ui/TAboutForm.h"
#include "ui/TRbStyleManager.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Colours drawn near the end of a gradient: within a few steps of it.
bool near(const QColor& drawn, const QColor& wanted) {
    // All three channels must lie within 12 of the wanted colour. For example, drawn (250,140,20)
    // against wanted (255,150,10) differs by 5, 10 and 10 and passes, while any single difference
    // of 13 fails.
    return std::abs(drawn.red() - wanted.red()) <= 12 && std::abs(drawn.green() - wanted.green()) <= 12 &&
           std::abs(drawn.blue() - wanted.blue()) <= 12;
}

// The fixture is itself the recorded services, so tests read dialogs, tray, shell and clock
// directly as members while the form gets them through services(). Each test starts with its own
// scratch folder and a new window.
struct PanelsFixture : ::testing::Test, RecordedWindowServices {
    ScratchProgramFolder scratch{"look"};
    // This is a reference into scratch, declared after it, so members initialise in an order where
    // scratch already exists when the reference binds.
    const fs::path& folder = scratch.path();
    std::unique_ptr<TForm1> form;

    // FormCreate runs right after construction, so menus, panels and the built-in style exist
    // before any test body runs. The fixed size gives every grabbed picture the same layout.
    void SetUp() override {
        form = std::make_unique<TForm1>(scratch.programFolder(), services());
        form->FormCreate();
        form->resize(739, 527);
    }
    // The window is destroyed here, while the scratch folder and the recorded services it was
    // built on are all still alive.
    void TearDown() override { form.reset(); }
    // The stream is a temporary that is closed at the end of the statement, so the whole file is
    // on disk before the next line loads it.
    void writeFile(const std::string& name, const std::string& text) { std::ofstream(folder / name) << text; }
    // findChild searches the whole child tree by object name and gives null when no widget has
    // that name.
    QWidget* widget(const char* name) const { return form->findChild<QWidget*>(name); }
    // The colour drawn at the middle of a control's bottom edge.
    QColor bottomColour(const char* name) const {
        QWidget* w = widget(name);
        if (!w)
            return {};
        // grab paints the widget off screen, so the picture is available even when the window has
        // not been shown.
        const QImage image = w->grab().toImage();
        // The pixel is taken two rows above the bottom edge, at half the width. On the 19-pixel
        // status line that is row 17, where the gradient is close to its end colour.
        return image.pixelColor(image.width() / 2, image.height() - 2);
    }
    // The five controls are always read in this fixed order, so a list taken before a change and
    // one taken after compare index by index.
    std::vector<QString> styleSheets() const {
        std::vector<QString> sheets;
        for (const char* name : {"RbPanel3", "TipPanel", "PageControl3", "RbSplitter2", "Browse_mp_ClickButton"})
            sheets.push_back(widget(name)->styleSheet());
        return sheets;
    }
};

} // namespace

TEST_F(PanelsFixture, AGoodSkinRestylesPanelsButtonsSplittersAndTheToolStrip) {
    const std::vector<QString> before = styleSheets();
    for (const QString& sheet : before)
        EXPECT_FALSE(sheet.isEmpty()) << "the built-in style is applied at start-up";
    // The skin is looked for in the program folder, so the menu entry finds it only after this
    // copy.
    fs::copy_file(fs::path(WENDELMOOR_SKIN_DIR) / "orange.rbs", folder / "orange.rbs");
    form->actionAt("View/Skins/Orange")->trigger();

    // No recorded message means the skin loaded without any dialog.
    EXPECT_TRUE(dialogs.messages.empty());
    const std::vector<QString> after = styleSheets();
    // Each of the five style sheets must differ from its start-up text. The index is printed so a
    // failure names the control.
    for (std::size_t i = 0; i < after.size(); ++i)
        EXPECT_NE(after[i], before[i]) << i;
    TRbStyleManager* styles = form->RbStyleManager1();
    ASSERT_NE(styles, nullptr);
    // The skin's DefaultTo colour is the gradient's end. It is compared with near() because the
    // sampled row sits a little before the very end.
    const QColor gradientEnd = TRbStyleManager::color(styles->style().Colors.DefaultTo);
    EXPECT_TRUE(near(bottomColour("RbPanel3"), gradientEnd)) << "the status line ends in the skin's colour";
    EXPECT_TRUE(near(bottomColour("OpenedFilePanel"), gradientEnd));
}

TEST_F(PanelsFixture, AMissingSkinChangesNothingAndSaysNothing) {
    const std::vector<QString> before = styleSheets();
    // None of these skin files exists in the fresh folder, so every one of the eight entries finds
    // nothing.
    for (const char* skin : {"Orange", "Chrome_White", "VitaminC", "White_Pink", "Pastel_Blue", "XP_Colors",
                             "Pastel_Green", "Default_blue"})
        form->actionAt(std::string("View/Skins/") + skin)->trigger();
    EXPECT_EQ(styleSheets(), before);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(PanelsFixture, ASkinWithoutKeysShowsTheErrorAndKeepsTheLook) {
    // The file has its section header and only a comment line, so it holds no keys at all.
    writeFile("XP_Colors.rbs", "[RbControls]\n; nothing here\n");
    const std::vector<QString> before = styleSheets();
    form->XPColors1Click();
    // The recorder prefixes an error dialog with "error: ". Exactly one such message is expected.
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{std::string("error: ") + kSkinFileInvalid});
    EXPECT_EQ(styleSheets(), before);
}

TEST_F(PanelsFixture, TheSkinsFontHeightIsInPixelsWrittenNegativeOrPositive) {
    // Both signs are tried in turn. -13 and 15 must give pixel sizes of 13 and 15, so the sign
    // written in the file does not matter.
    for (int height : {-13, 15}) {
        writeFile("orange.rbs", "[RbControls]\nTFontNHeight=" + std::to_string(height) + "\n");
        // The same file is rewritten on each pass and read again by the Orange handler.
        form->Orange1Click();
        EXPECT_EQ(widget("RbPanel3")->font().pixelSize(), std::abs(height));
    }
}

// The menu command and the timer advance one shared tip counter. The steps go 1, 2, 3, then 4 and
// 5 by the timer, and the sixth step shows tip 1, so the sequence wraps after the fifth tip.
TEST_F(PanelsFixture, ManualAndAutoplayedTipsShareOnePositionAndWrap) {
    EXPECT_TRUE(form->actionFor("AutoplayTips1Click")->isChecked());
    form->actionFor("ShowNextTip1Click")->trigger(); // tip 1
    form->Timer1Timer();                             // tip 2, autoplayed
    form->actionFor("ShowNextTip1Click")->trigger(); // tip 3
    // The text is "Tip #n: " followed by kTips[n-1], since the array is zero-based.
    EXPECT_EQ(form->TipPanel2()->text().toStdString(), std::string("Tip #3: ") + kTips[2]);
    form->Timer1Timer();
    form->Timer1Timer();
    form->Timer1Timer(); // the sixth shows tip 1 again
    EXPECT_EQ(form->TipPanel2()->text().toStdString(), std::string("Tip #1: ") + kTips[0]);

    // Triggering the checked entry unchecks it. After that, a tick leaves the shown tip as it was.
    form->actionFor("AutoplayTips1Click")->trigger(); // unchecked: the timer shows no tip
    form->Timer1Timer();
    EXPECT_EQ(form->TipPanel2()->text().toStdString(), std::string("Tip #1: ") + kTips[0]);
}

TEST_F(PanelsFixture, TheTimerRemindsAndLaunchesThroughTheWindowsServices) {
    // The timer ticks every 2000 ms and is already running once FormCreate has returned.
    EXPECT_EQ(form->Timer1()->interval(), 2000);
    EXPECT_TRUE(form->Timer1()->isActive());
    Outline& tree = form->LinksTree();
    Node* group = addNamed(tree, nullptr, "Work");
    Node* due = addNamed(tree, group, "Daily report");
    due->data.ItemType = 1;
    due->data.URL = "https://example.org/report";
    due->data.Time = "09:30";
    // Remind and Execute are both switched on by the text "+".
    due->data.Remind = "+";
    due->data.Execute = "+";
    // The group is collapsed, so the due item is still found by the timer even though it has no
    // visible row.
    tree.setExpanded(group, false);
    // 09:30:04 falls within the item's minute, 09:30. The second tick inside that minute must
    // neither remind nor launch again.
    clock.time = "09:30:04";
    form->Timer1Timer();
    form->Timer1Timer();
    EXPECT_EQ(tray.calls, std::vector<std::string>{"balloon Notification:|Daily report is about to be opened|10"});
    const ShellRequest browser{"open", "IEXPLORE.EXE", " -new https://example.org/report", ""};
    EXPECT_EQ(shell.requests, std::vector<ShellRequest>{browser});
    // After firing, Fired holds 255. This is what keeps the second tick from repeating the
    // reminder and the launch.
    EXPECT_EQ(due->data.Fired, 255);
}

// A desktop with neither a notification area nor a notification service: the reminders go to a
// window of the program's own, which does not take the keyboard, newest first.
TEST_F(PanelsFixture, RemindersTheDesktopCannotShowGoToAWindowOfTheProgramsOwn) {
    // With notifications off, the tray cannot show a balloon. Reminders must then go to the
    // program's own window.
    tray.notifications = false;
    Outline& tree = form->LinksTree();
    for (const char* name : {"Call the garage", "Water the plants"}) {
        Node* due = addNamed(tree, nullptr, name);
        // The name starting with 'C' is due at 09:30 and the other at 09:32, so each tick below
        // fires exactly one of them.
        due->data.Time = name[0] == 'C' ? "09:30" : "09:32";
        due->data.Remind = "+";
    }
    // No reminder window exists until the first reminder needs one.
    EXPECT_EQ(form->reminderWindow(), nullptr);
    clock.time = "09:30:04";
    form->Timer1Timer();
    clock.time = "09:32:00";
    form->Timer1Timer();
    ReminderWindow* reminders = form->reminderWindow();
    ASSERT_NE(reminders, nullptr);
    EXPECT_TRUE(reminders->isVisible());
    // This attribute lets the window show without taking activation from the window the user is
    // in.
    EXPECT_TRUE(reminders->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_EQ(reminders->reminders(), QStringList({"Reminder: Water the plants", "Reminder: Call the garage"}));
    reminders->close();
    // Closing the window empties its list, so the next reminder starts a fresh one.
    EXPECT_TRUE(reminders->reminders().isEmpty());
}

TEST_F(PanelsFixture, LayoutsShowAndHideTheSplitterAndTheOutline) {
    // The window is shown because isVisible stays false for every widget of a window that was
    // never shown.
    form->show();
    QSplitter* splitter = form->findChild<QSplitter*>("RbSplitter2");
    OutlineView* outline = form->linksTreeView();
    struct Row {
        const char* handler;
        bool splitter, centre, outline;
    };
    for (const Row& row : {Row{"NoteEdit1Click", false, true, false}, Row{"Outliner1Click", false, true, true},
                           Row{"Normal1Click", true, true, true}}) {
        (form.get()->*TForm1::handlerNamed(row.handler))();
        // Handle 0 of a QSplitter is never shown, so handle 1, between the first two panes, tells
        // whether the splitter is in use.
        EXPECT_EQ(splitter->handle(1)->isVisible(), row.splitter) << row.handler;
        EXPECT_EQ(widget("Panel1")->isVisible(), row.centre) << row.handler;
        EXPECT_EQ(outline->isVisible(), row.outline) << row.handler;
        EXPECT_TRUE(widget("PageControl1")->isVisible()) << "no layout touches the side panel";
    }
}

TEST_F(PanelsFixture, HelpAndWelcomePagesOpenFromTheProgramFolder) {
    // The trailing slash lets the expected paths below be made by plain concatenation.
    const std::string base = folder.string() + "/";
    form->TarvelinHelp1Click();
    form->WelcomeUser_mClick();       // browser choice 0: a new browser window
    // Choice 1 makes no shell request. Four calls therefore give only the three requests expected
    // below.
    form->state().browser.choice = 1; // the embedded view: nothing
    form->WelcomeUser_mClick();
    form->state().browser.choice = 2; // the desktop's default handler
    form->WelcomeUser_mClick();
    // The help page opens with the argument "/n". The welcome page opens once through a browser
    // program's new-window argument and once as a bare file path.
    const std::vector<ShellRequest> expected = {
        {"open", base + "index.html", "/n", ""},
        {"open", "IEXPLORE.EXE", " -new " + base + "Help/welcome.html", ""},
        {"open", base + "Help/welcome.html", "", ""},
    };
    EXPECT_EQ(shell.requests, expected);
}

TEST_F(PanelsFixture, TheAboutBoxShowsTheVersionAndClosesWithOk) {
    // The about box is given the form's style manager, and setAboutForm makes About1Click show
    // this instance.
    TAboutForm about("4.5.6", form->RbStyleManager1(), form.get());
    form->setAboutForm(&about);
    EXPECT_EQ(about.windowTitle(), "About");
    EXPECT_EQ(about.size(), QSize(355, 307));
    EXPECT_TRUE(about.versionPanel()->text().contains("4.5.6"));
    // The zero-delay shot runs only once About1Click's dialog loop is going. It clicks Ok; without
    // it the call below would not return.
    QTimer::singleShot(0, &about, [&about] { about.findChild<QPushButton*>("RbButton1")->click(); });
    form->About1Click();
    EXPECT_FALSE(about.isVisible());
    EXPECT_EQ(about.result(), QDialog::Accepted);
}

// The splash picture holds the whole name in the font the desktop gives, with room to its right.
TEST(SplashWindowPicture, HoldsTheWholeNameOfTheProgram) {
    // The name is drawn starting near x = 140, so the picture must be at least that wide plus the
    // name's advance in the desktop's title font.
    const QImage picture = SplashWindow::picture().toImage();
    const int nameWidth = QFontMetrics(SplashWindow::titleFont()).horizontalAdvance(QStringLiteral("Wendelmoor"));
    EXPECT_GE(picture.width(), 140 + nameWidth);
    // Rows 60 to 99 are scanned from x = 135 for pixels darker than lightness 160. For a name 200
    // pixels wide, the rightmost dark pixel must be past x = 240 and at least 10 pixels before the
    // right edge.
    int rightmostInk = 0;
    for (int y = 60; y < 100; ++y)
        for (int x = 135; x < picture.width(); ++x)
            if (picture.pixelColor(x, y).lightness() < 160)
                rightmostInk = std::max(rightmostInk, x);
    EXPECT_GT(rightmostInk, 140 + nameWidth / 2);
    EXPECT_LT(rightmostInk, picture.width() - 10);
}

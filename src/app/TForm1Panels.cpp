// The main window's handlers for layouts, skins, tips, the timer and help.
#include "app/TForm1.h"

#include "panels/HelpPages.h"
#include "panels/Layouts.h"
#include "panels/SkinFile.h"
#include "platform/TrayIcon.h"
#include "platform/qt/QtText.h"
#include "ui/OutlineView.h"
#include "ui/ReminderWindow.h"
#include "ui/TAboutForm.h"
#include "ui/TLinkPropForm.h"
#include "ui/TRbStyleManager.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>

#include <filesystem>

void TForm1::setUpLook() {
    rbStyleManager1_ = new TRbStyleManager(this);
    using Kind = TRbStyleManager::Kind;
    rbStyleManager1_->registerControl(parts_.toolStrip, Kind::ToolStrip);
    // The gradient panels' end colour follows a loaded skin (the properties dialog's panel is added
    // when the dialog is given).
    for (QWidget* panel : parts_.skinGradientPanels())
        rbStyleManager1_->registerControl(panel, Kind::Panel);
    for (QWidget* panel : parts_.plainPanels())
        rbStyleManager1_->registerControl(panel, Kind::Panel);
    rbStyleManager1_->registerControl(parts_.insertStrip, Kind::Panel);
    // Every push and tool button of the window takes the skin's button look, the find bar's and the
    // tab bars' too; the two flat picture buttons keep theirs.
    for (auto* b : findChildren<QAbstractButton*>())
        if (b != parts_.addressLabel && b != parts_.helpButton)
            rbStyleManager1_->registerControl(b, Kind::Button);
    rbStyleManager1_->registerControl(parts_.workSplitter, Kind::Splitter);
    rbStyleManager1_->registerControl(parts_.rightSplitter, Kind::Splitter);
    rbStyleManager1_->apply(); // the built-in style is the start-up look

    // A reminder the desktop cannot show goes to a window of the program's own.
    timedActions_ = {[this](const std::string& title, const std::string& text, int seconds) {
                         if (services_.tray.showBalloon(title, text, seconds))
                             return;
                         if (!reminderWindow_)
                             reminderWindow_ = std::make_unique<ReminderWindow>();
                         reminderWindow_->remind(displayString(text));
                     },
                     [this](Node* item) { launcher_.BrowseNodeURL(linksTree_, item, LaunchMode::NewBrowserWindow); }};
    timer1_ = new QTimer(this);
    timer1_->setObjectName("Timer1");
    timer1_->setInterval(kTimerIntervalMs);
    connect(timer1_, &QTimer::timeout, this, &TForm1::Timer1Timer);
    autoSaveTimer_ = new QTimer(this);
    autoSaveTimer_->setObjectName("AutoSaveTimer");
    autoSaveTimer_->setInterval(250);
    connect(autoSaveTimer_, &QTimer::timeout, this, &TForm1::AutoSaveTimer);
}

void TForm1::applyLayout(Layout layout) {
    const LayoutRegions r = regionsFor(layout);
    parts_.workSplitter->handle(1)->setVisible(r.splitterShown);
    parts_.centre->setVisible(r.centreShown);
    parts_.linksTree->setVisible(r.outlineShown);
    if (r.outlineFillsCentre)
        parts_.linksTree->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    layout_ = layout;
    showNotePane(notesShown_);
}

void TForm1::LoadSkin(int index) {
    const std::string path = folders_.resources + kSkins[index].file;
    if (!std::filesystem::exists(path))
        return; // a skin that is not installed changes nothing and says nothing
    try {
        rbStyleManager1_->LoadFromFile(path);
    } catch (const SkinFileError& e) {
        services_.dialogs.showError(e.what());
        return;
    }
    std::vector<QWidget*> panels = parts_.skinGradientPanels();
    if (linkPropForm_)
        panels.push_back(linkPropForm_);
    for (QWidget* panel : panels)
        rbStyleManager1_->setGradientTo(panel, rbStyleManager1_->style().Colors.DefaultTo);
    rbStyleManager1_->apply();
}

void TForm1::Timer1Timer() {
    timedItems_.fire(services_.clock, timedActions_);
    if (QAction* autoplay = actionFor("AutoplayTips1Click"); autoplay && autoplay->isChecked())
        ShowNextTip1Click();
}

void TForm1::AutoSaveTimer() {
    autoSave_.tick();
    parts_.saveStatePanel->setText(displayString(autoSave_.statusText()));
}

void TForm1::Normal1Click() { applyLayout(Layout::Normal); }
void TForm1::NoteEdit1Click() { applyLayout(Layout::NoteEdit); }
void TForm1::Outliner1Click() { applyLayout(Layout::Outliner); }

void TForm1::Orange1Click() { LoadSkin(0); }
void TForm1::ChromeWhite1Click() { LoadSkin(1); }
void TForm1::VitaminC1Click() { LoadSkin(2); }
void TForm1::WhitePink1Click() { LoadSkin(3); }
void TForm1::PastelBlue1Click() { LoadSkin(4); }
void TForm1::XPColors1Click() { LoadSkin(5); }
void TForm1::PastelGreen1Click() { LoadSkin(6); }
void TForm1::Defaultblue1Click() { LoadSkin(7); }

void TForm1::ShowNextTip1Click() {
    parts_.tipPanel->setVisible(true);
    parts_.tipLabel->setText(displayString(tips_.ShowNextTip()));
}

// "Autoplay Tips" is a checkable entry: choosing it toggles its check mark, which the timer reads.
void TForm1::AutoplayTips1Click() {}

// No separate tips window is made: "Show Tips" shows the next tip on the tip line.
void TForm1::ShowTips1Click() { ShowNextTip1Click(); }

void TForm1::TarvelinHelp1Click() { TarvelinHelp(services_.shell, folders_.resources); }

void TForm1::WelcomeUser_mClick() { WelcomeUser(services_.shell, folders_.resources, state_.browser.choice); }

void TForm1::About1Click() {
    if (aboutForm_)
        aboutForm_->exec();
}

// The main window's global hot keys and notification-area icon, over recording services.
#include "app/TForm1.h"

#include "collection/FileIO.h"
#include "collection/ItemType.h"
#include "collection/NodeStream.h"
#include "fakes/RecordedWindowServices.h"
#include "support/ScratchProgramFolder.h"
#include "support/TestOutlines.h"
#include "ui/OutlineModel.h"
#include "ui/OutlineView.h"
#include "ui/TLinkPropForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <QTest>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

ShellRequest newWindow(const std::string& url) { return {"open", "IEXPLORE.EXE", " -new " + url, {}}; }

// A main window started over a collection whose items carry hot keys: "first" (inside a group) and
// "second" share Ctrl+Alt+F5, another program holds "taken"'s Ctrl+Shift+F5, "bad" does not parse.
struct HotKeyWindow : ::testing::Test, RecordedWindowServices {
    ScratchProgramFolder scratch{"hotkeys"};
    const fs::path& folder = scratch.path();
    std::unique_ptr<TForm1> form;

    void SetUp() override {
        Outline collection;
        Node* group = addNamed(collection, nullptr, "group");
        item(collection, group, "first", "Ctrl+Alt+F5");
        item(collection, nullptr, "taken", "Ctrl+Shift+F5");
        item(collection, nullptr, "second", "Ctrl+Alt+F5");
        item(collection, nullptr, "bad", "Ctrl+Foo");
        item(collection, nullptr, "plain", "");
        writeFileSafely((folder / "links.goto").string(), writeOutline(collection));
        hotKeys.heldElsewhere.insert(0x6074);
        form = std::make_unique<TForm1>(scratch.programFolder(), services());
        form->FormCreate();
        propForm = std::make_unique<TLinkPropForm>(form->LinksTree(), dialogs, hotKeys);
        form->setLinkPropForm(propForm.get());
    }
    void TearDown() override {
        propForm.reset();
        form.reset();
    }
    Node* named(const std::string& name) {
        for (Node* n = form->LinksTree().first(); n; n = form->LinksTree().next(n))
            if (n->data.Name == name)
                return n;
        return nullptr;
    }
    // Answers the properties dialog that `open` opens: assigns Ctrl+Alt and the key named `key` with
    // "Assign", notes what the dialog says beside the key (and the name of the item it shows), and
    // closes it with "Ok".
    std::string assignThroughTheDialog(const std::function<void()>& open, const char* key,
                                       std::string* edited = nullptr) {
        std::string said;
        QTimer::singleShot(0, propForm.get(), [&] {
            if (edited)
                *edited = propForm->findChild<QPlainTextEdit*>("NameEdit")->toPlainText().toStdString();
            propForm->findChild<QCheckBox*>("AltCheckBox")->setChecked(true);
            auto* keys = propForm->findChild<QComboBox*>("HotComboBox");
            keys->setCurrentIndex(keys->findText(key));
            propForm->findChild<QPushButton*>("BtnGetHotKey")->click();
            said = propForm->findChild<QLabel*>("HotKeySharedLabel")->text().toStdString();
            propForm->OkLinkPropBtnClick();
        });
        open();
        return said;
    }
    std::unique_ptr<TLinkPropForm> propForm;
    static void item(Outline& outline, Node* parent, const std::string& name, const std::string& hotKey) {
        Node* n = addNamed(outline, parent, name);
        n->data.ItemType = ItemType::Url;
        n->data.URL = "https://example.org/" + name;
        n->data.HotKey = hotKey;
    }
};

TEST_F(HotKeyWindow, StartUpRegistersTheCollectionsKeysSilentlyAndAPressLaunchesItsItems) {
    // The items' keys, each once however many items carry it, then the quick launcher's (Ctrl+Alt+Space).
    EXPECT_THAT(hotKeys.calls, ElementsAre("register 0xC074", "register 0x6074", "register 0xC020"));
    EXPECT_THAT(dialogs.messages, IsEmpty());

    hotKeys.press(0xC074);
    hotKeys.press(0x6074); // refused at start-up: never pressed
    EXPECT_THAT(shell.requests,
                ElementsAre(newWindow("https://example.org/first"), newWindow("https://example.org/second")));

    form.reset();
    EXPECT_FALSE(hotKeys.hasPressHandler());
    EXPECT_FALSE(tray.hasHandlers());
}

// A key given through the dialog to an item while other items have it already ("Show Item Info" on
// the selected item): the dialog names them without refusing the key, and a press launches every item
// with it in document order.
TEST_F(HotKeyWindow, AKeyAssignedInTheDialogThatOtherItemsHaveLaunchesThemAll) {
    form->LinksTree().setSelected(named("plain"), true);
    EXPECT_EQ(assignThroughTheDialog([this] { form->actionFor("Props_mpClick")->trigger(); }, "F5"),
              "Also the hot key of first, second");
    EXPECT_EQ(named("plain")->data.HotKey, "Ctrl+Alt+F5");
    EXPECT_THAT(dialogs.messages, IsEmpty());
    hotKeys.press(0xC074);
    EXPECT_THAT(shell.requests,
                ElementsAre(newWindow("https://example.org/first"), newWindow("https://example.org/second"),
                            newWindow("https://example.org/plain")));
    // A key no other item has: nothing is said.
    EXPECT_EQ(assignThroughTheDialog([this] { form->LinkProps(named("bad")); }, "M"), "");
}

// Why a press once launched only the first item: a right-click on a row opens the properties of the
// item selected before the click, not of the row clicked, and the key went to that item, which had it
// already. The row clicked never got the key.
TEST_F(HotKeyWindow, ARightClickGivesTheKeyToTheSelectedItemNotToTheRowClicked) {
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->LinksTree().setSelected(named("second"), true);
    OutlineView* view = form->linksTreeView();
    const QPoint plainRow = view->visualRect(view->outlineModel().indexOf(named("plain"))).center();
    std::string edited;
    EXPECT_EQ(
        assignThroughTheDialog([&] { QTest::mouseClick(view->viewport(), Qt::RightButton, Qt::NoModifier, plainRow); },
                               "F5", &edited),
        "Also the hot key of first");
    EXPECT_EQ(edited, "second");
    EXPECT_EQ(named("plain")->data.HotKey, "");
    hotKeys.press(0xC074);
    EXPECT_THAT(shell.requests,
                ElementsAre(newWindow("https://example.org/first"), newWindow("https://example.org/second")));
}

TEST_F(HotKeyWindow, EscThenClickBringsTheWindowBackAndTheNextClickHidesItAgain) {
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTest::keyClick(form.get(), Qt::Key_Escape);
    EXPECT_TRUE(form->trayFlag());
    tray.click();
    EXPECT_FALSE(form->trayFlag());
    tray.click();
    EXPECT_TRUE(form->trayFlag());
    tray.click();
    tray.minimize();
    EXPECT_TRUE(form->trayFlag());
    tray.click();
    EXPECT_THAT(tray.calls, ElementsAre("hide", "show", "hide", "show", "show"));
    EXPECT_EQ(tray.window, RecordingTrayIcon::Window::Normal);
}

} // namespace

// The menus from the keyboard: F10 and Alt with a letter open them, and every shown entry has a
// letter of its own within its menu, so that an entry added to a menu without a free letter fails here.
#include "app/TForm1.h"
#include "keys/MenuMnemonics.h"
#include "platform/qt/QtText.h"
#include "support/WindowUnderTest.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

struct MenusFixture : ::testing::Test, WindowUnderTest {
    MenusFixture() : WindowUnderTest("menus") {}

    // The shown entries of one menu (or of the menu bar) and those of their submenus, each checked
    // for a letter that no other shown entry of the same menu has.
    void expectLetters(const QList<QAction*>& actions, const std::string& where) {
        std::map<char, std::string> taken;
        for (QAction* a : actions) {
            if (a->isSeparator() || !a->isVisible())
                continue;
            const std::string text = storedBytes(a->text().split('\t').front());
            const std::string caption = where + "/" + withoutMnemonic(text);
            const char letter = mnemonicOf(text);
            EXPECT_NE(letter, 0) << caption << " has no access letter";
            if (letter != 0) {
                const auto [clash, added] = taken.emplace(letter, caption);
                EXPECT_TRUE(added) << caption << " and " << clash->second << " share " << letter;
            }
            // The drive menu's entries are names read from the disk: letters run out there.
            if (a->menu() && a != form->actionAt("Item/Import Items/Get Local File Link"))
                expectLetters(a->menu()->actions(), caption);
        }
    }
    QMenu* menu(const char* path) { return form->actionAt(path)->menu(); }
    Qt::Key letterOf(const char* path) { return Qt::Key(mnemonicOf(storedBytes(form->actionAt(path)->text()))); }
};

TEST_F(MenusFixture, EveryShownMenuAndEntryHasALetterOfItsOwnWithinItsMenu) {
    start();
    expectLetters(form->menuBar()->actions(), "");
    // The common letters, and the keys the outline handles shown beside their entries.
    const std::map<std::string, std::string> common = {
        {"File", "&File"},
        {"Edit", "&Edit"},
        {"Help", "&Help"},
        {"File/Quit", "&Quit"},
        {"Edit/Undo", "&Undo"},
        {"Edit/Cut", "Cu&t\tCtrl+X"},
        {"Edit/Copy", "&Copy\tCtrl+C"},
        {"Edit/Paste", "&Paste\tCtrl+V"},
    };
    for (const auto& [path, shown] : common)
        EXPECT_EQ(storedBytes(form->actionAt(path)->text()), shown) << path;
}

// F10 opens the first menu; Alt+H the "Help" menu, whose letters open the help pages.
TEST_F(MenusFixture, F10AndAltWithALetterOpenTheMenusAndALetterChoosesAnEntry) {
    start();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTest::keyClick(form.get(), Qt::Key_F10);
    EXPECT_EQ(form->menuBar()->activeAction(), form->actionAt("File"));
    EXPECT_TRUE(menu("File")->isVisible());
    QTest::keyClick(menu("File"), Qt::Key_Escape);
    QTest::keyClick(menu("File"), Qt::Key_Escape);

    const std::string base = scratch.path().string() + "/";
    const std::vector<ShellRequest> expected = {
        {"open", base + "index.html", "/n", ""},
        {"open", "IEXPLORE.EXE", " -new " + base + "Help/welcome.html", ""},
    };
    for (const char* entry : {"Help/Wendelmoor Help", "Help/Welcome, user!"}) {
        QTest::keyClick(form.get(), letterOf("Help"), Qt::AltModifier);
        ASSERT_TRUE(menu("Help")->isVisible()) << entry;
        QTest::keyClick(menu("Help"), letterOf(entry));
        EXPECT_FALSE(menu("Help")->isVisible()) << entry;
    }
    EXPECT_EQ(shell.requests, expected);
    // The hidden "Format" menu has no letter that would wake the menu bar.
    EXPECT_EQ(letterOf("Format"), Qt::Key(0));
}

} // namespace

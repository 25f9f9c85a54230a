// "File" > "Import Bookmarks…" and "Export Bookmarks…" in the assembled window, their dialogs
// answered as a user would.
#include "exchange/BookmarkImport.h"
#include "fakes/RecordingBrowserWindows.h"
#include "support/WindowUnderTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <fstream>

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// A Chromium-style bookmarks file with one folder holding two links. "Known" matches the item
// SetUp puts in the tree, even though the tree's address has no trailing slash. The first import
// test counts it as "already in the collection", so the import treats the two addresses as the
// same bookmark.
constexpr const char* kChromiumBookmarks = R"json({"roots": {"bookmark_bar": {"children": [
    {"name": "News", "type": "url", "url": "https://news.example/"},
    {"name": "Known", "type": "url", "url": "https://known.example/"}],
    "name": "Bookmarks bar", "type": "folder"}}, "version": 1})json";

// Builds the assembled window with a recording browser fake that reports exactly one bookmark
// profile, written from kChromiumBookmarks.
struct BookmarkMenus : ::testing::Test {
    WindowUnderTest window{"bookmark-menus"};
    RecordingBrowserWindows browsers;
    std::unique_ptr<TForm1> form;

    void SetUp() override {
        // The profile file sits in the program folder. Registering it under "Chromium (Default)"
        // makes it the first row of the import dialog's source list.
        const std::string profile = window.scratch.programFolder() + "Bookmarks";
        std::ofstream(profile) << kChromiumBookmarks;
        browsers.bookmarks = {{"Chromium (Default)", profile}};
        WindowUnderTest& w = window;
        form = std::make_unique<TForm1>(
            window.scratch.programFolder(),
            TForm1Services{w.dialogs, w.hotKeys, w.clipboard, w.shell, w.clock, w.tray, browsers});
        // FormCreate must run before the tree is touched. The next line relies on it leaving at
        // least one node, which is turned into the "Known" link.
        form->FormCreate();
        Node* known = form->LinksTree().first();
        known->data.ItemType = 1;
        known->data.Name = "Known";
        known->data.URL = "https://known.example";
    }
    void TearDown() override { form.reset(); }

    // Answers the next modal dialog with `answer` once it is shown.
    template <class Answer> void whenShown(Answer answer) {
        // A zero-delay timer only runs once the event loop turns, and here that is the loop spun
        // by the modal dialog. So the answer runs while the dialog is open, and trigger() returns
        // only after it. A failed ASSERT_NE leaves just this lambda, not the test.
        QTimer::singleShot(0, [answer] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            answer(*dialog);
        });
    }
    // The names of the root's direct children, in tree order.
    std::vector<std::string> topNames() const {
        std::vector<std::string> names;
        for (const Node* n : form->LinksTree().root()->children())
            names.emplace_back(std::string_view(n->data.Name));
        return names;
    }
};

} // namespace

TEST_F(BookmarkMenus, ImportOffersTheProfilesAndAFileAndAddsTheChosenOne) {
    std::vector<std::string> rows;
    // Capturing rows by reference is fine because trigger() blocks until the dialog has been
    // answered.
    whenShown([&rows](QDialog& dialog) {
        auto* sources = dialog.findChild<QListWidget*>("sources");
        for (int i = 0; i < sources->count(); ++i)
            rows.push_back(sources->item(i)->text().toStdString());
        sources->setCurrentRow(0);
        dialog.accept();
    });
    form->actionAt("File/Import Bookmarks…")->trigger();
    EXPECT_THAT(rows, ElementsAre("Chromium (Default)", "Bookmarks file…"));
    // Only "News" is new. With the dialog's "leave out known" box at its default, "Known" is
    // skipped, and the new group is named after the source plus today's date.
    EXPECT_THAT(topNames(), ElementsAre("Known", "Chromium (Default) " + todayText()));
    EXPECT_THAT(window.dialogs.messages,
                ElementsAre("message: Imported 1 bookmark in 1 folder; 1 already in the collection."));
    // The tag list's group view lists the new group.
    EXPECT_EQ(form->MarksTree().rootCount(), 2);
}

TEST_F(BookmarkMenus, ImportFromAChosenFileKeepsDuplicatesWhenAskedTo) {
    const std::string file = window.scratch.programFolder() + "Info/export.json";
    std::ofstream(file) << kChromiumBookmarks;
    // The answer is queued before the trigger because the file chooser is only asked for after the
    // source dialog is accepted.
    window.dialogs.fileAnswers.push_back(file);
    whenShown([](QDialog& dialog) {
        auto* sources = dialog.findChild<QListWidget*>("sources");
        // The last row is the "Bookmarks file…" entry. Unticking "leaveOutKnown" makes both links
        // count, hence "2 bookmarks".
        sources->setCurrentRow(sources->count() - 1);
        dialog.findChild<QCheckBox*>("leaveOutKnown")->setChecked(false);
        dialog.accept();
    });
    form->actionAt("File/Import Bookmarks…")->trigger();
    EXPECT_THAT(topNames(), ElementsAre("Known", "Chromium bookmarks export.json " + todayText()));
    EXPECT_THAT(window.dialogs.messages, ElementsAre("message: Imported 2 bookmarks in 1 folder."));
}

// "Selected items only" is ticked only when several items are selected: one selected item is most
// often just the focused one, and then the whole collection goes out.
TEST_F(BookmarkMenus, ExportWritesTheSelectedItemsOnlyWhenSeveralAreSelected) {
    // Two more top-level links are added, so the tree reads Known, Other, Third.
    Outline& tree = form->LinksTree();
    for (const char* name : {"Other", "Third"}) {
        Node* n = tree.addChild(nullptr);
        n->data.ItemType = 1;
        n->data.Name = name;
        n->data.URL = std::string("https://") + name + ".example/";
    }
    struct Case {
        std::vector<std::string> selected;
        bool ticked;
        std::vector<std::string> written;
    } cases[] = {
        {{"Other"}, false, {"Known", "Other", "Third"}},
        {{"Other", "Third"}, true, {"Other", "Third"}},
    };
    // Each case gets its own output file, so the second case never reads what the first one wrote.
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected.size());
        form->LinksTree().clearSelection();
        for (Node* n = tree.first(); n; n = tree.next(n))
            tree.setSelected(n,
                             std::find(c.selected.begin(), c.selected.end(), n->data.Name.str()) != c.selected.end());
        // Guards the case itself: the selection must hold exactly the listed names before the
        // export runs.
        ASSERT_EQ(tree.selectedCount(), static_cast<int>(c.selected.size()));
        const std::string path = window.scratch.programFolder() + "Info/out" + std::to_string(++run) + ".html";
        // Starts as the opposite of the expected value, so the check below fails if the dialog
        // never ran.
        bool ticked = !c.ticked;
        whenShown([&](QDialog& dialog) {
            ticked = dialog.findChild<QCheckBox*>("selectedOnly")->isChecked();
            dialog.findChild<QLineEdit*>("path")->setText(QString::fromStdString(path));
            dialog.accept();
        });
        form->actionAt("File/Export Bookmarks…")->trigger();
        EXPECT_EQ(ticked, c.ticked);
        std::ifstream in(path);
        const std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (const char* name : {"Known", "Other", "Third"}) {
            const bool wanted = std::find(c.written.begin(), c.written.end(), name) != c.written.end();
            EXPECT_EQ(html.find(std::string(">") + name + "</A>") != std::string::npos, wanted) << name;
        }
    }
}

// "Bookmarks file…" starts in the user's download folder, or in the home folder where there is none.
TEST_F(BookmarkMenus, TheBookmarkFileIsLookedForInTheDownloadFolder) {
    const std::string home = window.scratch.programFolder() + "home";
    const std::string config = window.scratch.programFolder() + "config";
    std::filesystem::create_directories(home + "/Fetched");
    std::filesystem::create_directories(config);
    // Both variables are saved so the cases can point the program at a scratch home and config
    // folder. XDG_CONFIG_HOME is unset again afterwards if it was unset before.
    const QByteArray oldHome = qgetenv("HOME"), oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QByteArray::fromStdString(home));
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(config));
    struct Case {
        const char* userDirs;
        std::string startFolder;
    } cases[] = {
        {"XDG_DOWNLOAD_DIR=\"$HOME/Fetched\"\n", home + "/Fetched/"},
        {"XDG_DOWNLOAD_DIR=\"$HOME/Gone\"\n", home + "/"},
    };
    for (const Case& c : cases) {
        // The user-dirs file is rewritten per case, and each import reads it again, so the cases
        // do not leak into each other.
        std::ofstream(config + "/user-dirs.dirs") << c.userDirs;
        whenShown([](QDialog& dialog) {
            auto* sources = dialog.findChild<QListWidget*>("sources");
            sources->setCurrentRow(sources->count() - 1);
            dialog.accept();
        });
        form->actionAt("File/Import Bookmarks…")->trigger();
        // Each file chooser request records its start folder. The last one belongs to this case's
        // trigger.
        ASSERT_FALSE(window.dialogs.fileRequests.empty());
        EXPECT_EQ(window.dialogs.fileRequests.back().startFolder, c.startFolder) << c.userDirs;
    }
    qputenv("HOME", oldHome);
    oldConfig.isNull() ? qunsetenv("XDG_CONFIG_HOME") : qputenv("XDG_CONFIG_HOME", oldConfig);
}

// The window's document roads: a name typed into the title box reaches the file on every road that
// saves or leaves the collection, and every road that brings a collection in walks through the same
// rules (here the collection list, which the end-to-end tables cannot reach: its tab is hidden).
#include "app/TForm1.h"
#include "collection/NodeStream.h"
#include "support/TestOutlines.h"
#include "support/WindowUnderTest.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

// The file on disk is read back, so a road passes only when the typed name was actually written
// there, not merely shown in the window.
std::vector<std::string> namesIn(const std::string& path) {
    Outline outline;
    readOutline(outline, readWholeFile(path));
    return shape(outline);
}

// Top-level items are written in the order given.
void collection(const std::string& path, const std::vector<std::string>& names) {
    Outline outline;
    for (const std::string& name : names)
        addNamed(outline, nullptr, name);
    writeFileSafely(path, writeOutline(outline));
}

TEST(TForm1Documents, ANameTypedIntoTheTitleBoxIsStoredOnEveryRoadThatSavesOrLeaves) {
    struct Road {
        const char* name;
        std::function<void(WindowUnderTest&)> take;
        const char* file; // where the name must be
    };
    // Five roads must store the name in links.goto, including Open, which saves the collection it
    // leaves. Save As must store it in the new copy.
    const Road roads[] = {
        {"Enter, then closing",
         [](WindowUnderTest& w) {
             QTest::keyClick(w.form->TitleEdit()->lineEdit(), Qt::Key_Return);
             w.form->close();
         },
         "links.goto"},
        {"Save", [](WindowUnderTest& w) { w.form->Save_mp_Click(); }, "links.goto"},
        {"closing the window", [](WindowUnderTest& w) { w.form->close(); }, "links.goto"},
        {"Quit", [](WindowUnderTest& w) { w.form->Exit_mpClick(); }, "links.goto"},
        {"Open",
         [](WindowUnderTest& w) {
             // Open first writes the collection to move to, then answers the file dialog with it.
             collection(w.scratch.programFolder() + "Info/other.goto", {"Other"});
             w.dialogs.fileAnswers = {w.scratch.programFolder() + "Info/other.goto"};
             w.form->Open2Click();
         },
         "links.goto"},
        {"Save As",
         [](WindowUnderTest& w) {
             w.dialogs.fileAnswers = {w.scratch.programFolder() + "Info/copy.goto"};
             w.form->SaveAs_mp_Click();
         },
         "Info/copy.goto"},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        // A fresh window per road, so no road sees the name already saved by an earlier one.
        WindowUnderTest window("title-roads");
        collection(window.scratch.programFolder() + "links.goto", {"Alpha", "Beta"});
        window.start();
        window.form->show();
        Outline& links = window.form->LinksTree();
        // Alpha is focused so the title box edits it. Selecting all and typing replaces "Alpha"
        // with "Typed".
        links.setFocused(links.first());
        QLineEdit* title = window.form->TitleEdit()->lineEdit();
        title->selectAll();
        QTest::keyClicks(title, "Typed");
        // After the auto-save tick the panel still reports unsaved changes, so only the road taken
        // next can put the name into the file.
        window.form->AutoSaveTimer();
        EXPECT_EQ(window.form->SaveStatePanel()->text().toStdString(), "Changes not saved yet");
        road.take(window);
        // Beta stays untouched, and no road may show a message.
        EXPECT_THAT(namesIn(window.scratch.programFolder() + road.file), ElementsAre("Typed", "Beta"));
        EXPECT_THAT(window.dialogs.messages, IsEmpty());
    }
}

// The collection list over every kind of file in "Info/": the program says what happened and keeps
// the open collection unless the new one opened.
TEST(TForm1Documents, TheCollectionListOpensCollectionsOnlyAndSaysWhatHappened) {
    WindowUnderTest window("collection-list");
    const std::string info = window.scratch.programFolder() + "Info/";
    collection(window.scratch.programFolder() + "links.goto", {"Open"});
    collection(info + "a-good.goto", {"Good"});
    // b-notes is plain text, c-empty has zero bytes, e-cut loses its last 20 bytes, and f-link is
    // a symbolic link to a-good.
    std::ofstream(info + "b-notes.goto") << "notes\n";
    std::ofstream{info + "c-empty.goto"};
    collection(info + "d-gone.goto", {"Gone"});
    collection(info + "e-cut.goto", {"Cut", "Cut off"});
    fs::resize_file(info + "e-cut.goto", fs::file_size(info + "e-cut.goto") - 20);
    fs::create_symlink(info + "a-good.goto", info + "f-link.goto");
    window.start();
    // Removed after start(), so the list still shows an entry whose file is gone.
    fs::remove(info + "d-gone.goto"); // listed, then deleted
    struct Case {
        const char* entry;
        const char* message; // empty: none
        const char* open;    // the collection open afterwards, relative to the program folder
    };
    // Order matters. The refused entries come first while links.goto is open, and each later
    // success changes the current collection that the next case starts from. The cut file opens as
    // a ".recovered.goto" sibling, with a message.
    const Case cases[] = {
        {"b-notes.goto", "is not a Wendelmoor collection", "links.goto"},
        {"c-empty.goto", "is not a Wendelmoor collection", "links.goto"},
        {"d-gone.goto", "does not exist", "links.goto"},
        {"a-good.goto", "", "Info/a-good.goto"},
        {"f-link.goto", "", "Info/f-link.goto"},
        {"e-cut.goto", "not enough data", "Info/e-cut.recovered.goto"},
    };
    Outline& list = window.form->DirTree();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        window.dialogs.messages.clear();
        Node* entry = nullptr;
        // The entry is found by the file name of its address. If two entries shared a name, the
        // last one visited would be chosen.
        list.forEach([&](Node* n) {
            if (fs::path(std::string(std::string_view(n->data.URL))).filename() == c.entry)
                entry = n;
        });
        ASSERT_NE(entry, nullptr);
        list.setFocused(entry);
        window.form->DirTreeDblClick();
        if (*c.message)
            EXPECT_THAT(window.dialogs.messages, ElementsAre(HasSubstr(c.message)));
        else
            EXPECT_THAT(window.dialogs.messages, IsEmpty());
        EXPECT_EQ(window.form->documents().currentPath(), window.scratch.programFolder() + c.open);
    }
    // Only the cut collection gets a recovered copy. Files that are not collections at all leave
    // nothing behind.
    EXPECT_FALSE(fs::exists(info + "b-notes.recovered.goto"));
    EXPECT_FALSE(fs::exists(info + "c-empty.recovered.goto"));
}

} // namespace

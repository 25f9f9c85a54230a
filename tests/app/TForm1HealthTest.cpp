// "Check Links…" through the real window: the check over the collection or the selection, the
// results kept beside the collection and shown again, and the three mending commands, each taken
// back by one "Undo".
#include "app/TForm1.h"
#include "collection/ItemType.h"
#include "collection/NodeStream.h"
#include "health/HealthFile.h"
#include "keys/MenuMnemonics.h"
#include "support/TestOutlines.h"
#include "support/WindowUnderTest.h"
#include "ui/LinkCheckWindow.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

#include <fstream>

namespace {

using P = RecordingLinkProbe;
// Seconds in a day, used to move the fake clock forward.
constexpr std::int64_t kDay = 24 * 60 * 60;
constexpr std::int32_t kFirstMarkColour = 0x00A0A0FF;

// Work / Old site (moved), Dead page, Good;  Home / Flaky (503), Notes (a note)
struct HealthWindow : ::testing::Test, WindowUnderTest {
    // The check clock's reading in seconds. Records written by a check carry this value.
    std::int64_t now = 1'800'000'000;

    // The outline is built apart, stored as links.goto in the scratch folder and loaded by
    // start(). Old site answers 200 after a 301 to a new address, Dead page 404 and Flaky 503.
    // Good has no prepared answer, and the tests expect it to come out OK.
    HealthWindow() : WindowUnderTest("health") {
        Outline stored;
        Node* work = addNamed(stored, nullptr, "Work");
        link(stored, work, "Old site", "http://old.example/");
        link(stored, work, "Dead page", "https://dead.example/");
        link(stored, work, "Good", "https://good.example/");
        Node* home = addNamed(stored, nullptr, "Home");
        link(stored, home, "Flaky", "https://flaky.example/");
        addNamed(stored, home, "Notes")->data.ItemType = ItemType::Note;
        stored.forEach([&stored](Node* n) { stored.setExpanded(n, true); });
        const Bytes bytes = writeOutline(stored);
        std::ofstream(scratch.path() / "links.goto", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Answering at once makes a check finish within the event loop turns the tests wait for.
        // The cancel test turns this off to keep the requests open.
        linkProbe.answerAtOnce = true;
        linkProbe.answers["http://old.example/"] =
            P::status(200, {{301, "https://new.example/"}}, "https://new.example/");
        linkProbe.answers["https://dead.example/"] = P::status(404);
        linkProbe.answers["https://flaky.example/"] = P::status(503);
        start();
        // The clock is set after start(), so every check sees `now`.
        form->setLinkCheckClock([this] { return now; });
        form->show();
    }

    static void link(Outline& outline, Node* parent, const std::string& name, const std::string& url) {
        Node* n = addNamed(outline, parent, name);
        n->data.ItemType = ItemType::Url;
        n->data.URL = url;
    }

    Outline& tree() { return form->LinksTree(); }
    // A linear walk in tree order. It returns the first node with that name, or nullptr.
    Node* item(const std::string& name) {
        for (Node* n = tree().first(); n; n = tree().next(n))
            if (n->data.Name == name)
                return n;
        return nullptr;
    }
    LinkCheckWindow* window() { return form->linkCheckWindow(); }
    QAbstractItemModel* rows() { return window()->list()->model(); }

    // Runs "Check Links…" from the Service menu with the given items selected.
    void checkLinks(const std::vector<std::string>& selected = {}) {
        // An empty selection makes the check cover the whole collection.
        tree().clearSelection();
        for (const std::string& name : selected)
            tree().setSelected(item(name), true);
        form->actionAt("Service/Check Links\u2026")->trigger();
        ASSERT_NE(window(), nullptr);
        QTest::qWait(1); // the check starts once the window is shown
    }

    // The list as shown: "name: result", row by row.
    std::vector<std::string> shown() {
        QTest::qWait(1);
        std::vector<std::string> lines;
        for (int r = 0; r < rows()->rowCount(); ++r)
            lines.push_back(rows()->index(r, 0).data().toString().toStdString() + ": " +
                            rows()->index(r, 1).data().toString().toStdString());
        return lines;
    }
    // Chooses the rows of the named items in the list.
    void choose(const std::vector<std::string>& names) {
        window()->list()->clearSelection();
        for (int r = 0; r < rows()->rowCount(); ++r)
            for (const std::string& name : names)
                if (rows()->index(r, 0).data().toString().toStdString() == name)
                    window()->list()->selectionModel()->select(rows()->index(r, 0),
                                                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    void press(const char* button) {
        auto* b = window()->findChild<QPushButton*>(button);
        // A disabled button fails the test here instead of silently doing nothing.
        ASSERT_TRUE(b && b->isEnabled()) << button;
        b->click();
    }
    void undo() { form->actionFor("Undo1Click")->trigger(); }
    std::string undoCaption() { return withoutMnemonic(form->actionFor("Undo1Click")->text().toStdString()); }
    // Waits until the list shows what the outline holds now.
    bool settled(int rowCount) {
        return QTest::qWaitFor([&] { return rows()->rowCount() == rowCount; }, 2000);
    }
};

// The four links are checked, and Work, Home and Notes count as the "3 without a link to check".
// Column 4 holds the address a moved link now answers at, and column 2 the status text. The
// results must be written before links.health is read, hence waitForResults.
TEST_F(HealthWindow, TheWholeCollectionIsCheckedAndTheResultsAreKeptBesideIt) {
    checkLinks();
    EXPECT_TRUE(window()->isVisible());
    EXPECT_EQ(shown(),
              (std::vector<std::string>{"Old site: Moved", "Dead page: Dead (once)", "Good: OK", "Flaky: Failing"}));
    EXPECT_EQ(window()->countLabel()->text().toStdString(),
              "1 OK, 1 Moved, 1 Dead, 1 Failing, 3 without a link to check");
    EXPECT_EQ(rows()->index(0, 4).data().toString().toStdString(), "https://new.example/");
    EXPECT_EQ(rows()->index(1, 2).data().toString().toStdString(), "404 Not Found");
    window()->waitForResults();
    const HealthFileContent kept = loadHealthFile((scratch.path() / "links.health").string());
    EXPECT_EQ(kept.records.size(), 4u);
    EXPECT_EQ(kept.records.find("https://dead.example/")->checked, now);

    // "Not OK" leaves out only Good, and "Dead" keeps only Dead page, which then is row 0.
    window()->filter()->setCurrentIndex(window()->filter()->findText("Not OK"));
    EXPECT_EQ(shown(), (std::vector<std::string>{"Old site: Moved", "Dead page: Dead (once)", "Flaky: Failing"}));
    window()->filter()->setCurrentIndex(window()->filter()->findText("Dead"));
    EXPECT_EQ(shown(), std::vector<std::string>{"Dead page: Dead (once)"});

    // Enter on a row shows its item in the outline.
    window()->list()->setCurrentIndex(rows()->index(0, 0));
    QTest::keyClick(window()->list(), Qt::Key_Return);
    EXPECT_EQ(tree().focused(), item("Dead page"));
    EXPECT_TRUE(item("Dead page")->isSelected());
    EXPECT_FALSE(form->undoHistory().canUndo()); // nothing in the collection changed
}

// A day later the window opens with the results kept, checks again only what was not OK, and a link
// dead both times is dead for certain.
TEST_F(HealthWindow, TheKeptResultsComeBackAndCheckAgainConfirmsADeadLink) {
    // The first check's results are kept. A day later the window opens with them and asks the
    // probe nothing. "Check Again" asks only the three not OK, in list order, and a second 404
    // turns "Dead (once)" into "Dead".
    checkLinks();
    window()->close();
    window()->waitForResults();
    const std::size_t asked = linkProbe.asked.size();
    now += kDay;
    checkLinks();
    EXPECT_EQ(linkProbe.asked.size(), asked); // opened with the results kept, nothing asked
    EXPECT_EQ(shown()[1], "Dead page: Dead (once)");
    press("CheckAgainButton");
    std::vector<std::string> again;
    for (std::size_t i = asked; i < linkProbe.asked.size(); ++i)
        again.push_back(linkProbe.asked[i].asked);
    EXPECT_EQ(again,
              (std::vector<std::string>{"http://old.example/", "https://dead.example/", "https://flaky.example/"}));
    EXPECT_EQ(shown(), (std::vector<std::string>{"Old site: Moved", "Dead page: Dead", "Good: OK", "Flaky: Failing"}));
    // Column 6 of the Dead page row must now hold a value, since the link has failed twice.
    const QString failingSince = rows()->index(1, 6).data().toString();
    EXPECT_FALSE(failingSince.isEmpty());
}

// Selecting "Home" checks it and what lies below it. Only Flaky is a link there, so the probe is
// asked once.
TEST_F(HealthWindow, OnlyTheSelectedItemsAndThoseBelowThemAreChecked) {
    checkLinks({"Home"});
    EXPECT_EQ(shown(), std::vector<std::string>{"Flaky: Failing"});
    EXPECT_EQ(linkProbe.asked.size(), 1u);
}

// Only moved rows change. Good is chosen too, but it keeps its address. The new address has no
// result yet, and one Undo restores the old address and its "Moved" result.
TEST_F(HealthWindow, UpdateMovedAddressesIsOneStepThatUndoTakesBack) {
    checkLinks();
    choose({"Old site", "Good"});
    press("UpdateMovedButton");
    EXPECT_EQ(item("Old site")->data.URL, "https://new.example/");
    EXPECT_EQ(item("Good")->data.URL, "https://good.example/");
    EXPECT_EQ(undoCaption(), "Undo Update Moved Addresses");
    EXPECT_EQ(shown()[0], "Old site: Not checked"); // the new address has not been checked
    undo();
    EXPECT_EQ(item("Old site")->data.URL, "http://old.example/");
    EXPECT_FALSE(form->undoHistory().canUndo());
    EXPECT_EQ(shown()[0], "Old site: Moved");
}

// Deleting the two chosen items is one undo step. The list follows the outline, so settled() waits
// for 2 rows, then for 4 again after Undo restores the outline byte for byte.
TEST_F(HealthWindow, DeleteIsOneStepThatUndoTakesBack) {
    checkLinks();
    const Bytes before = writeOutline(tree());
    choose({"Dead page", "Flaky"});
    press("DeleteCheckedButton");
    EXPECT_EQ(shape(tree()), (std::vector<std::string>{"Work", "  Old site", "  Good", "Home", "  Notes"}));
    EXPECT_EQ(undoCaption(), "Undo Delete Items");
    ASSERT_TRUE(settled(2));
    EXPECT_EQ(shown(), (std::vector<std::string>{"Old site: Moved", "Good: OK"}));
    undo();
    EXPECT_EQ(writeOutline(tree()), before);
    EXPECT_FALSE(form->undoHistory().canUndo());
    ASSERT_TRUE(settled(4));
    EXPECT_EQ(shown()[1], "Dead page: Dead (once)");
}

// The chooser is offered kFirstMarkColour and answers with the queued colour, which both items
// take as background. The second press finds no queued answer, so the chooser cancels and nothing
// changes or enters the undo history.
TEST_F(HealthWindow, MarkIsOneStepThatUndoTakesBackAndCancellingChangesNothing) {
    checkLinks();
    choose({"Dead page", "Flaky"});
    dialogs.colorAnswers.push_back(0x0000FF00);
    press("MarkCheckedButton");
    EXPECT_EQ(dialogs.colorRequests, std::vector<std::int32_t>{kFirstMarkColour});
    EXPECT_EQ(item("Dead page")->data.BkColor, 0x0000FF00);
    EXPECT_EQ(item("Flaky")->data.BkColor, 0x0000FF00);
    EXPECT_EQ(undoCaption(), "Undo Mark Items");
    undo();
    EXPECT_EQ(item("Dead page")->data.BkColor, 0);
    EXPECT_EQ(item("Flaky")->data.BkColor, 0);
    EXPECT_FALSE(form->undoHistory().canUndo());

    press("MarkCheckedButton"); // the colour chooser cancelled
    EXPECT_EQ(item("Dead page")->data.BkColor, 0);
    EXPECT_FALSE(form->undoHistory().canUndo());
}

// With answers held back, all four requests stay open. One is answered, and "Check Again" stays
// disabled while the check runs. Cancel sends one cancel, reports 1 of 4 checked, leaves the
// outline untouched and keeps only Old site's result.
TEST_F(HealthWindow, CancelStopsTheCheckAndLeavesTheCollectionAsItWas) {
    linkProbe.answerAtOnce = false;
    const Bytes before = writeOutline(tree());
    checkLinks();
    EXPECT_TRUE(window()->running());
    EXPECT_EQ(linkProbe.open.size(), 4u);
    linkProbe.answerOldest();
    EXPECT_FALSE(window()->findChild<QPushButton*>("CheckAgainButton")->isEnabled());
    press("CancelCheckButton");
    EXPECT_FALSE(window()->running());
    EXPECT_EQ(linkProbe.cancels, 1u);
    EXPECT_EQ(window()->messageLabel()->text().toStdString(), "Cancelled: 1 of 4 checked.");
    EXPECT_EQ(writeOutline(tree()), before);
    EXPECT_EQ(shown(), (std::vector<std::string>{"Old site: Moved", "Dead page: Not checked", "Good: Not checked",
                                                 "Flaky: Not checked"}));
}

} // namespace

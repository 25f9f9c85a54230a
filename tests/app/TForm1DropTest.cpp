// Links dragged from browsers and other programs onto the real window: the drag formats as each
// program fills them, the items made and where, and the one step that undo takes back.
#include "app/TForm1.h"
#include "collection/ItemType.h"
#include "collection/NodeStream.h"
#include "keys/MenuMnemonics.h"
#include "support/TestOutlines.h"
#include "support/WindowUnderTest.h"
#include "ui/OutlineView.h"

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace {

using ::testing::ElementsAreArray;

// These are the raw UTF-16 code units in host byte order: two bytes per QString unit, which is how
// text/x-moz-url is filled here.
QByteArray utf16(const QString& text) {
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

// A window over A (with A1) and B, A expanded and focused.
struct DropWindow : WindowUnderTest {
    // links.goto is written before start() so the window reads A, A1 and B. Resizing and showing
    // give the rows real visual rectangles to drop on.
    DropWindow() : WindowUnderTest("drops") {
        Outline stored;
        Node* a = addNamed(stored, nullptr, "A");
        addNamed(stored, a, "A1");
        addNamed(stored, nullptr, "B");
        stored.setExpanded(a, true);
        const Bytes bytes = writeOutline(stored);
        std::ofstream(scratch.path() / "links.goto", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        start();
        form->resize(1000, 700);
        form->show();
        form->LinksTree().setFocused(form->LinksTree().first());
    }
    // This walks the outline from first() through next() and returns the first item with the name,
    // or nullptr if there is none.
    Node* item(const std::string& name) {
        for (Node* n = form->LinksTree().first(); n; n = form->LinksTree().next(n))
            if (n->data.Name == name)
                return n;
        return nullptr;
    }
    // Drops on the outline: at a height of the named row (0 its top, 1 its bottom), or below the rows.
    Qt::DropAction dropOnOutline(const QMimeData& data, const char* row, double height) {
        // The default point is 20 px in and 2 px above the viewport's bottom edge, which lies
        // below the three rows.
        OutlineView* view = form->linksTreeView();
        QPoint point(20, view->viewport()->height() - 2);
        if (row) {
            const QRect rect = view->visualRect(view->outlineModel().indexOf(item(row)));
            // The height picks a point within the row. For a row with top 40 and height 20, 0.1
            // gives y = 42 and 0.9 gives y = 58.
            point = {rect.center().x(), rect.top() + static_cast<int>(height * rect.height())};
        }
        // Copy, move and link are all offered. The enter event goes first, as in a real drag, and
        // the returned action is the one the view settled on for the drop.
        const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
        QDragEnterEvent enter(point, offered, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &enter);
        QDropEvent drop(point, offered, &data, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &drop);
        return drop.dropAction();
    }
    // Drops outside the outline (on the title line); whether the window took the drag.
    bool dropOnWindow(const QMimeData& data) {
        // The point on the Panel4 title line is mapped into form coordinates, and both events go
        // to the form itself.
        QWidget* title = form->findChild<QWidget*>("Panel4");
        const QPoint point = title->mapTo(form.get(), QPoint(2, 2));
        QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form.get(), &enter);
        // A refused enter means the drop is never sent, which lets the caller tell a refused drag
        // apart.
        if (!enter.isAccepted())
            return false;
        QDropEvent drop(point, Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(form.get(), &drop);
        return true;
    }
    // The outline as lines of name, type and address.
    std::vector<std::string> lines() {
        std::vector<std::string> out;
        Outline& tree = form->LinksTree();
        tree.forEach([&](Node* n) {
            std::string line = std::string(2 * tree.level(n), ' ') + n->data.Name;
            if (!std::string_view(n->data.URL).empty())
                line += " [" + std::to_string(n->data.ItemType) + "] <" + n->data.URL + ">";
            out.push_back(line);
        });
        return out;
    }
};

struct DropCase {
    const char* what;
    std::function<void(QMimeData&)> fill;
    const char* row; // nullptr: below the rows
    double height;
    std::vector<std::string> lines;
};

// Firefox's title comes from x-moz-url, and only its first entry has one: the other uri-list
// addresses become their own names. A point near a row's top inserts before that row, its middle
// makes children, and near a child's bottom inserts after it. Page selections give one item per
// anchor. Text yields its addresses without the final period.
const DropCase kDrops[] = {
    {"a link from Firefox above a row",
     [](QMimeData& d) {
         d.setData("text/x-moz-url", utf16("https://example.org/page\nAn example — page"));
         d.setData("text/uri-list", "https://example.org/page\r\n");
         d.setData("text/html", "<a href=\"https://example.org/page\">An example</a>");
         d.setData("text/plain", "https://example.org/page");
     },
     "B",
     0.1,
     {"A", "  A1", "An example — page [1] <https://example.org/page>", "B"}},
    {"three tabs from Firefox on a row",
     [](QMimeData& d) {
         d.setData("text/x-moz-url", utf16("https://one.example/\nOne"));
         d.setData("text/uri-list", "https://one.example/\r\nhttps://two.example/\r\nmailto:ann@example.org\r\n");
     },
     "B",
     0.5,
     {"A", "  A1", "B", "  One [1] <https://one.example/>", "  https://two.example/ [1] <https://two.example/>",
      "  mailto:ann@example.org [7] <mailto:ann@example.org>"}},
    {"a link from Chromium below a child",
     [](QMimeData& d) {
         d.setData("text/uri-list", "https://www.chromium.org/");
         d.setData("_NETSCAPE_URL", "https://www.chromium.org/\nThe Chromium Projects");
         d.setData("text/plain", "https://www.chromium.org/");
     },
     "A1",
     0.9,
     {"A", "  A1", "  The Chromium Projects [1] <https://www.chromium.org/>", "B"}},
    {"a selection of a page below the rows",
     [](QMimeData& d) {
         d.setData("text/html",
                   "<p><a href=\"https://a.example/\">First</a> and <a href=\"https://b.example/\">Second</a></p>");
         d.setData("text/plain", "First and Second");
     },
     nullptr,
     0,
     {"A", "  A1", "B", "First [1] <https://a.example/>", "Second [1] <https://b.example/>"}},
    {"addresses in text from an editor",
     [](QMimeData& d) { d.setText("see www.example.org and https://x.example/."); },
     "A",
     0.5,
     {"A", "  A1", "  www.example.org [1] <www.example.org>", "  https://x.example/ [1] <https://x.example/>", "B"}},
    {"files from a file manager add nothing to the outline",
     [](QMimeData& d) {
         d.setUrls({QUrl::fromLocalFile("/tmp/dropped.txt"), QUrl::fromLocalFile("/tmp")});
     },
     "B",
     0.5,
     {"A", "  A1", "B"}},
    {"text without an address adds nothing",
     [](QMimeData& d) { d.setText("just some words"); },
     "B",
     0.5,
     {"A", "  A1", "B"}},
};

} // namespace

// Each case gets a fresh window, so an earlier drop cannot shift the expected lines of a later
// one.
TEST(TForm1Drops, BrowserDragsBecomeItemsAtTheDropPointAsOneStep) {
    for (const DropCase& c : kDrops) {
        SCOPED_TRACE(c.what);
        DropWindow w;
        const std::vector<std::string> before = w.lines();
        QMimeData data;
        c.fill(data);
        // Every case must be taken as a copy, even those that add nothing.
        EXPECT_EQ(w.dropOnOutline(data, c.row, c.height), Qt::CopyAction) << "the drop is taken";
        EXPECT_THAT(w.lines(), ElementsAreArray(c.lines));
        // An unchanged outline must leave nothing to undo, and the remaining checks are skipped
        // for it.
        if (c.lines == before) {
            EXPECT_FALSE(w.form->undoHistory().canUndo());
            continue;
        }
        // One undo named "Drop Links" (once its mnemonic is removed) restores the outline exactly,
        // and redo brings back the dropped items.
        EXPECT_EQ(withoutMnemonic(w.form->actionAt("Edit/Undo")->text().toStdString()), "Undo Drop Links");
        w.form->actionAt("Edit/Undo")->trigger();
        EXPECT_THAT(w.lines(), ElementsAreArray(before));
        EXPECT_FALSE(w.form->undoHistory().canUndo()) << "one step";
        w.form->actionAt("Edit/Redo")->trigger();
        EXPECT_THAT(w.lines(), ElementsAreArray(c.lines));
    }
}

// Outside the outline, links land under the focused item, as dropped files do; files keep their road.
TEST(TForm1Drops, LinksDroppedOnTheWindowBecomeChildrenOfTheFocusedItem) {
    // The first two drops' return values are not checked: only the final outline and the refusal
    // of plain words are.
    DropWindow w;
    QMimeData link;
    link.setData("text/x-moz-url", utf16("https://example.org/\nExample"));
    link.setData("text/uri-list", "https://example.org/\r\n");
    w.dropOnWindow(link);
    const std::string file = (w.scratch.path() / "dropped.txt").string();
    std::ofstream(file) << "text";
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(QString::fromStdString(file))});
    w.dropOnWindow(files);
    QMimeData words;
    words.setText("no address here");
    EXPECT_FALSE(w.dropOnWindow(words)) << "refused";
    // The link and the file both become children of the focused A, after A1. The file's address is
    // its own path, and the refused words add nothing.
    EXPECT_THAT(w.lines(),
                ElementsAreArray(std::vector<std::string>{"A", "  A1", "  Example [1] <https://example.org/>",
                                                          "  " + file + " [3] <" + file + ">", "B"}));
}

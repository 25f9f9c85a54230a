// The found item list paints its rows as the style paints a list row of the same text, while the
// lines it laid out for one key are kept for the next and follow the row's width.
#include "ui/FoundItemList.h"

#include "collection/ItemType.h"
#include "editing/EditingFixtures.h"
#include "find/Finder.h"
#include "ui/FoundRowPainter.h"

#include <QApplication>
#include <QImage>
#include <QStyledItemDelegate>
#include <gtest/gtest.h>

namespace {

// Two lists showing the same results: one with its own painter, one with the style's delegate.
struct FoundRows : ::testing::Test {
    // In the indented tree only "Walks" has children, so it becomes a group and every other row an
    // address. One row is then made a note and one gets type -1, so the rows cover each picture
    // case.
    FoundRows() {
        build(outline,
              {"Kestrel Design Summer Station Planning 2019, a name long enough to be shortened", "Walks",
               "  Kestrel river walk", "  Kestrel hill", "Kestrel without a picture", "Moor\nwith a line break"});
        outline.forEach([](Node* n) { n->data.ItemType = n->childCount() ? ItemType::Group : ItemType::Url; });
        named(outline, "Kestrel river walk")->data.URL =
            "https://www.moorland.info/island/forest/coffee-project/048749.html?ref=bookmarks&from=kestrel";
        named(outline, "Kestrel hill")->data.ItemType = ItemType::Note;
        named(outline, "Kestrel without a picture")->data.ItemType = -1;
        // Only the reference list gets the style's stock delegate. Parenting it to reference ties
        // its lifetime to that list.
        reference.setItemDelegate(new QStyledItemDelegate(&reference));
        for (FoundItemList* list : {&painted, &reference})
            list->show();
    }
    void show(const char* query, int width, int currentRow) {
        const FindResult result = finder.find(query);
        for (FoundItemList* list : {&painted, &reference}) {
            // Both lists get the same width, result and current row. processEvents then lets them
            // lay out and paint before their viewports are grabbed.
            list->resize(width, 200);
            list->showResult(finder, result);
            list->moveCurrent(currentRow);
        }
        QApplication::processEvents();
    }
    // Only the viewport is grabbed, so the two images can differ only in how the rows themselves
    // are painted.
    static QImage rows(FoundItemList& list) { return list.viewport()->grab().toImage(); }

    Outline outline;
    Finder finder{outline};
    FoundItemList painted;
    FoundItemList reference;
};

TEST_F(FoundRows, LookAsTheStylePaintsThemKeyAfterKeyAndAtEveryWidth) {
    struct Case {
        const char* what;
        const char* query;
        int width;
        int currentRow;
        bool found = true;
    };
    const Case cases[] = {
        {"short and long rows, one shortened, one without a picture", "kestrel", 700, 0},
        {"the same lines narrower: each is shortened again", "kestrel", 260, 0},
        {"a key that keeps some rows and drops others", "kestrel w", 260, 1},
        {"wide again, another row current", "kestrel w", 900, 2},
        {"a result of one row", "hill", 400, 0},
        {"an empty result", "zzqx", 400, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        show(c.query, c.width, c.currentRow);
        // An empty result must still match: both viewports are then blank.
        ASSERT_EQ(painted.count() > 0, c.found);
        // The images are compared pixel for pixel, so any difference in eliding, colours or the
        // current row's highlight fails the case.
        EXPECT_TRUE(rows(painted) == rows(reference));
    }
}

TEST_F(FoundRows, ALineBreakInANameIsShownAsASpace) {
    show("line break", 700, 0);
    ASSERT_EQ(painted.count(), 1);
    // rowText keeps the name's line break and ends with one more, while NameLineRole gives the
    // name with the break turned into a space.
    EXPECT_EQ(painted.rowText(0), "Moor\nwith a line break\n");
    EXPECT_EQ(painted.model()->index(0, 0).data(FoundRowPainter::NameLineRole).toString(), "Moor with a line break");
}

} // namespace

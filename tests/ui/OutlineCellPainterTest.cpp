/*
 * Tests the outline cell painter and the item-type pictures, first through its pure helpers (look,
 * font, rectangles, whether a picture shows, shortening) driven by tables of cases, then by real
 * painting. Painting tests draw one cell into an RGB32 image prefilled with kBeneath, so any pixel
 * that differs from that colour was drawn by the painter. OneItem builds a one-node outline, its
 * model and a painter, and paints the node's cell at a chosen column. Later tests check that kept
 * layouts and kept pictures paint what drawing afresh paints, and that pictures stay sharp at a
 * pixel ratio of 2. A LinksTree view checks that item backgrounds span whole rows and how
 * selection treats them.
 */
#include "ui/OutlineCellPainter.h"
#include "collection/ItemType.h"
#include "ui/ItemTypeImages.h"
#include "ui/OutlineModel.h"
#include "ui/OutlineView.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QSvgRenderer>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <set>
#include <string>

namespace {

using Look = OutlineCellPainter::TextLook;

// Shorthand so the table rows below stay on few lines.
QColor rgb(int r, int g, int b) { return QColor(r, g, b); }

// The table encodes these rules: only ItemType::Group is bold, Color and BkColor are read
// blue-green-red with the top byte dropped, so 0x123456 gives red 0x56, green 0x34, blue 0x12, and
// a BkColor of 0 or 0xFFFFFF leaves a white, unfilled background while any other value fills.
TEST(OutlineCellPainter, ChoosesWeightAndColoursFromTheRecord) {
    struct Case {
        const char* what;
        std::int32_t itemType, color, bkColor;
        Look expected;
    };
    const QColor white(Qt::white), black(Qt::black);
    const Case cases[] = {
        {"a group is bold, black on white", ItemType::Group, 0, 0, {true, black, white, false}},
        {"other types are regular", ItemType::Url, 0, 0, {false, black, white, false}},
        {"no type at all is regular", ItemType::None, 0, 0, {false, black, white, false}},
        {"negative types are regular", -7, 0, 0, {false, black, white, false}},
        {"types past the images are regular", 25, 0, 0, {false, black, white, false}},
        {"Color 0x0000FF is red, the background stays transparent",
         ItemType::Url,
         0x0000FF,
         0,
         {false, rgb(255, 0, 0), white, false}},
        {"BkColor 0xFFFF00 fills the text cell", ItemType::Url, 0, 0xFFFF00, {false, black, rgb(0, 255, 255), true}},
        {"an explicit white background is still transparent",
         ItemType::Note,
         0x00FF00,
         0xFFFFFF,
         {false, rgb(0, 255, 0), white, false}},
        {"colours are stored blue-green-red",
         ItemType::Group,
         0x123456,
         0x010203,
         {true, rgb(0x56, 0x34, 0x12), rgb(3, 2, 1), true}},
        {"the highest byte is ignored",
         ItemType::Url,
         static_cast<std::int32_t>(0xFF0000FFu),
         0,
         {false, rgb(255, 0, 0), white, false}},
    };
    // Each case checks textLook, and also that rowBackground and cellFont agree with the same
    // expected look.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Look look = OutlineCellPainter::textLook(c.itemType, c.color, c.bkColor);
        EXPECT_EQ(look.bold, c.expected.bold);
        EXPECT_EQ(look.text, c.expected.text);
        EXPECT_EQ(look.background, c.expected.background);
        EXPECT_EQ(look.fillsBackground, c.expected.fillsBackground);
        // The row background must be the same colour textLook chose, so the row and the text cell
        // never disagree.
        EXPECT_EQ(OutlineCellPainter::rowBackground(c.bkColor), c.expected.background);
        const QFont font = OutlineCellPainter::cellFont(c.itemType);
        EXPECT_EQ(font.bold(), c.expected.bold);
        // Every type gets 9-point Tahoma; only the weight varies.
        EXPECT_EQ(font.pointSize(), 9);
        EXPECT_EQ(font.family(), "Tahoma");
    }
}

TEST(OutlineCellPainter, PlacesImageAndTextInsideTheCell) {
    // The cell spans x 100 to 399 and y 40 to 59. The picture sits 2 pixels in from the top-left
    // corner, at (102, 42).
    const QRect cell(100, 40, 300, 20);
    // Text rectangle: 8 pixels in on both sides, then right and bottom edges in by one more.
    EXPECT_EQ(OutlineCellPainter::textRect(cell), QRect(108, 40, 283, 19));
    EXPECT_EQ(OutlineCellPainter::imageRect(cell), QRect(102, 42, 16, 16));

    struct Case {
        int column;
        std::int32_t itemType;
        bool image;
    };
    // The picture shows only in column 0 and only for types 0 to 19: 19 shows, 20 and
    // ItemType::None do not. When it shows, contentRect starts 20 pixels further right, 100
    // becoming 120.
    const Case cases[] = {{0, ItemType::Group, true},
                          {0, 19, true},
                          {0, 20, false},
                          {0, ItemType::None, false},
                          {3, ItemType::Url, false},
                          {7, ItemType::Note, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("column " + std::to_string(c.column) + ", type " + std::to_string(c.itemType));
        EXPECT_EQ(OutlineCellPainter::showsImage(c.column, c.itemType), c.image);
        EXPECT_EQ(OutlineCellPainter::contentRect(cell, c.column, c.itemType).left(), c.image ? 120 : 100);
    }
}

// Below eight pixels the text is always shortened, even when it would fit. At width 7, "..." takes
// 3 units, leaving 4, so "abcd...". At width 5 that leaves 2, so "ab...".
TEST(OutlineCellPainter, ShortensOnlyRectanglesNarrowerThanEightPixels) {
    // One pixel per UTF-16 unit keeps the arithmetic visible.
    const auto measure = [](const QString& s) { return static_cast<int>(s.size()); };
    const QString longUrl = "https://example.org/a/very/long/path/that/does/not/fit/in/the/column";
    struct Case {
        QString text;
        int width;
        QString expected;
    };
    // At width 2 not even "..." fits, so the result is empty, as it is for a negative width. In
    // the last case two units are left after "...", yet only "a" is kept because the following
    // character cannot be cut.
    const Case cases[] = {
        {longUrl, 283, longUrl},  // a normal column: kept whole, the drawing clips it
        {"abcdef", 8, "abcdef"},  // the limit itself: kept whole
        {"abcdef", 7, "abcd..."}, // narrower: longest beginning that fits with "..."
        {"abcdef", 5, "ab..."},
        {"abcdef", 3, "..."}, // only "..." fits
        {"abcdef", 2, ""},    // not even "..." fits
        {"abcdef", -9, ""},   // a cell narrower than its margins
        {"ab", 7, "ab..."},   // the rule adds "..." even to a beginning that is the whole text
        {QString::fromUtf8("a\xF0\x9F\x98\x80"
                           "b"),
         5, "a..."}, // a character is never split in two
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.text + " in " + QString::number(c.width)).toStdString());
        EXPECT_EQ(OutlineCellPainter::shortenedText(c.text, c.width, measure), c.expected);
    }
}

// For every type below kCount the picture must be 16 by 16, with more than 16 fully opaque pixels,
// and have an icon. Types -1, 20 and 1000 have neither picture nor icon.
TEST(ItemTypeImages, TwentyDistinctPicturesAndNoneOutsideThem) {
    std::set<QByteArray> seen;
    for (int type = 0; type < ItemTypeImages::kCount; ++type) {
        SCOPED_TRACE(type);
        const QImage image = ItemTypeImages::image(type);
        ASSERT_EQ(image.size(), QSize(16, 16));
        int opaque = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                opaque += qAlpha(image.pixel(x, y)) == 255 ? 1 : 0;
        EXPECT_GT(opaque, 16);
        // The raw pixel bytes are the set key, so two identical pictures collapse into one entry
        // and the count of 20 fails.
        seen.insert(QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()));
        EXPECT_FALSE(ItemTypeImages::icon(type).isNull());
    }
    EXPECT_EQ(seen.size(), 20u);
    for (int type : {-1, 20, 1000}) {
        EXPECT_FALSE(ItemTypeImages::has(type));
        EXPECT_TRUE(ItemTypeImages::image(type).isNull());
        EXPECT_TRUE(ItemTypeImages::icon(type).isNull());
    }
}

// ---- Painting into an image ------------------------------------------------------------------

// What the view painted before the cell painter runs; any other pixel was painted by the cell.
const QColor kBeneath(200, 0, 200);

// Members initialise in declaration order: the outline, then the node added to it as a top-level
// child, then the model over the outline. Moving model or node above outline would use the outline
// before it exists.
struct OneItem {
    Outline outline;
    Node* node = outline.addChild(nullptr);
    OutlineModel model{outline};
    OutlineCellPainter painter;

    // The image is cell.bottom() + 1 tall so the cell's last row lies inside it. The default width
    // of 400 leaves 100 columns past a 300-wide cell, where any ink means the painter drew outside
    // its cell.
    QImage paint(int column, const QRect& cell, int imageWidth = 400) {
        QImage image(imageWidth, cell.bottom() + 1, QImage::Format_RGB32);
        image.fill(kBeneath);
        QPainter p(&image);
        QStyleOptionViewItem option;
        option.rect = cell;
        painter.paint(&p, option, model.indexOf(node, column));
        return image;
    }
};

// True when the painter changed this pixel from the kBeneath colour.
bool painted(const QImage& image, int x, int y) { return image.pixelColor(x, y) != kBeneath; }

// Counts the changed pixels in area, edges included, since QRect's right() and bottom() are the
// last pixels inside it.
int paintedIn(const QImage& image, const QRect& area) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += painted(image, x, y) ? 1 : 0;
    return count;
}

// Counts the pixels in area whose colour passes test, walking it like paintedIn.
int pixelsLike(const QImage& image, const QRect& area, const std::function<bool(QColor)>& test) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += test(image.pixelColor(x, y)) ? 1 : 0;
    return count;
}

// Each case sets one node's fields, paints a 300 by 20 cell at its column and checks where ink
// fell. Column 0 shows the name, column 3 the address, while columns 1 and 7 stay blank.
TEST(OutlineCellPainter, PaintsImageTextAndColoursOfEachCase) {
    struct Case {
        const char* what;
        int column;
        std::int32_t itemType, color, bkColor;
        std::string name, url, note;
        bool image;                   // the image area was painted
        bool text;                    // something was painted right of the image area
        std::optional<QColor> glyphs; // some glyph pixels are close to this colour
        std::optional<QColor> fill;   // the text cell was filled with exactly this colour
    };
    const Case cases[] = {
        {"a group shows its image and its name",
         0,
         ItemType::Group,
         0,
         0,
         "Projects",
         "",
         "",
         true,
         true,
         Qt::black,
         {}},
        {"type -1 shows no image, only its name", 0, ItemType::None, 0, 0, "Plain", "", "", false, true, Qt::black, {}},
        {"red text over whatever lies beneath",
         0,
         ItemType::Url,
         0x0000FF,
         0,
         "Red",
         "",
         "",
         true,
         true,
         QColor(Qt::red),
         {}},
        {"a cyan brush fills the text cell", 3, ItemType::Url, 0, 0xFFFF00, "x", "https://example.org", "", false, true,
         Qt::black, QColor(0, 255, 255)},
        {"an empty name leaves the cell to its image",
         0,
         ItemType::Folder,
         0,
         0xFFFF00,
         "",
         "",
         "",
         true,
         false,
         {},
         {}},
        {"the Note column stays empty even with a comment",
         7,
         ItemType::Note,
         0,
         0xFFFF00,
         "n",
         "",
         "a comment",
         false,
         false,
         {},
         {}},
        {"the hidden Type column stays empty", 1, ItemType::Url, 0, 0xFFFF00, "n", "", "", false, false, {}, {}},
    };
    // imageArea is (2, 2, 16, 16), so the text area starts at x 18 when a picture shows.
    const QRect cell(0, 0, 300, 20);
    const QRect imageArea = OutlineCellPainter::imageRect(cell);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OneItem w;
        w.node->data.ItemType = c.itemType;
        w.node->data.Color = c.color;
        w.node->data.BkColor = c.bkColor;
        w.node->data.Name = c.name;
        w.node->data.URL = c.url;
        w.node->data.Note = c.note;
        const QImage image = w.paint(c.column, cell);

        // Without a picture, x 0 to 7 must stay untouched, which covers where a picture would
        // begin.
        if (c.image)
            EXPECT_GT(paintedIn(image, imageArea), 0);
        else
            EXPECT_EQ(paintedIn(image, QRect(0, 0, 8, 20)), 0) << "an image would start at x = 2";
        // The text area is measured from the picture's right edge plus one, or from the cell's
        // left edge when no picture shows.
        const QRect textArea(c.image ? imageArea.right() + 1 : 0, 0, 300, 20);
        EXPECT_EQ(paintedIn(image, textArea) > 0, c.text);
        EXPECT_EQ(paintedIn(image, QRect(300, 0, 100, 20)), 0) << "nothing outside the cell";
        if (c.glyphs) {
            const QColor want = *c.glyphs;
            // Antialiased glyph edges blend with the background, so any pixel within 40 of the
            // wanted colour in each channel counts.
            EXPECT_GT(pixelsLike(image, textArea,
                                 [&](QColor p) {
                                     return std::abs(p.red() - want.red()) < 40 &&
                                            std::abs(p.green() - want.green()) < 40 &&
                                            std::abs(p.blue() - want.blue()) < 40;
                                 }),
                      0);
        }
        // Only an exact match counts as fill, since the fill is a flat colour and glyph edges are
        // blended.
        const int filled = c.fill ? pixelsLike(image, cell, [&](QColor p) { return p == *c.fill; }) : 0;
        if (c.fill) {
            // The cell behind the glyphs is filled; the margins and the rest of the line are not.
            EXPECT_GT(filled, 20);
            // The fill covers only the text's bounding box inside textRect, so x 2 (left margin)
            // and x 290 (past the short address) stay beneath.
            EXPECT_FALSE(painted(image, 2, 10));
            EXPECT_FALSE(painted(image, 290, 10));
        } else if (c.text) {
            // Transparent: around the glyphs the beneath colour shows through the text's line.
            EXPECT_FALSE(painted(
                image, OutlineCellPainter::textRect(OutlineCellPainter::contentRect(cell, c.column, c.itemType)).left(),
                0));
            EXPECT_EQ(pixelsLike(image, cell, [](QColor p) { return p == QColor(Qt::white); }), 0);
        }
    }
}

// Painting keeps each text laid out from its second paint, and each picture drawn, for the next paints:
// what it paints the first time, the second, the third and after the text changed is what drawing the
// text and the picture afresh paints.
TEST(OutlineCellPainter, PaintsFromKeptLayoutsWhatDrawingAfreshPaints) {
    // Each case names the column, type and background, the first text, and what that text changes
    // to.
    struct Case {
        const char* what;
        int column;
        std::int32_t itemType, bkColor;
        std::string text, changedTo;
    };
    const Case cases[] = {
        {"a link's name", OutlineModel::NameColumn, ItemType::Url, 0, "Garden report", "Garden reports"},
        {"a group's bold name", OutlineModel::NameColumn, ItemType::Group, 0, "Projects", "Projects 2026"},
        {"an address over a filled background", OutlineModel::UrlColumn, ItemType::Url, 0xFFFF00,
         "https://example.org/a?b=c", "https://example.org/"},
        {"accents and other scripts", OutlineModel::NameColumn, ItemType::None, 0, "Übersicht – 日本語", "Ärger"},
        {"a tab, drawn by the text drawing's own rules", OutlineModel::NameColumn, ItemType::Url, 0, "Tab\there",
         "Tab\tthere\tagain"},
        {"a line break, drawn on one line", OutlineModel::NameColumn, ItemType::Url, 0xFFFF00, "two\nlines",
         "three\nlines"},
    };
    const QRect cell(0, 0, 300, 20);
    // What the painter drew before it kept anything: the picture rendered, the text drawn into its rectangle.
    auto afresh = [&](const Case& c, const std::string& text) {
        QImage image(400, 20, QImage::Format_RGB32);
        image.fill(kBeneath);
        QPainter p(&image);
        p.setClipRect(cell);
        if (OutlineCellPainter::showsImage(c.column, c.itemType))
            ItemTypeImages::paint(p, c.itemType, OutlineCellPainter::imageRect(cell));
        const OutlineCellPainter::TextLook look = OutlineCellPainter::textLook(c.itemType, 0, c.bkColor);
        const QRect rect = OutlineCellPainter::textRect(OutlineCellPainter::contentRect(cell, c.column, c.itemType));
        const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
        const QString shown = QString::fromStdString(text);
        p.setFont(OutlineCellPainter::cellFont(c.itemType));
        p.setClipRect(rect, Qt::IntersectClip);
        if (look.fillsBackground)
            p.fillRect(p.boundingRect(rect, flags, shown) & rect, look.background);
        p.setPen(look.text);
        p.drawText(rect, flags, shown);
        return image;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OneItem w;
        w.node->data.ItemType = c.itemType;
        w.node->data.BkColor = c.bkColor;
        ItemText& field = c.column == OutlineModel::UrlColumn ? w.node->data.URL : w.node->data.Name;
        field = c.text;
        // Four paints on the same painter: the first, the second that lays out to keep, the third
        // from the kept layout, and one after the text changed, which must not reuse the old
        // layout.
        EXPECT_EQ(w.paint(c.column, cell), afresh(c, c.text)) << "first paint";
        EXPECT_EQ(w.paint(c.column, cell), afresh(c, c.text)) << "painted again, laid out to keep";
        EXPECT_EQ(w.paint(c.column, cell), afresh(c, c.text)) << "painted a third time, from the kept layout";
        field = c.changedTo;
        EXPECT_EQ(w.paint(c.column, cell), afresh(c, c.changedTo)) << "after the text changed";
    }
}

// The 40 by 20 canvases leave room around the 16 by 16 box at (3, 2), so a stray draw outside it
// would also differ.
TEST(ItemTypeImages, KeptPicturesLookAsTheSvgRenderedAfresh) {
    // The kept picture is blended onto the row once, where the SVG's shapes were blended one by one:
    // an edge pixel may differ by a level or two of a colour channel, never more.
    for (std::int32_t type = 0; type < ItemTypeImages::kCount; ++type) {
        SCOPED_TRACE(type);
        QImage kept(40, 20, QImage::Format_RGB32), rendered(40, 20, QImage::Format_RGB32);
        kept.fill(kBeneath);
        rendered.fill(kBeneath);
        const QRect box(3, 2, 16, 16);
        {
            QPainter p(&kept);
            ItemTypeImages::paint(p, type, box);
        }
        {
            QPainter p(&rendered);
            p.setRenderHint(QPainter::Antialiasing, true);
            // Loads the type's SVG by number padded to two digits, so type 3 reads
            // item-type-03.svg, and renders it antialiased as the reference.
            QSvgRenderer(QStringLiteral(":/item-types/item-type-%1.svg").arg(type, 2, 10, QLatin1Char('0')))
                .render(&p, QRectF(box));
        }
        int largest = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 40; ++x) {
                const QColor a = kept.pixelColor(x, y), b = rendered.pixelColor(x, y);
                largest = std::max({largest, std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                                    std::abs(a.blue() - b.blue())});
            }
        // Over every pixel and channel, the largest difference may be 2 levels.
        EXPECT_LE(largest, 2);
    }
}

// Paints into a 32 by 32 image with pixel ratio 2 using 16 by 16 logical coordinates.
TEST(ItemTypeImages, DrawnSharpAtTheScreensPixelRatio) {
    // A picture painted at 16 by 16 on a screen of pixel ratio 2 has the pixels of one painted at 32 by 32.
    for (const std::int32_t type : {ItemType::Group, ItemType::Url}) {
        SCOPED_TRACE(type);
        QImage doubled(32, 32, QImage::Format_ARGB32_Premultiplied);
        doubled.setDevicePixelRatio(2);
        doubled.fill(Qt::transparent);
        {
            QPainter p(&doubled);
            ItemTypeImages::paint(p, type, QRectF(0, 0, 16, 16));
        }
        QImage large = ItemTypeImages::image(type, 32);
        // The ratio is set back to 1 before comparing, so the comparison is pixel by pixel against
        // a picture made directly at 32.
        doubled.setDevicePixelRatio(1);
        EXPECT_EQ(doubled, large);
    }
}

TEST(OutlineCellPainter, GroupsAreDrawnHeavierThanOtherItemsWithTheGroupImage) {
    // Counts ink from x 20 on, right of the picture, so only the text's pixels are compared. Bold
    // glyphs should cover more of them.
    auto ink = [](std::int32_t type) {
        OneItem w;
        w.node->data.ItemType = type;
        w.node->data.Name = "Bookmarks and more";
        const QImage image = w.paint(0, QRect(0, 0, 300, 20));
        return paintedIn(image, QRect(20, 0, 280, 20));
    };
    EXPECT_GT(ink(ItemType::Group), ink(ItemType::Url));

    // A group with no name paints exactly its picture at imageRect and nothing else.
    OneItem w;
    w.node->data.ItemType = ItemType::Group;
    const QImage cell = w.paint(0, QRect(0, 0, 300, 20));
    QImage expected(cell.size(), cell.format());
    expected.fill(kBeneath);
    {
        QPainter p(&expected);
        ItemTypeImages::paint(p, ItemType::Group, OutlineCellPainter::imageRect(QRect(0, 0, 300, 20)));
    }
    EXPECT_EQ(cell, expected);
}

// The address plus 80 'W' characters is far wider than the column, and the painter must clip
// rather than shorten it.
TEST(OutlineCellPainter, ClipsALongUrlAtTheColumnEdgeInsteadOfShorteningIt) {
    OneItem w;
    w.node->data.ItemType = ItemType::Url;
    w.node->data.URL = "https://example.org/" + std::string(80, 'W');
    const QRect cell(0, 0, 300, 20);
    const QImage image = w.paint(OutlineModel::UrlColumn, cell);
    // For a cell at x 0 the text rectangle is (8, 0, 283, 19), so its last column is x 290.
    const QRect text = OutlineCellPainter::textRect(cell);

    // Nothing may be drawn from x 291 to the image's right end at x 399.
    EXPECT_EQ(paintedIn(image, QRect(text.right() + 1, 0, 400 - text.right() - 1, 20)), 0);
    // Up to the edge the glyphs are whole letters, not the dots of a "...": ink on many lines.
    int linesWithInk = 0;
    for (int y = 0; y < 20; ++y)
        linesWithInk += paintedIn(image, QRect(text.right() - 9, y, 10, 1)) > 0 ? 1 : 0;
    EXPECT_GE(linesWithInk, 6);
}

TEST(OutlineCellPainter, NeverSuppliesAnEditor) {
    OneItem w;
    QWidget parent;
    // The painter offers no editor, and its rows are 20 pixels tall.
    EXPECT_EQ(w.painter.createEditor(&parent, QStyleOptionViewItem(), w.model.indexOf(w.node)), nullptr);
    EXPECT_EQ(w.painter.sizeHint(QStyleOptionViewItem(), w.model.indexOf(w.node)).height(), 20);
}

// ---- Whole rows in LinksTree -----------------------------------------------------------------

TEST(OutlineCellPainter, ItemBackgroundsFillWholeRowsOfLinksTree) {
    // Two rows: one with a cyan BkColor, and one with red text and the default background.
    Outline outline;
    Node* cyan = outline.addChild(nullptr);
    cyan->data.Name = "Cyan row";
    cyan->data.ItemType = ItemType::Url;
    cyan->data.BkColor = 0xFFFF00;
    Node* plain = outline.addChild(nullptr);
    plain->data.Name = "Plain row";
    plain->data.ItemType = ItemType::Url;
    plain->data.Color = 0x0000FF;
    OutlineModel model(outline);
    OutlineView view(model);
    view.configureAsLinksTree();
    view.resize(1300, 200);
    view.show();

    const QColor cyanColour(0, 255, 255);
    auto rowPixels = [&](Node* node, int x) {
        const QImage image = view.viewport()->grab().toImage();
        const QRect row = view.visualRect(model.indexOf(node));
        return image.pixelColor(x, row.center().y());
    };
    // The header's length is where the columns end. The assertion keeps at least 20 pixels of
    // viewport past it, so columnsEnd + 10 is still inside the view.
    const int columnsEnd = view.header()->length();
    ASSERT_LT(columnsEnd, view.viewport()->width() - 20);
    // Indentation, inside the name column, the empty URL cell, the Note column, beyond the columns.
    for (int x : {3, 300, 750, 1100, columnsEnd + 10}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(rowPixels(cyan, x), cyanColour);
        EXPECT_EQ(rowPixels(plain, x), QColor(Qt::white));
    }

    // Selected, the row is tinted; the filled text cell keeps the item's colour exactly, while the
    // transparent text background of the other row takes the tint.
    outline.setSelected(cyan, true);
    outline.setSelected(plain, true);
    const QImage image = view.viewport()->grab().toImage();
    auto textArea = [&](Node* node) {
        const QRect cell = view.visualRect(model.indexOf(node));
        // The text starts 20 pixels (picture) plus 8 (margin) into the name cell, and one row is
        // dropped at the bottom like textRect. 100 pixels is wide enough to cover the text's fill.
        return QRect(cell.left() + 20 + 8, cell.top(), 100, cell.height() - 1);
    };
    auto count = [&](const QRect& area, const QColor& colour) {
        return pixelsLike(image, area, [&](QColor p) { return p == colour; });
    };
    // While selected, the filled text cell keeps exact cyan, but at x 700 the row is tinted, so no
    // exact cyan remains there. The plain row's text background shows no pure white either.
    EXPECT_GT(count(textArea(cyan), cyanColour), 30);
    EXPECT_EQ(count(QRect(700, textArea(cyan).top(), 100, 19), cyanColour), 0);
    EXPECT_EQ(count(textArea(plain), QColor(Qt::white)), 0);
}

} // namespace

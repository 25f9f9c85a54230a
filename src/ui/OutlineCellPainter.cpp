/*
 * Paints the outline's cells. paint reads the item type, colours and text through the model's
 * roles, draws the type's image in column zero, shortens the text with an ellipsis to fit and
 * draws it in the item's colours. The layout helpers imageRect, contentRect and textRect are
 * shared by paint and sizeHint, so measuring and drawing agree. laidOutText keeps prepared
 * QStaticText for each of the bold and normal fonts, keeping only texts painted more than once.
 * createEditor gives no editor, so cells are not edited in place.
 */
#include "OutlineCellPainter.h"

#include "ItemTypeImages.h"
#include "OutlineModel.h"
#include "collection/ItemType.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextOption>

#include <algorithm>

namespace {

// A role the model leaves empty gives the fallback; for example, a missing item type reads as
// ItemType::None.
std::int32_t number(const QModelIndex& index, int role, std::int32_t fallback) {
    const QVariant value = index.data(role);
    return value.isValid() ? value.toInt() : fallback;
}

constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;

} // namespace

QColor OutlineCellPainter::windowsColor(std::int32_t value) {
    // Red is the low byte, green the next and blue the third: 0x0000FF gives red 255, green 0,
    // blue 0; the top byte is ignored.
    const auto v = static_cast<std::uint32_t>(value);
    return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>((v >> 16) & 0xFF));
}

OutlineCellPainter::TextLook OutlineCellPainter::textLook(std::int32_t itemType, std::int32_t color,
                                                          std::int32_t bkColor) {
    TextLook look;
    look.bold = itemType == ItemType::Group;
    // Zero means no colour is set and gives black; a zero background likewise gives white in
    // rowBackground.
    look.text = color != 0 ? windowsColor(color) : QColor(Qt::black);
    look.background = rowBackground(bkColor);
    // The background is filled only when it is not white, so default rows keep what the view
    // painted.
    look.fillsBackground = look.background != QColor(Qt::white);
    return look;
}

QFont OutlineCellPainter::cellFont(std::int32_t itemType) {
    QFont font(QStringLiteral("Tahoma"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(9);
    // Boldness comes from textLook, so font and look agree that groups are bold.
    font.setBold(textLook(itemType, 0, 0).bold);
    return font;
}

QColor OutlineCellPainter::rowBackground(std::int32_t bkColor) {
    return bkColor != 0 ? windowsColor(bkColor) : QColor(Qt::white);
}

bool OutlineCellPainter::showsImage(int column, std::int32_t itemType) {
    return column == 0 && ItemTypeImages::has(itemType);
}

QRect OutlineCellPainter::imageRect(const QRect& cellRect) {
    const int size = ItemTypeImages::kSize;
    // Centred vertically: integer halving of the leftover height puts an odd pixel below the
    // image.
    return {cellRect.left() + kImageGap, cellRect.top() + (cellRect.height() - size) / 2, size, size};
}

QRect OutlineCellPainter::contentRect(const QRect& cellRect, int column, std::int32_t itemType) {
    if (!showsImage(column, itemType))
        return cellRect;
    QRect content = cellRect;
    // The text starts after a gap, the image and another gap; other columns and items without an
    // image use the whole cell.
    content.setLeft(cellRect.left() + kImageGap + ItemTypeImages::kSize + kImageGap);
    return content;
}

QRect OutlineCellPainter::textRect(const QRect& contentRect) {
    // Insets kTextMargin on both sides, plus one more pixel on the right and at the bottom.
    return contentRect.adjusted(kTextMargin, 0, -kTextMargin - 1, -1);
}

QString OutlineCellPainter::shortenedText(const QString& text, int width, const Measure& measure) {
    // A width of kNodeWidth less both outline margins, or more, returns the text whole without
    // measuring.
    if (width >= kNodeWidth - 2 * kOutlineMargin)
        return text;
    const QString ellipsis = QStringLiteral("...");
    // If even the ellipsis does not fit, nothing is drawn.
    if (measure(ellipsis) > width)
        return {};
    qsizetype length = text.size();
    // Drops characters from the end until the prefix plus the ellipsis fits; at length zero only
    // the ellipsis is left, which fits by the check above.
    for (; length > 0; --length) {
        // Cutting just before a low surrogate would leave its high surrogate alone at the end.
        if (length < text.size() && text.at(length).isLowSurrogate())
            continue; // never split a character in two
        if (measure(text.left(length) + ellipsis) <= width)
            break;
    }
    return text.left(length) + ellipsis;
}

OutlineCellPainter::OutlineCellPainter(QObject* parent) : QStyledItemDelegate(parent) {}

void OutlineCellPainter::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const std::int32_t itemType = number(index, OutlineModel::ItemTypeRole, ItemType::None);
    const int column = index.column();
    painter->save();
    // Clipping keeps drawing inside the cell; restore undoes the clip, font and pen afterwards.
    painter->setClipRect(option.rect, Qt::IntersectClip);

    if (showsImage(column, itemType))
        ItemTypeImages::paint(*painter, itemType, imageRect(option.rect));

    // An empty field, or a column that shows none, leaves the cell as the view painted it.
    const QString text = index.data(Qt::DisplayRole).toString();
    const QRect rect = textRect(contentRect(option.rect, column, itemType));
    if (!text.isEmpty()) {
        const TextLook look =
            textLook(itemType, number(index, OutlineModel::ColorRole, 0), number(index, OutlineModel::BkColorRole, 0));
        QFont font = cellFont(itemType);
        painter->setFont(font);
        // Metrics of the painter's device, so shortening measures at the resolution the text is
        // drawn at.
        const QFontMetrics metrics(font, painter->device());
        const QString shown =
            shortenedText(text, rect.width(), [&metrics](const QString& s) { return metrics.horizontalAdvance(s); });
        // The rectangle is invalid when the cell is narrower than the margins; nothing is drawn
        // then.
        if (!shown.isEmpty() && rect.isValid()) {
            painter->setClipRect(rect, Qt::IntersectClip);
            painter->setPen(look.text);
            if (const QStaticText* laidOut = laidOutText(shown, font)) {
                // Placed as drawing the text into the rectangle places it: left, centred vertically.
                const QFontMetricsF lineMetrics(font, painter->device());
                // Ascent plus descent is the line's height, so the text is centred as drawText's
                // vertical centring would place it.
                const qreal height = lineMetrics.ascent() + lineMetrics.descent();
                const QPointF at(rect.left(), rect.top() + (rect.height() - height) / 2);
                if (look.fillsBackground)
                    painter->fillRect(QRectF(at, QSizeF(laidOut->size().width(), height)).toAlignedRect() & rect,
                                      look.background);
                painter->drawStaticText(at, *laidOut);
            } else {
                if (look.fillsBackground)
                    painter->fillRect(painter->boundingRect(rect, kTextFlags, shown) & rect, look.background);
                painter->drawText(rect, kTextFlags, shown);
            }
        }
    }
    painter->restore();
}

const QStaticText* OutlineCellPainter::laidOutText(const QString& shown, const QFont& font) const {
    // A text with a tab or a line break is drawn as one line by the text drawing's own rules.
    if (std::any_of(shown.begin(), shown.end(), [](QChar c) {
            // Codes below 0x20 include the tab and the newline.
            return c.unicode() < 0x20 || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
        }))
        return nullptr;
    // Slot 1 serves the bold font and slot 0 the normal one; a change of font in a slot, such as
    // its size, empties it, since layouts depend on the font.
    LaidOut& kept = laidOut_[font.bold() ? 1 : 0];
    if (font != kept.font) {
        kept.texts.clear();
        kept.seenOnce.clear();
        kept.font = font;
    }
    // The rows on screen hold a few hundred texts: once many more were laid out, most are no longer shown.
    if (kept.texts.size() >= kLaidOutTexts || kept.seenOnce.size() >= kLaidOutTexts) {
        kept.texts.clear();
        kept.seenOnce.clear();
    }
    auto found = kept.texts.find(shown);
    if (found == kept.texts.end()) {
        // A text shown once (a page scrolled past) is drawn as it comes, which costs less than laying
        // it out to keep; one painted again is kept from then on.
        if (!kept.seenOnce.contains(shown)) {
            kept.seenOnce.insert(shown);
            return nullptr;
        }
        // On its second paint a text moves from seenOnce to the kept layouts.
        kept.seenOnce.remove(shown);
        QStaticText text(shown);
        text.setTextFormat(Qt::PlainText);
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        text.setTextOption(option);
        // Laid out once here, with no transform and the cell font; later paints reuse the layout.
        text.prepare(QTransform(), font);
        found = kept.texts.insert(shown, std::move(text));
    }
    // paint uses the pointer at once, before a further call can clear or insert into the hash.
    return &found.value();
}

QSize OutlineCellPainter::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const {
    const std::int32_t itemType = number(index, OutlineModel::ItemTypeRole, ItemType::None);
    const QFontMetrics metrics(cellFont(itemType));
    // A zero-width cell of row height makes contentRect's left edge the space the image takes: 0
    // without an image, two gaps plus kSize with one.
    const QRect cell(0, 0, 0, kRowHeight);
    const int imageSpace = contentRect(cell, index.column(), itemType).left();
    const int textWidth = metrics.horizontalAdvance(index.data(Qt::DisplayRole).toString());
    // Image space, the margins on both sides, textRect's one extra pixel and the full text width;
    // the height is always kRowHeight.
    return {imageSpace + 2 * kTextMargin + 1 + textWidth, kRowHeight};
}

QWidget* OutlineCellPainter::createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const {
    return nullptr;
}

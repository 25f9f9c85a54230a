#include "FoundRowPainter.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

#include <utility>

FoundRowPainter::FoundRowPainter(QObject* parent) : QStyledItemDelegate(parent) {}

void FoundRowPainter::resultShown() {
    last_ = std::move(shown_);
    shown_.clear();
}

void FoundRowPainter::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem row = option;
    initStyleOption(&row, index);
    const QWidget* widget = row.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    const QRect area = textArea(row);
    row.text.clear(); // the style draws all but the text
    row.features &= ~QStyleOptionViewItem::HasDisplay;
    style->drawControl(QStyle::CE_ItemViewItem, &row, painter, widget);

    QPalette::ColorGroup group = QPalette::Normal;
    if (!(row.state & QStyle::State_Enabled))
        group = QPalette::Disabled;
    else if (!(row.state & QStyle::State_Active))
        group = QPalette::Inactive;
    const bool selected = (row.state & QStyle::State_Selected) != 0;

    painter->save();
    painter->setClipRect(area, Qt::IntersectClip);
    painter->setFont(row.font);
    painter->setPen(row.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    const int lineHeight = QFontMetrics(row.font).height();
    QPointF at(area.left(), area.top() + (area.height() - 2 * lineHeight) / 2);
    for (const int role : {NameLineRole, DetailLineRole}) {
        painter->drawStaticText(at, laidOut(index.data(role).toString(), row.font, area.width()));
        at.ry() += lineHeight;
    }
    painter->restore();
}

const QStaticText& FoundRowPainter::laidOut(const QString& line, const QFont& font, int width) const {
    if (font != font_) {
        shown_.clear();
        last_.clear();
        font_ = font;
    }
    auto laid = shown_.find(line);
    if (laid == shown_.end()) {
        const auto earlier = last_.constFind(line);
        laid = shown_.insert(line, earlier != last_.cend() ? *earlier : Laid{});
    }
    if (laid->width != width) {
        QStaticText text(QFontMetrics(font).elidedText(line, Qt::ElideRight, width));
        text.setTextFormat(Qt::PlainText);
        text.prepare(QTransform(), font);
        *laid = Laid{text, width};
    }
    return laid->text;
}

QRect FoundRowPainter::textArea(const QStyleOptionViewItem& option) const {
    // The style leaves no room for a null picture, though the row has a decoration.
    const bool pictured = (option.features & QStyleOptionViewItem::HasDecoration) != 0 && !option.icon.isNull();
    QSize& areaFor = areaFor_[pictured ? 1 : 0];
    QRect& area = area_[pictured ? 1 : 0];
    if (option.rect.size() != areaFor) {
        QStyleOptionViewItem probe = option;
        probe.rect = QRect(QPoint(0, 0), option.rect.size());
        probe.text = QStringLiteral("W");
        probe.features |= QStyleOptionViewItem::HasDisplay;
        const QWidget* widget = option.widget;
        const QStyle* style = widget ? widget->style() : QApplication::style();
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        area = style->subElementRect(QStyle::SE_ItemViewItemText, &probe, widget).adjusted(margin, 0, -margin, 0);
        areaFor = option.rect.size();
    }
    return area.translated(option.rect.topLeft());
}

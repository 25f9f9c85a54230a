// Paints a row of the found item list: the background, selection and item picture as the style
// draws any list row, then the row's two lines (the name; the address and the groups above it), each
// shortened with "…" to the row's width.
//
// Laying text out is most of a repaint, and the style lays each row's text out several times over.
// Here a line is laid out once (QStaticText) and kept while its row stays on screen: a key typed
// usually keeps many of the rows the key before it showed, so those cost only their drawing.
#pragma once

#include <QHash>
#include <QRect>
#include <QStaticText>
#include <QStyledItemDelegate>

class FoundRowPainter : public QStyledItemDelegate {
    Q_OBJECT
public:
    // The model's roles for the two lines; Qt::DisplayRole holds them joined by a line break.
    enum Role { NameLineRole = Qt::UserRole + 1, DetailLineRole };

    explicit FoundRowPainter(QObject* parent = nullptr);

    // The row's size stays the style's, from the joined text: the list scrolls sideways to a long line.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // A new result is shown: lines laid out for the result before the last one are let go.
    void resultShown();

private:
    struct Laid {
        QStaticText text;
        int width = -1; // the width it was shortened to
    };
    const QStaticText& laidOut(const QString& line, const QFont& font, int width) const;
    // Where the text goes in this option's row: the style's text area less its margins.
    QRect textArea(const QStyleOptionViewItem& option) const;

    mutable QHash<QString, Laid> shown_; // lines of the current result painted so far
    mutable QHash<QString, Laid> last_;  // lines of the result before it
    mutable QFont font_;
    // textArea() for a row at (0, 0), without and with a picture: rows differ only in where they are.
    mutable QSize areaFor_[2];
    mutable QRect area_[2];
};

// The list of found items shown by the find bar and the quick launcher: each row the item's picture,
// its name, and below it the address and the groups above the item ("Work › Tools").
//
// A row's text is made when the view first asks for it, so a key typed costs the rows on screen, not
// the whole result. Rows of a result that is no longer current (an item may have left the outline
// since) are not read from their nodes: they show what was made of them before, or nothing, until the
// next result.
#pragma once

#include "collection/Outline.h"
#include "find/Finder.h"

#include <QListView>

class FoundRowPainter;

class FoundItemList : public QListView {
    Q_OBJECT
public:
    explicit FoundItemList(QWidget* parent = nullptr);

    // Shows the items of a result of `finder`, the first one current.
    void showResult(const Finder& finder, const FindResult& result);
    // How many rows the list holds.
    int count() const;
    // The row of the current item, -1 when the list is empty.
    int currentRow() const;
    // Moves the current row by `delta` rows, staying inside the list.
    void moveCurrent(int delta);
    // The rows as shown: "name\naddress · path", for tests and tool tips alike.
    QString rowText(int row) const;

signals:
    // A row was activated (double click, or Enter in the list).
    void rowActivated(int row);

private:
    class Rows;
    Rows* rows_;
    FoundRowPainter* painter_;
};

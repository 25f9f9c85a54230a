// The rows of the check window: one per item checked, with what the last check of its address found.
// The items come from a list that follows the outline (an item deleted leaves it, an undone
// deletion brings it back); the results from the records of the checks. The filter shows the rows
// of one result, and sorts with the model's own comparison rather than by the texts shown.
#pragma once

#include "health/CheckedItems.h"
#include "health/HealthRecords.h"

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>

#include <optional>

class LinkCheckModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Name, Result, Status, Address, FinalAddress, Place, FailingSince, ColumnCount };

    LinkCheckModel(CheckedItems& items, const HealthRecords& records, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The items and the records changed as a whole (another scope, another file).
    void resetRows();
    // The record of a key changed: its rows show it.
    void recordChanged(const std::string& key);

    const CheckedItems::Row& row(int i) const { return items_.row(static_cast<std::size_t>(i)); }
    // The record of a row's address, or nullptr before any check of it.
    const HealthRecord* recordOf(int row) const;
    // Whether row a comes before row b by the column.
    bool lessThan(int a, int b, int column) const;

signals:
    // Items changed in the outline: deleted, brought back, renamed or given another address.
    void itemsChanged();

private:
    void rowsChanged(std::size_t first, std::size_t last);

    CheckedItems& items_;
    const HealthRecords& records_;
};

// Which rows the window shows: those of every result, of one, those not OK, or those not checked
// yet; rows of items no longer in the outline never.
class LinkCheckFilter : public QSortFilterProxyModel {
    Q_OBJECT
public:
    enum Choice { AllResults = -1, NotOk = -2, NotChecked = -3 }; // else a LinkResult

    explicit LinkCheckFilter(LinkCheckModel& model, QObject* parent = nullptr);
    void choose(int choice);
    int choice() const { return choice_; }
    // Filters the rows again: their results, or whether their items are in the outline, changed.
    void refilter() { invalidateFilter(); }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    LinkCheckModel& model_;
    int choice_ = AllResults;
};

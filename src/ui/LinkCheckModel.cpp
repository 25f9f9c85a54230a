/*
 * Serves the check window's table: each row is an item of the CheckedItems list, and each column
 * reads either the item's outline node or the HealthRecord stored under the row's target key. The
 * model keeps no copy of either. It learns of changes from the item list's callback, set in the
 * constructor, and from recordChanged, and answers each with dataChanged over whole rows.
 * LinkCheckFilter hides rows whose item has left the outline and rows not of the chosen result. It
 * sorts by calling the model's lessThan with source rows, so a column sorts by value (result rank,
 * status number, time) rather than by the text shown.
 */
#include "LinkCheckModel.h"

#include "collection/DisplayText.h"
#include "find/FoundItems.h"
#include "platform/qt/QtText.h"
#include "ui/ItemTypeImages.h"

#include <QDateTime>

#include <limits>

namespace {

// A path target shows its path; a target of any other kind shows its address string.
std::string addressOf(const CheckTarget& target) {
    return target.kind == CheckKind::Path ? target.path.path : target.address;
}

// A nonzero status goes before the detail, so status 404 with detail "Not Found" gives "404 Not
// Found"; status 0 gives the detail alone.
QString statusText(const HealthRecord& record) {
    const QString detail = displayString(record.detail);
    return record.status ? QString::number(record.status) + ' ' + detail : detail;
}

// Seconds since the epoch, shown in local time to the minute.
QString timeText(std::int64_t seconds) {
    return QDateTime::fromSecsSinceEpoch(seconds).toString(QStringLiteral("yyyy-MM-dd hh:mm"));
}

// Compares a and b as three-way results: negative, zero, positive.
template <class T> int compared(const T& a, const T& b) { return a < b ? -1 : (b < a ? 1 : 0); }

} // namespace

LinkCheckModel::LinkCheckModel(CheckedItems& items, const HealthRecords& records, QObject* parent)
    : QAbstractTableModel(parent), items_(items), records_(records) {
    // The item list reports changed rows as an index range. They are repainted here, and
    // itemsChanged lets the window filter again, because a row may have left the outline or come
    // back to it.
    items_.setOnRowsChanged([this](std::size_t first, std::size_t last) {
        rowsChanged(first, last);
        emit itemsChanged();
    });
}

// A flat table: only the invisible root has rows.
int LinkCheckModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(items_.size());
}

int LinkCheckModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

// Records are found by the target's key, so rows whose targets share a key show one record.
const HealthRecord* LinkCheckModel::recordOf(int i) const { return records_.find(row(i).target.key); }

QVariant LinkCheckModel::data(const QModelIndex& index, int role) const {
    // A row whose item is no longer in the outline answers nothing for any role.
    if (!index.isValid() || !row(index.row()).present)
        return {};
    const CheckedItems::Row& r = row(index.row());
    const HealthRecord* record = recordOf(index.row());
    // Only the Name column carries the item type's picture; a type without one gets a null icon.
    if (role == Qt::DecorationRole && index.column() == Name)
        return ItemTypeImages::icon(r.node->data.ItemType);
    if (role == Qt::ToolTipRole && index.column() == Status && record)
        return statusText(*record);
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case Name:
        return displayString(r.node->data.Name);
    case Result:
        // A row without a record reads "Not checked" here, while the other record columns are left
        // empty.
        return record ? displayString(shownResult(*record)) : QStringLiteral("Not checked");
    case Status:
        return record ? statusText(*record) : QString();
    case Address:
        return displayString(addressOf(r.target));
    case FinalAddress:
        return record ? displayString(record->finalAddress) : QString();
    case Place:
        return displayString(groupPath(items_.outline(), r.node));
    case FailingSince:
        // A failingSince of 0 counts as not failing and shows nothing.
        return record && record->failingSince ? timeText(record->failingSince) : QString();
    default:
        return {};
    }
}

QVariant LinkCheckModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // The captions follow the order of the Column enum; a section outside 0..ColumnCount-1 gets no
    // header.
    static const char* const captions[] = {"Name",          "Result", "Status",       "Address",
                                           "Final Address", "Place",  "Failing Since"};
    return section >= 0 && section < ColumnCount ? QString::fromLatin1(captions[section]) : QVariant();
}

bool LinkCheckModel::lessThan(int a, int b, int column) const {
    const CheckedItems::Row &ra = row(a), &rb = row(b);
    // A present row comes before an absent one. Two absent rows are false both ways, so they are
    // equal here and skip the row-number tie-break.
    if (!ra.present || !rb.present)
        return ra.present > rb.present;
    const HealthRecord *xa = recordOf(a), *xb = recordOf(b);
    // Rows not checked yet come after the others; links that work come after those failing.
    auto resultRank = [](const HealthRecord* x) { return x ? static_cast<int>(x->result) : 99; };
    // A row that is not failing, or has no record, gets the largest time, so the oldest failures
    // lead an ascending sort.
    auto failing = [](const HealthRecord* x) {
        return x && x->failingSince ? x->failingSince : std::numeric_limits<std::int64_t>::max();
    };
    int order = 0;
    switch (column) {
    case Name:
        order = compared(ra.node->data.Name.view(), rb.node->data.Name.view());
        break;
    case Result:
        order = compared(resultRank(xa), resultRank(xb));
        break;
    case Status:
        // A missing record counts as status 0, the same as a record without a status.
        order = compared(xa ? xa->status : 0, xb ? xb->status : 0);
        break;
    case Address:
        order = compared(addressOf(ra.target), addressOf(rb.target));
        break;
    case FinalAddress:
        // A missing record sorts as an empty final address.
        order = compared(xa ? xa->finalAddress : "", xb ? xb->finalAddress : "");
        break;
    case Place:
        order = compared(groupPath(items_.outline(), ra.node), groupPath(items_.outline(), rb.node));
        break;
    case FailingSince:
        order = compared(failing(xa), failing(xb));
        break;
    }
    return order != 0 ? order < 0 : a < b; // equals stay in the outline's order
}

// An empty reset pair: the views and the filter drop everything they knew and ask again, after the
// item list and the records were replaced in place.
void LinkCheckModel::resetRows() {
    beginResetModel();
    endResetModel();
}

void LinkCheckModel::recordChanged(const std::string& key) {
    // Every row whose target has this key is repainted, with one dataChanged per row.
    for (std::size_t i : items_.rowsOf(key))
        rowsChanged(i, i);
}

void LinkCheckModel::rowsChanged(std::size_t first, std::size_t last) {
    // Covers every column of rows first..last.
    emit dataChanged(index(static_cast<int>(first), 0), index(static_cast<int>(last), ColumnCount - 1));
}

LinkCheckFilter::LinkCheckFilter(LinkCheckModel& model, QObject* parent)
    : QSortFilterProxyModel(parent), model_(model) {
    setSourceModel(&model);
    // Sorted and filtered again when asked (invalidate), not on every answer: rows stay where the
    // reader sees them while a check runs.
    setDynamicSortFilter(false);
}

// The rows are filtered again at once, and the sort order stays as it is.
void LinkCheckFilter::choose(int choice) {
    choice_ = choice;
    invalidateFilter();
}

bool LinkCheckFilter::filterAcceptsRow(int sourceRow, const QModelIndex&) const {
    // An absent row is hidden under every choice, "All results" included.
    if (!model_.row(sourceRow).present)
        return false;
    const HealthRecord* record = model_.recordOf(sourceRow);
    switch (choice_) {
    case AllResults:
        return true;
    case NotOk:
        return record && record->result != LinkResult::Ok;
    case NotChecked:
        return !record;
    default:
        // A choice of 0 or more is a LinkResult value; only rows whose record has exactly that
        // result pass.
        return record && static_cast<int>(record->result) == choice_;
    }
}

bool LinkCheckFilter::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    // Source row numbers are passed on. Only the left index's column is used, since the proxy
    // compares indexes of a single column when it sorts.
    return model_.lessThan(left.row(), right.row(), left.column());
}

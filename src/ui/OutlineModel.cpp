/*
 * Adapts an Outline to Qt's item model, with each index carrying its Node pointer so rows, texts
 * and record numbers are read straight from the nodes. The outline's listener calls become Qt's
 * begin/end signals. Each about-to call raises structureChanges_ and its matching done call lowers
 * it, so changingStructure() holds between them; the outline must send these calls in pairs.
 * Besides that counter, the model keeps only the header images.
 */
#include "OutlineModel.h"

#include "collection/DisplayText.h"
#include "notes/StoredNote.h"
#include "platform/qt/QtText.h"

namespace {

// Indexed by Column, so the order must follow the enum; ColumnCount sizes the array.
const char* const kHeaders[OutlineModel::ColumnCount] = {"name",   "Type", "HotKey",     "URL",
                                                         "Params", "Dir",  "AccessInfo", "Note"};

} // namespace

OutlineModel::OutlineModel(Outline& outline, QObject* parent) : QAbstractItemModel(parent), outline_(outline) {
    // The model listens from construction until its destructor, so the outline must outlive it.
    outline_.addListener(this);
}

OutlineModel::~OutlineModel() { outline_.removeListener(this); }

Node* OutlineModel::nodeAt(const QModelIndex& index) const {
    // Holds because every valid index comes from index() or indexOf(), which store the Node in
    // internalPointer.
    return index.isValid() ? static_cast<Node*>(index.internalPointer()) : nullptr;
}

QModelIndex OutlineModel::indexOf(const Node* node, int column) const {
    // The root has no row of its own, so it maps to the invalid index, as null does.
    if (!node || node == outline_.root())
        return {};
    return createIndex(node->index(), column, const_cast<Node*>(node));
}

namespace {
constexpr int kRowsFetchedAhead = 4;
}

QModelIndex OutlineModel::index(int row, int column, const QModelIndex& parent) const {
    if (!hasIndex(row, column, parent))
        return {};
    Node* p = parent.isValid() ? nodeAt(parent) : outline_.root();
    // The tree view's layout asks for every shown row in order and then reads each row's node (its
    // children): the node a few rows on is fetched meanwhile, instead of being waited for then.
    if (const int ahead = row + kRowsFetchedAhead; ahead < p->childCount())
        __builtin_prefetch(&p->child(ahead)->children());
    return createIndex(row, column, p->child(row));
}

QModelIndex OutlineModel::parent(const QModelIndex& child) const {
    Node* node = nodeAt(child);
    return node ? indexOf(node->parent()) : QModelIndex();
}

int OutlineModel::rowCount(const QModelIndex& parent) const {
    // Only column-0 indexes have children, so a cell in another column reports no rows.
    if (parent.isValid() && parent.column() != 0)
        return 0;
    Node* p = parent.isValid() ? nodeAt(parent) : outline_.root();
    return p->childCount();
}

int OutlineModel::columnCount(const QModelIndex&) const { return ColumnCount; }

QVariant OutlineModel::data(const QModelIndex& index, int role) const {
    Node* node = nodeAt(index);
    if (!node)
        return {};
    const LinkItem& item = node->data;
    switch (role) {
    case ItemTypeRole:
        return item.ItemType;
    case ColorRole:
        return item.Color;
    case BkColorRole:
        return item.BkColor;
    case Qt::DisplayRole:
        break;
    default:
        return {};
    }
    // Only these columns show a field; the others stay empty whatever the item holds.
    switch (index.column()) {
    case NameColumn:
        return displayString(item.Name);
    case HotKeyColumn:
        return displayString(item.HotKey);
    case UrlColumn:
        return displayString(item.URL);
    case ParamsColumn:
        return displayString(item.Params);
    case NoteColumn:
        // Only the note's first line is shown, so a multi-line note fits one row.
        return displayString(Notes::firstLineOf(Notes::noteOf(item)));
    default:
        return {};
    }
}

QVariant OutlineModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return {};
    // An empty icon falls through, so that column's header shows only its text.
    if (role == Qt::DecorationRole && !headerImages_[section].isNull())
        return headerImages_[section];
    if (role != Qt::DisplayRole)
        return {};
    return QString::fromLatin1(kHeaders[section]);
}

void OutlineModel::setHeaderImage(int section, const QIcon& image) {
    if (section < 0 || section >= ColumnCount)
        return;
    headerImages_[section] = image;
    emit headerDataChanged(Qt::Horizontal, section, section);
}

Qt::ItemFlags OutlineModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    // A row without children says so: the tree view's layout, which visits every shown row after each
    // insertion, removal or move, then asks it neither for children nor whether it is expanded. The flag
    // is asked afresh each time, so a first child inserted later is seen.
    const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return nodeAt(index)->childCount() == 0 ? flags | Qt::ItemNeverHasChildren : flags;
}

void OutlineModel::nodesAboutToBeInserted(Node* parent, int first, int last) {
    // Raised before beginInsertRows and lowered after endInsertRows, so views see
    // changingStructure() during both signals.
    ++structureChanges_;
    beginInsertRows(indexOf(parent), first, last);
}

void OutlineModel::nodesInserted(Node*, int, int) {
    endInsertRows();
    --structureChanges_;
}

void OutlineModel::nodesAboutToBeRemoved(Node* parent, int first, int last) {
    ++structureChanges_;
    beginRemoveRows(indexOf(parent), first, last);
}

void OutlineModel::nodesRemoved(Node*, int, int) {
    endRemoveRows();
    --structureChanges_;
}

void OutlineModel::nodeAboutToBeMoved(Node* node, Node* newParent, int destinationRow) {
    ++structureChanges_;
    // One node moves at a time, so the source range is the node's own row twice.
    beginMoveRows(indexOf(node->parent()), node->index(), node->index(), indexOf(newParent), destinationRow);
}

void OutlineModel::nodeMoved(Node*) {
    endMoveRows();
    --structureChanges_;
}

void OutlineModel::rowChanged(Node* node) {
    // Covers every column of the row, since the painter reads the record roles in each.
    if (node && node != outline_.root())
        emit dataChanged(indexOf(node, 0), indexOf(node, ColumnCount - 1));
}

void OutlineModel::statesChanged(Node* node) { rowChanged(node); }

void OutlineModel::recordChanged(Node* node) { rowChanged(node); }

void OutlineModel::allStatesChanged() {
    // The range spans the top-level rows only. On an empty outline nothing is emitted, because
    // index(-1, …) would be invalid.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
}

void OutlineModel::aboutToReset() {
    ++structureChanges_;
    beginResetModel();
}

void OutlineModel::reset() {
    endResetModel();
    --structureChanges_;
}

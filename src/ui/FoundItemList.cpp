#include "FoundItemList.h"

#include "collection/DisplayText.h"
#include "find/FoundItems.h"
#include "platform/qt/QtText.h"
#include "ui/FoundRowPainter.h"
#include "ui/ItemTypeImages.h"

#include <QAbstractListModel>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace {

// One icon per type for the life of the program: making one per row would cost more than the search.
const QIcon& pictureOf(std::int32_t itemType) {
    static std::array<QIcon, ItemTypeImages::kCount> icons;
    static const QIcon none;
    if (!ItemTypeImages::has(itemType))
        return none;
    QIcon& icon = icons[static_cast<std::size_t>(itemType)];
    if (icon.isNull())
        icon = ItemTypeImages::icon(itemType);
    return icon;
}

} // namespace

// The found items as rows, each made on first use and kept until the next result.
class FoundItemList::Rows final : public QAbstractListModel {
public:
    explicit Rows(QObject* parent) : QAbstractListModel(parent) {}

    void show(const Finder& finder, const FindResult& result) {
        beginResetModel();
        finder_ = &finder;
        result_ = result;
        made_.assign(result.items.size(), std::nullopt);
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(made_.size());
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= rowCount())
            return {};
        const Row* row = rowAt(static_cast<std::size_t>(index.row()));
        if (!row)
            return {};
        switch (role) {
        case Qt::DisplayRole:
            return row->text;
        case Qt::DecorationRole:
            return pictureOf(row->itemType);
        case FoundRowPainter::NameLineRole:
            return oneLine(row->text.left(row->nameLength));
        case FoundRowPainter::DetailLineRole:
            return oneLine(row->text.mid(row->nameLength + 1));
        default:
            return {};
        }
    }

    QString text(int row) const {
        const Row* made = row >= 0 && row < rowCount() ? rowAt(static_cast<std::size_t>(row)) : nullptr;
        return made ? made->text : QString();
    }

private:
    struct Row {
        QString text; // the name, a line break, the address and the groups
        qsizetype nameLength = 0;
        std::int32_t itemType = 0;
    };

    // A name or an address may hold line breaks of its own; a row shows each as a space.
    static QString oneLine(QString text) {
        for (QChar& c : text)
            if (c == u'\n' || c == u'\r')
                c = u' ';
        return text;
    }

    const Row* rowAt(std::size_t row) const {
        std::optional<Row>& made = made_[row];
        if (!made && finder_ && finder_->isCurrent(result_)) {
            const Node* node = result_.items[row];
            const LinkItem& d = node->data;
            QString second = displayString(std::string_view(d.URL));
            const std::string path = groupPath(finder_->outline(), node);
            if (!path.empty())
                second += (second.isEmpty() ? "" : "  \u00B7  ") + displayString(path);
            const QString name = displayString(std::string_view(d.Name));
            made = Row{name + "\n" + second, name.size(), d.ItemType};
        }
        return made ? &*made : nullptr;
    }

    const Finder* finder_ = nullptr;
    FindResult result_;
    mutable std::vector<std::optional<Row>> made_;
};

FoundItemList::FoundItemList(QWidget* parent)
    : QListView(parent), rows_(new Rows(this)), painter_(new FoundRowPainter(this)) {
    setObjectName("FoundItemList");
    setModel(rows_);
    setItemDelegate(painter_);
    setIconSize(QSize(ItemTypeImages::kSize, ItemTypeImages::kSize));
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::NoFocus); // the keyboard stays in the box above; Up and Down move the list
    connect(this, &QAbstractItemView::activated, this,
            [this](const QModelIndex& index) { emit rowActivated(index.row()); });
}

void FoundItemList::showResult(const Finder& finder, const FindResult& result) {
    painter_->resultShown();
    rows_->show(finder, result);
    if (count() > 0)
        setCurrentIndex(rows_->index(0));
}

int FoundItemList::count() const { return rows_->rowCount(); }

int FoundItemList::currentRow() const {
    const QModelIndex current = QListView::currentIndex();
    return current.isValid() ? current.row() : -1;
}

void FoundItemList::moveCurrent(int delta) {
    if (count() == 0)
        return;
    setCurrentIndex(rows_->index(std::clamp(currentRow() + delta, 0, count() - 1)));
}

QString FoundItemList::rowText(int row) const { return rows_->text(row); }

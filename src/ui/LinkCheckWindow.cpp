/*
 * Runs link checks for a chosen part of the outline and shows the results as they come in. open()
 * loads the kept records from the collection's results file and fills the item list; it then
 * either shows the kept results or starts a full check once the event loop runs. start() hands the
 * targets to run_, whose per-answer callback only queues keys; a single-shot timer then repaints
 * the changed rows and updates the progress and counts in batches. When a run ends, the records
 * are cut down to links still in the outline and written on a background thread. The buttons act
 * on the chosen rows through the Actions callbacks, and the window changes the outline only
 * through them.
 */
#include "LinkCheckWindow.h"

#include "health/HealthFile.h"
#include "platform/qt/QtText.h"
#include "ui/LinkCheckModel.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace {

// How often answers that came meanwhile are shown: often enough to watch, seldom enough to cost
// the window nothing.
constexpr int kRefreshMilliseconds = 200;

QString number(std::size_t n) { return QLocale().toString(static_cast<qulonglong>(n)); }

// "1 item", "12 items".
QString items(std::size_t n) { return number(n) + (n == 1 ? QStringLiteral(" item") : QStringLiteral(" items")); }

} // namespace

LinkCheckWindow::LinkCheckWindow(Outline& outline, LinkProbe& probe, Actions actions, QWidget* parent)
    : QWidget(parent, Qt::Window), outline_(outline), actions_(std::move(actions)),
      run_(probe, records_, [] { return QDateTime::currentSecsSinceEpoch(); }), items_(outline),
      model_(std::make_unique<LinkCheckModel>(items_, records_)) {
    setObjectName("LinkCheckWindow");
    setWindowTitle("Check Links");
    resize(960, 540);
    // The filter is a Qt child of the window; the model is owned through model_.
    filterModel_ = new LinkCheckFilter(*model_, this);
    // A single writer thread, so saves of the results file run one after another, never two at
    // once.
    resultsWriter_.setMaxThreadCount(1);

    scope_ = new QLabel(this);
    filterBox_ = new QComboBox(this);
    filterBox_->setObjectName("LinkCheckFilter");
    // Each entry's data is the choice handed to LinkCheckFilter::choose: one of the negative
    // choices, or a LinkResult value.
    filterBox_->addItem("All results", int(LinkCheckFilter::AllResults));
    filterBox_->addItem("Not OK", int(LinkCheckFilter::NotOk));
    for (LinkResult result : kAllResults)
        filterBox_->addItem(displayString(resultWord(result)), static_cast<int>(result));
    filterBox_->addItem("Not checked yet", int(LinkCheckFilter::NotChecked));
    connect(filterBox_, &QComboBox::currentIndexChanged, this,
            [this] { filterModel_->choose(filterBox_->currentData().toInt()); });
    auto* top = new QHBoxLayout;
    top->addWidget(scope_, 1);
    top->addWidget(new QLabel("Show:", this));
    top->addWidget(filterBox_);

    progress_ = new QProgressBar(this);
    count_ = new QLabel(this);
    count_->setObjectName("LinkCheckCount");
    cancel_ = new QPushButton("Cancel", this);
    cancel_->setObjectName("CancelCheckButton");
    connect(cancel_, &QPushButton::clicked, this, &LinkCheckWindow::cancel);
    auto* progressRow = new QHBoxLayout;
    progressRow->addWidget(progress_, 1);
    progressRow->addWidget(count_);
    progressRow->addWidget(cancel_);

    list_ = new QTreeView(this);
    list_->setObjectName("LinkCheckList");
    list_->setModel(filterModel_);
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setAlternatingRowColors(true);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->header()->setSortIndicator(-1, Qt::AscendingOrder); // the outline's order until a column is chosen
    list_->setSortingEnabled(true);
    // Failing Since is left out of this list and keeps the view's default width.
    for (auto [column, width] : {std::pair{LinkCheckModel::Name, 220},
                                 {LinkCheckModel::Result, 90},
                                 {LinkCheckModel::Status, 170},
                                 {LinkCheckModel::Address, 260},
                                 {LinkCheckModel::FinalAddress, 200},
                                 {LinkCheckModel::Place, 160}})
        list_->setColumnWidth(column, width);
    // Lets eventFilter catch Return and Enter in the list.
    list_->installEventFilter(this);
    connect(list_, &QTreeView::doubleClicked, this, [this] { showSelected(); });
    // Update, Delete and Mark are enabled or disabled to follow the chosen rows.
    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { showChoiceState(); });

    message_ = new QLabel(this);
    message_->setObjectName("LinkCheckMessage");
    message_->setWordWrap(true);

    auto* column = new QVBoxLayout(this);
    column->addLayout(top);
    column->addLayout(progressRow);
    column->addWidget(list_, 1);
    column->addWidget(buildButtons());
    column->addWidget(message_);

    // Single-shot, and started only when it is not already running, so all answers that arrive
    // within one interval share a single refresh.
    refresh_ = new QTimer(this);
    refresh_->setSingleShot(true);
    refresh_->setInterval(kRefreshMilliseconds);
    connect(refresh_, &QTimer::timeout, this, &LinkCheckWindow::refreshList);
    // A zero-interval single shot: checkAll runs once control is back in the event loop, after
    // open() has shown the window.
    startSoon_ = new QTimer(this);
    startSoon_->setSingleShot(true);
    startSoon_->setInterval(0);
    connect(startSoon_, &QTimer::timeout, this, &LinkCheckWindow::checkAll);
    // Items deleted, brought back or edited in the outline: shown at the next refresh.
    connect(model_.get(), &LinkCheckModel::itemsChanged, this, [this] {
        // Makes the next refresh filter again even under "All results", where refreshList
        // otherwise skips refiltering.
        refilterDue_ = true;
        if (!refresh_->isActive())
            refresh_->start();
    });
    // Only the key is queued for each answer; its rows are repainted at the next refresh.
    run_.setOnChecked([this](const CheckTarget& target, const HealthRecord&) { checked(target); });
    run_.setOnFinished([this] { ended(); });
    // Nothing is chosen yet, so Update, Delete and Mark start disabled.
    showChoiceState();
}

LinkCheckWindow::~LinkCheckWindow() {
    // The finish callback is cleared before cancelling, so a run that ends on cancel does not call
    // ended(), which would refresh and save results, on a window being destroyed.
    run_.setOnFinished({});
    run_.cancel();
}

QWidget* LinkCheckWindow::buildButtons() {
    auto* row = new QWidget(this);
    auto* buttons = new QHBoxLayout(row);
    buttons->setContentsMargins(0, 0, 0, 0);
    // Makes a button in the row and connects it to the slot. The button is returned so the window
    // can enable or disable it later.
    auto add = [&](const char* caption, const char* name, const char* tip, void (LinkCheckWindow::*slot)()) {
        auto* b = new QPushButton(caption, row);
        b->setObjectName(name);
        b->setToolTip(tip);
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
        return b;
    };
    checkAll_ = add("Check &All", "CheckAllButton", "Checks every item listed.", &LinkCheckWindow::checkAll);
    checkAgain_ = add("Check A&gain", "CheckAgainButton", "Checks again the items whose last result was not OK.",
                      &LinkCheckWindow::checkAgain);
    buttons->addSpacing(24);
    update_ = add("&Update Moved Addresses", "UpdateMovedButton",
                  "Writes the new addresses into the chosen items that moved.", &LinkCheckWindow::updateMoved);
    delete_ = add("&Delete", "DeleteCheckedButton", "Deletes the chosen items, with the items below them.",
                  &LinkCheckWindow::deleteSelected);
    mark_ = add("&Mark…", "MarkCheckedButton", "Gives the chosen items a row colour in the outline.",
                &LinkCheckWindow::markSelected);
    buttons->addStretch(1);
    auto* close = new QPushButton("Close", row);
    // Closing goes through closeEvent, which cancels a running check.
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    buttons->addWidget(close);
    return row;
}

void LinkCheckWindow::setClock(LinkCheckRun::Now now) { run_.setNow(std::move(now)); }

void LinkCheckWindow::open(CheckScope scope, bool wholeCollection, const std::string& resultsPath) {
    // A pending start and a running check are stopped before the records and items they use are
    // replaced.
    startSoon_->stop();
    cancel();
    resultsPath_ = resultsPath;
    // Cleared first, so a missing or unreadable file leaves no records and every row shows "Not
    // checked".
    records_ = {};
    message_->clear();
    // Without a path, nothing is loaded and keepResults writes nothing.
    if (resultsPath_.empty()) {
        message_->setText("The results are not kept: the collection has no file yet.");
    } else {
        try {
            HealthFileContent kept = loadHealthFile(resultsPath_);
            records_ = std::move(kept.records);
            if (kept.skippedLines)
                message_->setText(QStringLiteral("%1 damaged lines of \"%2\" were left out.")
                                      .arg(number(kept.skippedLines), displayString(resultsPath_)));
        } catch (const HealthFileError& e) {
            message_->setText(QStringLiteral("The results of earlier checks could not be read from \"%1\": %2")
                                  .arg(displayString(resultsPath_), displayString(e.what())));
        }
    }
    notChecked_ = scope.notChecked;
    wholeCollection_ = wholeCollection;
    const std::size_t listed = scope.items.size();
    items_.reset(std::move(scope.items));
    model_->resetRows(); // the filter filters every row anew
    scopeText_ = (wholeCollection ? QStringLiteral("The whole collection: %1 to check")
                                  : QStringLiteral("The selected items and those below them: %1 to check"))
                     .arg(items(listed));
    scope_->setText(scopeText_);
    bringToFront();
    list_->setFocus(Qt::OtherFocusReason);
    list_->setCurrentIndex(filterModel_->index(0, 0)); // chosen, so that the keys act on a row at once
    // If any listed row's key already has a record, the earlier results are shown and no check
    // starts; otherwise a full check is started.
    bool anyKept = false;
    for (std::size_t i = 0; i < items_.size() && !anyKept; ++i)
        anyKept = records_.find(items_.row(i).target.key) != nullptr;
    if (anyKept) {
        // A message from loading the file takes precedence over this hint.
        if (message_->text().isEmpty())
            message_->setText("The results of the last check. \"Check Again\" checks what was not OK.");
        showIdle();
    } else {
        startSoon_->start(); // the window is shown before the questions go out
    }
}

void LinkCheckWindow::bringToFront() {
    show();
    raise();
    activateWindow();
}

void LinkCheckWindow::checkAll() {
    // Only rows whose items are still in the outline are asked.
    std::vector<CheckTarget> targets;
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_.row(i).present)
            targets.push_back(items_.row(i).target);
    start(std::move(targets));
}

void LinkCheckWindow::checkAgain() {
    std::vector<CheckTarget> targets;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const CheckedItems::Row& row = items_.row(i);
        const HealthRecord* record = records_.find(row.target.key);
        // Asks again for rows never checked and for rows whose last result was anything but Ok,
        // such as a moved address.
        if (row.present && (!record || record->result != LinkResult::Ok))
            targets.push_back(row.target);
    }
    start(std::move(targets));
}

void LinkCheckWindow::start(std::vector<CheckTarget> targets) {
    startSoon_->stop();
    // A run in progress is cancelled before the new one starts.
    cancel();
    message_->clear();
    for (QPushButton* b : {checkAll_, checkAgain_})
        b->setEnabled(false);
    cancel_->setEnabled(true);
    progress_->setVisible(true);
    // A range of 0..0 shows a busy bar until refreshList sets the real total.
    progress_->setRange(0, 0);
    run_.start(std::move(targets)); // may end here and now: nothing to ask, or the answers came at once
    // Only a run still going needs this refresh for its total; a run that has ended is shown
    // through its finish callback.
    if (run_.running())
        refreshList();
}

void LinkCheckWindow::cancel() { run_.cancel(); }

void LinkCheckWindow::checked(const CheckTarget& target) {
    // A key may be queued more than once; each copy repaints its rows again.
    changedKeys_.push_back(target.key);
    if (!refresh_->isActive())
        refresh_->start();
}

void LinkCheckWindow::refreshList() {
    // Stopped, so a direct call is not followed by a timer refresh with nothing new.
    refresh_->stop();
    for (const std::string& key : changedKeys_)
        model_->recordChanged(key);
    changedKeys_.clear();
    if (run_.running()) {
        progress_->setRange(0, static_cast<int>(run_.total()));
        progress_->setValue(static_cast<int>(run_.done()));
    }
    // Filtering again costs a pass over every row: only when the rows shown may have changed.
    if (std::exchange(refilterDue_, false) || filterModel_->choice() != LinkCheckFilter::AllResults)
        filterModel_->refilter();
    showCounts();
    showChoiceState();
}

void LinkCheckWindow::ended() {
    if (run_.cancelled())
        message_->setText(
            QStringLiteral("Cancelled: %1 of %2 checked.").arg(number(run_.done()), number(run_.total())));
    // With no target asked, the records are unchanged and nothing is written.
    if (run_.total() > 0)
        keepResults();
    showIdle();
    if (list_->header()->sortIndicatorSection() >= 0)
        filterModel_->invalidate(); // sorted by the chosen column, now that the results are in
    emit checkEnded();
}

void LinkCheckWindow::showIdle() {
    // With the run over, refreshList shows the counts by result instead of the progress.
    refreshList();
    progress_->setVisible(false);
    cancel_->setEnabled(false);
    for (QPushButton* b : {checkAll_, checkAgain_})
        b->setEnabled(true);
}

// The records of links no item of the collection holds any more are forgotten (the rows are every
// such item when the whole collection was checked). The file is written on a thread of its own: a
// busy disk never stops the window.
void LinkCheckWindow::keepResults() {
    if (resultsPath_.empty())
        return;
    std::unordered_set<std::string> keys;
    // When only some items were checked, the whole outline is walked, so the records of linked
    // items outside the checked part are kept too.
    if (wholeCollection_) {
        for (std::size_t i = 0; i < items_.size(); ++i)
            keys.insert(items_.row(i).target.key);
    } else {
        outline_.forEach([&keys](const Node* node) {
            if (CheckTarget target = checkTargetOf(node->data); target.checked())
                keys.insert(std::move(target.key));
        });
    }
    // Drops every record whose key is not in keys.
    records_.keepOnly([&keys](const std::string& key) { return keys.count(key) > 0; });
    // The path and a copy of the records are captured, so the thread writes a snapshot while
    // records_ goes on changing. An error text is sent back to the window's thread with a queued
    // call, because the label may only be touched there.
    resultsWriter_.start([this, path = resultsPath_, records = records_] {
        try {
            saveHealthFile(path, records);
        } catch (const HealthFileError& e) {
            QMetaObject::invokeMethod(
                this,
                [this, text = QStringLiteral("The results could not be kept: %1").arg(displayString(e.what()))] {
                    message_->setText(text);
                },
                Qt::QueuedConnection);
        }
    });
}

void LinkCheckWindow::showCounts() {
    if (run_.running()) {
        count_->setText(QStringLiteral("Checked %1 of %2").arg(number(run_.done()), number(run_.total())));
        return;
    }
    // Indexed by each result's enum value, so each LinkResult value must be below the number of
    // entries in kAllResults.
    std::size_t byResult[std::size(kAllResults)] = {};
    std::size_t notYet = 0;
    // Only present rows are counted. For example, 2 rows with one result, 1 without a record and
    // notChecked_ at 4 give "2 <result word>, 1 not checked yet, 4 without a link to check".
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (!items_.row(i).present)
            continue;
        if (const HealthRecord* record = records_.find(items_.row(i).target.key))
            ++byResult[static_cast<int>(record->result)];
        else
            ++notYet;
    }
    QStringList parts;
    for (LinkResult result : kAllResults)
        if (const std::size_t n = byResult[static_cast<int>(result)])
            parts << number(n) + ' ' + displayString(resultWord(result));
    if (notYet)
        parts << number(notYet) + QStringLiteral(" not checked yet");
    // notChecked_ comes from the scope given to open(): the items it found without a link to
    // check.
    if (notChecked_)
        parts << number(notChecked_) + QStringLiteral(" without a link to check");
    count_->setText(parts.join(QStringLiteral(", ")));
}

std::vector<std::size_t> LinkCheckWindow::selectedRows() const {
    QModelIndexList chosen = list_->selectionModel()->selectedRows();
    // Sorted by view row, so the actions get items in the order shown. Rows are then mapped to
    // source rows, and rows of absent items are dropped.
    std::sort(chosen.begin(), chosen.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    std::vector<std::size_t> rows;
    for (const QModelIndex& index : chosen) {
        const int row = filterModel_->mapToSource(index).row();
        if (row >= 0 && model_->row(row).present)
            rows.push_back(static_cast<std::size_t>(row));
    }
    return rows;
}

void LinkCheckWindow::showChoiceState() {
    bool any = false, moved = false;
    for (std::size_t row : selectedRows()) {
        any = true;
        const HealthRecord* record = model_->recordOf(static_cast<int>(row));
        moved = moved || (record && record->result == LinkResult::Moved);
    }
    // Update needs at least one chosen row with a Moved result; Delete and Mark need any chosen
    // row.
    update_->setEnabled(moved);
    delete_->setEnabled(any);
    mark_->setEnabled(any);
}

void LinkCheckWindow::showSelected() {
    // Acts on the current row, not on the whole selection.
    const int row = filterModel_->mapToSource(list_->currentIndex()).row();
    if (row >= 0 && model_->row(row).present && actions_.show)
        actions_.show(model_->row(row).node);
}

void LinkCheckWindow::updateMoved() {
    std::vector<NewAddress> changes;
    for (std::size_t row : selectedRows()) {
        const HealthRecord* record = model_->recordOf(static_cast<int>(row));
        // A Moved record with an empty final address is left out of the changes.
        if (record && record->result == LinkResult::Moved && !record->finalAddress.empty())
            changes.push_back({model_->row(static_cast<int>(row)).node, record->finalAddress});
    }
    list_->setFocus(Qt::OtherFocusReason); // the keyboard goes on in the list
    if (changes.empty())
        return message_->setText("None of the chosen items has moved.");
    actions_.updateAddresses(changes);
    message_->setText(QStringLiteral("The addresses of %1 were updated; \"Undo\" in the main window takes it back.")
                          .arg(items(changes.size())));
}

std::vector<Node*> LinkCheckWindow::selectedItems() const {
    std::vector<Node*> nodes;
    for (std::size_t row : selectedRows())
        nodes.push_back(model_->row(static_cast<int>(row)).node);
    return nodes;
}

void LinkCheckWindow::deleteSelected() {
    const std::vector<Node*> nodes = selectedItems();
    list_->setFocus(Qt::OtherFocusReason);
    if (nodes.empty())
        return;
    actions_.deleteItems(nodes);
    message_->setText(
        QStringLiteral("Deleted %1; \"Undo\" in the main window brings them back.").arg(items(nodes.size())));
}

void LinkCheckWindow::markSelected() {
    const std::vector<Node*> nodes = selectedItems();
    list_->setFocus(Qt::OtherFocusReason);
    if (!nodes.empty())
        actions_.markItems(nodes);
}

void LinkCheckWindow::closeEvent(QCloseEvent* event) {
    // Closing cancels the check and accepts; the window object stays and can be opened again.
    cancel();
    event->accept();
}

bool LinkCheckWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Return and Enter in the list show the current item and are consumed; any other key goes
        // on to the list.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            showSelected();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// "Check Links…": a window of its own beside the main window. It lists the items checked with what
// the last check of each found (kept beside the collection from one check to the next), runs the
// check in the background with a progress bar, a count and "Cancel", and offers the three ways to
// mend what was found; the main window stays usable throughout. The window changes nothing in the
// collection itself: the mending commands go to the main window, which runs each as one step.
#pragma once

#include "health/CheckScope.h"
#include "health/CheckedItems.h"
#include "health/HealthRecords.h"
#include "health/LinkCheckRun.h"
#include "health/Mending.h"

#include <QThreadPool>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

class LinkCheckFilter;
class LinkCheckModel;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;
class QTreeView;

class LinkCheckWindow : public QWidget {
    Q_OBJECT
public:
    // What the window asks of the main window.
    struct Actions {
        std::function<void(Node*)> show; // Enter or a double-click: the item in the outline
        std::function<void(const std::vector<NewAddress>&)> updateAddresses;
        std::function<void(const std::vector<Node*>&)> deleteItems;
        std::function<void(const std::vector<Node*>&)> markItems; // asks for the colour first
    };

    LinkCheckWindow(Outline& outline, LinkProbe& probe, Actions actions, QWidget* parent = nullptr);
    ~LinkCheckWindow() override;

    // Shows the items of the scope with the results kept in the file at `resultsPath` (none: the
    // results are not kept). When none of them has a result yet, the check starts as soon as the
    // window is shown.
    void open(CheckScope scope, bool wholeCollection, const std::string& resultsPath);
    // Shows the window in front, as it is.
    void bringToFront();

    void checkAll();   // every item listed
    void checkAgain(); // those whose last result was not OK
    void cancel();
    bool running() const { return run_.running(); }

    // Where the time of each check comes from (tests set their own); seconds since 1970.
    void setClock(LinkCheckRun::Now now);

    QTreeView* list() const { return list_; }
    QComboBox* filter() const { return filterBox_; }
    QLabel* countLabel() const { return count_; }
    QLabel* messageLabel() const { return message_; }
    QProgressBar* progress() const { return progress_; }
    const HealthRecords& records() const { return records_; }
    // Returns once the results of the last check are written.
    void waitForResults() { resultsWriter_.waitForDone(); }

signals:
    // A check ended, by itself or cancelled; its results are being kept.
    void checkEnded();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildButtons();
    void start(std::vector<CheckTarget> targets);
    void checked(const CheckTarget& target);
    void ended();
    void showIdle();
    void keepResults();
    void refreshList();
    void showCounts();
    void showChoiceState();
    // The present items of the selected rows, in the list's order.
    std::vector<std::size_t> selectedRows() const;
    std::vector<Node*> selectedItems() const;
    void showSelected();
    void updateMoved();
    void deleteSelected();
    void markSelected();

    Outline& outline_;
    Actions actions_;
    HealthRecords records_;
    LinkCheckRun run_;
    CheckedItems items_;
    std::unique_ptr<LinkCheckModel> model_;
    LinkCheckFilter* filterModel_;
    std::string resultsPath_;
    bool resultsWritable_ = true;
    std::size_t notChecked_ = 0;
    QString scopeText_;
    bool wholeCollection_ = false;
    bool refilterDue_ = false;             // items changed in the outline since the rows were last filtered
    std::vector<std::string> changedKeys_; // answers not shown yet

    QTreeView* list_;
    QComboBox* filterBox_;
    QLabel* scope_;
    QLabel* count_;
    QLabel* message_;
    QProgressBar* progress_;
    QPushButton* cancel_;
    QPushButton* checkAll_;
    QPushButton* checkAgain_;
    QPushButton* update_;
    QPushButton* delete_;
    QPushButton* mark_;
    QTimer* refresh_;
    QTimer* startSoon_;         // the check that opening the window starts, on the next turn of the event loop
    QThreadPool resultsWriter_; // one file write at a time; the last member, so it finishes first
};

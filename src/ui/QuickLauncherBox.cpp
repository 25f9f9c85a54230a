/*
 * Builds and runs the quick launcher: a frameless tool window that stays on top, holding a line
 * edit above a list of found items. Each change of the text starts a BackgroundFind for the typed
 * text. Its result arrives in showFound, is kept in result_ and is shown in the list. The event
 * filter catches the line edit's keys: Up and Down move the list's current row, Enter launches the
 * current item once the kept result is still current, and Escape or losing activation hides the
 * window.
 */
#include "QuickLauncherBox.h"

#include "platform/qt/QtText.h"
#include "ui/BackgroundFind.h"
#include "ui/FindKeys.h"
#include "ui/FoundItemList.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QVBoxLayout>

QuickLauncherBox::QuickLauncherBox(Finder& finder, std::function<void(Node*)> launch)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), finder_(finder),
      launch_(std::move(launch)),
      search_(std::make_unique<BackgroundFind>(finder, FindOptions{kMostShown, true},
                                               [this](const FindResult& result) { showFound(result); })) {
    setObjectName("QuickLauncher");
    setWindowTitle("Quick Launcher"); // the desktop adds " — Wendelmoor"
    setAttribute(Qt::WA_ShowWithoutActivating, false);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, 6, 6, 6);
    column->setSpacing(4);
    box_ = new QLineEdit(this);
    box_->setObjectName("QuickLauncherBox");
    box_->setPlaceholderText("Launch…");
    QFont large = box_->font();
    large.setPixelSize(18);
    box_->setFont(large);
    // The box's keys pass through eventFilter before the line edit sees them.
    box_->installEventFilter(this);
    column->addWidget(box_);
    list_ = new FoundItemList(this);
    column->addWidget(list_);
    connect(box_, &QLineEdit::textChanged, this, [this] { refresh(); });
    setFixedSize(560, 420);
}

void QuickLauncherBox::open() {
    // Clearing a non-empty box emits textChanged, which refreshes by itself. The explicit refresh
    // also covers a box that was already empty, where clearing emits nothing.
    box_->clear();
    refresh();
    // The screen under the mouse, else the primary one; with no screen at all the box shows
    // wherever it last was.
    QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen) {
        QRect where = rect();
        where.moveCenter(screen->geometry().center());
        move(where.topLeft());
    }
    show();
    raise();
    activateWindow();
    box_->setFocus(Qt::ActiveWindowFocusReason);
}

// Defined here, where BackgroundFind is a complete type, as the unique_ptr's destructor requires.
QuickLauncherBox::~QuickLauncherBox() = default;

void QuickLauncherBox::refresh() { search_->find(storedBytes(box_->text())); }

bool QuickLauncherBox::searching() const { return search_->searching(); }

void QuickLauncherBox::showFound(const FindResult& result) {
    // Kept so that Enter picks from the same items the list shows.
    result_ = result;
    list_->showResult(finder_, result_);
}

bool QuickLauncherBox::event(QEvent* event) {
    if (event->type() == QEvent::WindowDeactivate && isVisible())
        hide(); // another window took the focus
    return QWidget::event(event);
}

bool QuickLauncherBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched != box_)
        return QWidget::eventFilter(watched, event);
    // For keys that are not find keys, boxKeyOf also decides whether the event is swallowed or
    // left to the line edit.
    const BoxKey boxKey = boxKeyOf(event);
    const FindKey key = boxKey.key;
    if (key == FindKey::None)
        return boxKey.taken;
    switch (key) {
    case FindKey::Up:
    case FindKey::Down:
        list_->moveCurrent(key == FindKey::Up ? -1 : 1);
        break;
    case FindKey::Enter:
    case FindKey::CtrlEnter: {
        // Finishing first makes result_ the result for the full typed text. If the finder no
        // longer takes that result as current, this Enter only starts a new search and launches
        // nothing.
        search_->finish(); // the list of the text as typed
        if (!finder_.isCurrent(result_)) {
            refresh(); // an item left the outline since the list was made
            break;
        }
        const int row = list_->currentRow();
        if (row < 0)
            break;
        // The list's row indexes result_.items, because the list was filled from this same result.
        Node* item = result_.items[static_cast<std::size_t>(row)];
        hide(); // first: a launch may show a message, which should not sit under the box
        launch_(item);
        break;
    }
    case FindKey::Escape:
        hide();
        break;
    default:
        break;
    }
    // Every recognised find key is consumed, so the line edit never sees Up, Down, Enter or
    // Escape.
    return true;
}

/*
 * Shows reminders in an always-on-top window of its own, newest first. remind inserts at row 0,
 * selects that row, and shows and raises the window without taking keyboard focus. reminders reads
 * the rows from top to bottom. Closing the window, by its button or its frame, clears the list.
 */
#include "ReminderWindow.h"

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

ReminderWindow::ReminderWindow(QWidget* parent) : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("ReminderWindow"));
    setWindowTitle(QStringLiteral("Wendelmoor Reminders"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto* layout = new QVBoxLayout(this);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("Reminders"));
    layout->addWidget(list_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // The Close role of the button box emits rejected, which goes to close(), so the button also
    // passes through closeEvent and clears the list.
    connect(buttons, &QDialogButtonBox::rejected, this, &QWidget::close);
    layout->addWidget(buttons);
    resize(360, 160);
}

void ReminderWindow::remind(const QString& text) {
    list_->insertItem(0, text);
    list_->setCurrentRow(0);
    show();
    raise();
}

QStringList ReminderWindow::reminders() const {
    QStringList texts;
    for (int i = 0; i < list_->count(); ++i)
        texts << list_->item(i)->text();
    return texts;
}

// Closing empties the list: the next reminder opens the window with itself alone.
void ReminderWindow::closeEvent(QCloseEvent* event) {
    list_->clear();
    event->accept();
}

// Reminders shown by the program itself, where the desktop has neither a notification area nor a
// notification service: a small window that does not take the keyboard from the work at hand and
// lists the reminders, newest first, until it is closed.
#pragma once

#include <QWidget>

class QListWidget;

class ReminderWindow : public QWidget {
    Q_OBJECT
public:
    explicit ReminderWindow(QWidget* parent = nullptr);

    // Adds a reminder at the top of the list and shows the window.
    void remind(const QString& text);
    // The reminders shown, newest first.
    QStringList reminders() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QListWidget* list_ = nullptr;
};

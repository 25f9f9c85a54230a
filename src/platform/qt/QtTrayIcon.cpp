/*
 * Puts the main window's icon in the notification area, passes clicks on, shows, hides and
 * minimises the window, and sends a minimised window to the tray. Until attach is called window_
 * is null and the window methods do nothing. eventFilter notices the window being minimised and
 * schedules hideMinimizedWindow, which hides it and calls onMinimizeToTray_. showBalloon uses the
 * tray's own messages where it can, otherwise a desktop notification over D-Bus.
 */
#include "QtTrayIcon.h"
#include "platform/qt/QtText.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QEvent>
#include <QStyle>
#include <QWidget>

QtTrayIcon::QtTrayIcon(std::function<bool()> available, QObject* parent)
    : QObject(parent), available_(std::move(available)) {
    icon_.setToolTip(QStringLiteral("Wendelmoor"));
    connect(&icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        // Only Trigger, a single click, reaches onClick_; double clicks, middle clicks and context
        // requests do not.
        if (reason == QSystemTrayIcon::Trigger && onClick_)
            onClick_();
    });
}

void QtTrayIcon::attach(QWidget* mainWindow) {
    // Attaching again moves the filter from the old window to the new one; window_ is a QPointer,
    // so an old window already destroyed is null here.
    if (window_)
        window_->removeEventFilter(this);
    window_ = mainWindow;
    QIcon icon = mainWindow->windowIcon();
    if (icon.isNull())
        icon = mainWindow->style()->standardIcon(QStyle::SP_DirLinkIcon);
    icon_.setIcon(icon);
    mainWindow->installEventFilter(this);
    icon_.show();
}

void QtTrayIcon::showMainWindow() {
    if (!window_)
        return;
    // Only the minimised bit is cleared, so a maximised window comes back maximised.
    window_->setWindowState(window_->windowState() & ~Qt::WindowMinimized);
    window_->show();
    window_->raise();
    window_->activateWindow();
}

void QtTrayIcon::hideMainWindow() {
    if (window_)
        window_->hide();
}

void QtTrayIcon::minimizeMainWindow() {
    if (window_)
        window_->showMinimized();
}

bool QtTrayIcon::showBalloon(const std::string& title, const std::string& text, int timeoutSeconds) {
    if (!isAvailable() || !QSystemTrayIcon::supportsMessages()) {
        // No balloons here: the desktop's notifications carry the reminder instead, where a
        // notification service runs or the bus can start one.
        const QDBusConnection bus = notificationBus_.value_or(QDBusConnection::sessionBus());
        const QString service = QStringLiteral("org.freedesktop.Notifications");
        QDBusConnectionInterface* daemon = bus.isConnected() ? bus.interface() : nullptr;
        // The service must be running or startable by the bus; otherwise nothing is sent and the
        // caller learns false.
        if (!daemon || (!daemon->isServiceRegistered(service).value() &&
                        !daemon->activatableServiceNames().value().contains(service)))
            return false;
        QDBusMessage notify = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
            QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
        // Notify's arguments in order: application name, 0 to replace no earlier notification,
        // icon name, summary, body, no actions, no hints, and the timeout in milliseconds (5
        // seconds become 5000).
        notify << QStringLiteral("Wendelmoor") << 0u << QStringLiteral("org.wendelmoor.Wendelmoor")
               << displayString(title) << displayString(text) << QStringList() << QVariantMap()
               << timeoutSeconds * 1000;
        // The reply is not awaited, so true means sent, not shown.
        bus.asyncCall(notify);
        return true;
    }
    icon_.showMessage(displayString(title), displayString(text), QSystemTrayIcon::Information, timeoutSeconds * 1000);
    return true;
}

bool QtTrayIcon::eventFilter(QObject* watched, QEvent* event) {
    // Only where a notification area exists; elsewhere a minimised window stays on the taskbar.
    if (watched == window_ && event->type() == QEvent::WindowStateChange && window_->isMinimized() && isAvailable())
        // Hidden once the state change has been handled: a window hidden while the window manager is
        // still minimising it may come back mapped.
        QMetaObject::invokeMethod(this, &QtTrayIcon::hideMinimizedWindow, Qt::QueuedConnection);
    return QObject::eventFilter(watched, event);
}

void QtTrayIcon::hideMinimizedWindow() {
    // Checked again because the window may have been restored, hidden or destroyed between the
    // state change and this queued call.
    if (!window_ || !window_->isMinimized() || !window_->isVisible())
        return;
    window_->hide();
    if (onMinimizeToTray_)
        onMinimizeToTray_();
}

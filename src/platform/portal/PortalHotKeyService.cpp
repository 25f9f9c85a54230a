/*
 * Binds global hot keys through the desktop portal's GlobalShortcuts interface over D-Bus.
 * connect() first checks that the portal answers for that interface; the constructor subscribes to
 * "Activated" and starts CreateSession, whose reply arrives later in sessionCreated(). Registering
 * or unregistering a value only changes registered_ and schedules a bind, which sends the whole
 * current set in one BindShortcuts request. A press arrives as the shortcut's id, its display
 * text, which is parsed back to the value to look up its identifier for the press handler.
 */
#include "PortalHotKeyService.h"

#include "keys/HotKeyText.h"
#include "keys/VirtualKeyNames.h"
#include "platform/portal/PortalShortcut.h"
#include "platform/qt/QtText.h"
#include "platform/x11/VirtualKeySyms.h"

#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QTimer>

#include <X11/Xlib.h>

namespace {

const QString kPortal = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kShortcuts = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");

QDBusMessage portalCall(const QString& method) {
    return QDBusMessage::createMethodCall(kPortal, kPortalPath, kShortcuts, method);
}

} // namespace

std::unique_ptr<PortalHotKeyService> PortalHotKeyService::connect(const QDBusConnection& bus) {
    if (!bus.isConnected())
        return nullptr;
    QDBusMessage version = QDBusMessage::createMethodCall(
        kPortal, kPortalPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    version << kShortcuts << QStringLiteral("version");
    // A blocking call that waits up to 2000 ms; an error reply or a timeout both give nullptr, so
    // the caller gets no service.
    if (bus.call(version, QDBus::Block, 2000).type() != QDBusMessage::ReplyMessage)
        return nullptr; // no portal, or one without global shortcuts
    return std::unique_ptr<PortalHotKeyService>(new PortalHotKeyService(bus));
}

PortalHotKeyService::PortalHotKeyService(const QDBusConnection& bus) : bus_(bus) {
    registerPortalShortcutTypes();
    // Slots named by their signature find their parameter types by name: the path type must be
    // known by name before the first connection, or the connection silently fails.
    qRegisterMetaType<QDBusObjectPath>();
    // A failed subscription is only warned about: the service is still built and binds keys, but
    // no press ever reaches the handler.
    if (!bus_.connect(kPortal, kPortalPath, kShortcuts, QStringLiteral("Activated"), this,
                      SLOT(activated(QDBusObjectPath, QString, qulonglong, QVariantMap))))
        qWarning("wendelmoor: the desktop portal's hot key presses cannot be heard: %s",
                 qPrintable(bus_.lastError().message()));
    createSession();
}

PortalHotKeyService::~PortalHotKeyService() {
    // No session path means the portal refused or never answered, so there is nothing to close.
    if (session_.isEmpty())
        return;
    // Waited for, briefly: the program is ending and the portal should know the keys are free.
    bus_.call(QDBusMessage::createMethodCall(kPortal, session_, QStringLiteral("org.freedesktop.portal.Session"),
                                             QStringLiteral("Close")),
              QDBus::Block, 1000);
}

QString PortalHotKeyService::expectResponse(const QString& token, const char* slot) {
    // The portal names a request after the caller's unique bus name without ":" and with "_" for ".".
    QString sender = bus_.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    QString path = kPortalPath + QStringLiteral("/request/") + sender + QLatin1Char('/') + token;
    bus_.connect(kPortal, path, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"), this,
                 slot);
    return path;
}

void PortalHotKeyService::createSession() {
    // The counter gives each request a token, and so a request path, of its own; the session
    // itself is named with the same token.
    const QString token = QStringLiteral("wendelmoor%1").arg(nextToken_++);
    // The Response subscription is made before the call is sent, so that a reply arriving quickly
    // is not missed.
    expectResponse(token, SLOT(sessionCreated(uint, QVariantMap)));
    QDBusMessage call = portalCall(QStringLiteral("CreateSession"));
    call << QVariantMap{{QStringLiteral("handle_token"), token}, {QStringLiteral("session_handle_token"), token}};
    bus_.asyncCall(call);
}

void PortalHotKeyService::sessionCreated(uint response, const QVariantMap& results) {
    if (response != 0)
        return; // refused: the keys stay unbound
    const QVariant handle = results.value(QStringLiteral("session_handle"));
    // The handle may come as an object path or as a string; either way session_ holds the path
    // text.
    session_ = handle.canConvert<QDBusObjectPath>() ? handle.value<QDBusObjectPath>().path() : handle.toString();
    // A run of registrations made before the session existed found session_ empty when its timer
    // fired and was skipped; this bind carries it.
    if (!registered_.empty() && !bindPending_) // else the bind due carries them
        bind();
}

void PortalHotKeyService::bindSoon() {
    // Registrations come in runs (all items' keys at start): one bind carries the whole run.
    if (bindPending_)
        return;
    bindPending_ = true;
    // A zero delay fires once the event loop runs again, so every registration made until then
    // lands in the same bind.
    QTimer::singleShot(0, this, [this] {
        bindPending_ = false;
        if (!session_.isEmpty())
            bind();
    });
}

void PortalHotKeyService::bind() {
    PortalShortcuts shortcuts;
    // Each bind sends the complete set; after the last unregistration an empty list is sent.
    for (const auto& [value, identifier] : registered_) {
        // The display text serves as the shortcut id; activated() relies on parse() turning that
        // id back into the same value.
        const QString text = displayString(this->text(value));
        QVariantMap properties{
            {QStringLiteral("description"), QStringLiteral("Wendelmoor: launch the items of %1").arg(text)}};
        if (const QString trigger = preferredTrigger(value); !trigger.isEmpty())
            properties.insert(QStringLiteral("preferred_trigger"), trigger);
        shortcuts.append({text, properties});
    }
    const QString token = QStringLiteral("wendelmoor%1").arg(nextToken_++);
    expectResponse(token, SLOT(shortcutsBound(uint, QVariantMap)));
    QDBusMessage call = portalCall(QStringLiteral("BindShortcuts"));
    call << QVariant::fromValue(QDBusObjectPath(session_)) << QVariant::fromValue(shortcuts) << QString()
         << QVariantMap{{QStringLiteral("handle_token"), token}};
    bus_.asyncCall(call);
}

void PortalHotKeyService::shortcutsBound(uint, const QVariantMap&) {
    // The desktop has shown the user its dialog; what was bound shows in its own settings.
}

void PortalHotKeyService::activated(const QDBusObjectPath& session, const QString& id, qulonglong, const QVariantMap&) {
    // Presses of another session, or with no handler set, are ignored.
    if (session.path() != session_ || !pressHandler_)
        return;
    const HotKeyValue value = parse(id.toStdString());
    auto it = registered_.find(value);
    if (it != registered_.end())
        pressHandler_(value, it->second);
}

int PortalHotKeyService::registerHotKey(HotKeyValue value) {
    // A zero value, or one without display text, gets the identifier 0 and is not bound.
    if (value == 0 || hotKeyText(value).empty())
        return 0;
    // Registering a value twice returns its first identifier and sends no new bind.
    auto [it, added] = registered_.try_emplace(value, nextIdentifier_);
    if (added) {
        ++nextIdentifier_;
        bindSoon();
    }
    return it->second;
}

bool PortalHotKeyService::unregisterHotKey(HotKeyValue value) {
    if (registered_.erase(value) == 0)
        return false;
    bindSoon();
    return true;
}

std::string PortalHotKeyService::keyName(std::uint16_t code) const { return std::string(virtualKeyName(code)); }
std::string PortalHotKeyService::text(HotKeyValue value) const { return hotKeyText(value); }
HotKeyValue PortalHotKeyService::parse(const std::string& text) const { return parseHotKeyText(text); }

QString PortalHotKeyService::preferredTrigger(HotKeyValue value) {
    // The low eight bits pick the key; a key with no keysym name gives an empty trigger, and the
    // shortcut is then bound without one.
    const char* name = XKeysymToString(keySymForVirtualKey(static_cast<int>(value & 0xFF)));
    if (!name)
        return {};
    QString trigger;
    if (value & 0x4000)
        trigger += QStringLiteral("CTRL+");
    if (value & 0x8000)
        trigger += QStringLiteral("ALT+");
    if (value & 0x2000)
        trigger += QStringLiteral("SHIFT+");
    // Modifiers are written in a fixed order: a value with 0x4000 and 0x8000 on a key named "Home"
    // gives "CTRL+ALT+Home".
    if (value & 0x10000)
        trigger += QStringLiteral("LOGO+");
    return trigger + QString::fromLatin1(name);
}

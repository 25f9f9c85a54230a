/*
 * Implements the X11 hot key service over xcb. registerHotKey turns a value into a key code and
 * modifier mask with grabFor, which uses the keyboard mapping that readKeyboard caches. It grabs
 * that combination on the root window once per lock-key variant and names it by an interned atom.
 * registered_ keeps each grab so that unregisterHotKey and the destructor can give it back.
 * nativeEventFilter sees the application's xcb events: a MappingNotify drops the cached mapping,
 * and a press matching a stored grab reaches the press handler later, through a queued call on
 * context_.
 */
#include "THotKeyManager.h"

#include "keys/HotKeyText.h"
#include "keys/HotKeyValue.h"
#include "keys/VirtualKeyNames.h"
#include "platform/x11/VirtualKeySyms.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMetaObject>

#include <X11/XF86keysym.h>
#include <X11/keysym.h>

#include <cstdlib>
#include <utility>

namespace {

// Frees a reply or an error that xcb allocated.
struct FreeDeleter {
    // xcb hands out replies and errors as malloc'd memory, so they are released with free, not
    // delete.
    void operator()(void* p) const { std::free(p); }
};
template <class T> using XcbPointer = std::unique_ptr<T, FreeDeleter>;

constexpr std::uint16_t kLockMask = XCB_MOD_MASK_LOCK;

// Defined at the end, after Xlib is included, so that Xlib's macros stay out of everything in
// between.
int screenOfApplication(QNativeInterface::QX11Application* x11);

} // namespace

std::unique_ptr<THotKeyManager> THotKeyManager::forApplication() {
    // qGuiApp is null when the application is not a QGuiApplication, and the native interface is
    // null off the xcb platform; both give nullptr.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection || xcb_connection_has_error(connection))
        return nullptr;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    // Steps forward to the application's default screen but never past the last one. With 2 roots
    // and screen 2, one step leaves rem at 1 and the loop stops on the second root.
    for (int skip = screenOfApplication(x11); skip > 0 && screens.rem > 1; --skip)
        xcb_screen_next(&screens);
    if (screens.rem == 0)
        return nullptr;
    return std::make_unique<THotKeyManager>(connection, screens.data->root);
}

THotKeyManager::THotKeyManager(xcb_connection_t* connection, xcb_window_t root) : connection_(connection), root_(root) {
    // QCoreApplication must already exist, since its instance is used unchecked here and in the
    // destructor.
    QCoreApplication::instance()->installNativeEventFilter(this);
}

THotKeyManager::~THotKeyManager() {
    QCoreApplication::instance()->removeNativeEventFilter(this);
    for (const auto& [value, registration] : registered_)
        ungrabAllVariants(registration.grab);
}

int THotKeyManager::registerHotKey(HotKeyValue value) {
    // An already registered value answers with its stored identifier and grabs nothing again.
    if (auto it = registered_.find(value); it != registered_.end())
        return it->second.identifier;
    const std::optional<Grab> grab = grabFor(value);
    if (!grab || !grabAllVariants(*grab))
        return 0;
    const int identifier = internIdentifier(value);
    // The atom is made only after every grab was granted. If interning fails, the grabs are given
    // back, so no grab stays held without an entry in registered_.
    if (identifier == 0) {
        ungrabAllVariants(*grab);
        return 0;
    }
    registered_[value] = {*grab, identifier};
    return identifier;
}

bool THotKeyManager::unregisterHotKey(HotKeyValue value) {
    auto it = registered_.find(value);
    if (it == registered_.end())
        return false;
    ungrabAllVariants(it->second.grab);
    registered_.erase(it);
    return true;
}

void THotKeyManager::setPressHandler(PressHandler handler) { handler_ = std::move(handler); }

std::string THotKeyManager::keyName(std::uint16_t code) const { return std::string(virtualKeyName(code)); }

std::string THotKeyManager::text(HotKeyValue value) const { return hotKeyText(value); }

HotKeyValue THotKeyManager::parse(const std::string& text) const { return parseHotKeyText(text); }

std::optional<THotKeyManager::Grab> THotKeyManager::grabFor(HotKeyValue value) {
    const std::uint32_t keySym = keySymForVirtualKey(hotKeyCode(value));
    if (keySym == 0)
        return std::nullopt;
    // Rereads the mapping first when a MappingNotify has marked it stale, so the key code and the
    // Alt and Windows masks match the current keyboard.
    readKeyboard();
    const xcb_keycode_t keyCode = keyCodeFor(keySym);
    // Ctrl+Alt without Shift on a key the server acts on is refused, since such presses never
    // reach a client.
    if (keyCode == 0 ||
        ((value & kHotKeyCtrl) && (value & kHotKeyAlt) && !(value & kHotKeyShift) && isServerKey(keyCode)))
        return std::nullopt;
    std::uint16_t modifiers = 0;
    if (value & kHotKeyShift)
        modifiers |= XCB_MOD_MASK_SHIFT;
    if (value & kHotKeyCtrl)
        modifiers |= XCB_MOD_MASK_CONTROL;
    if (value & kHotKeyAlt)
        modifiers |= altMask_;
    if (value & kHotKeyWin)
        modifiers |= winMask_;
    return Grab{keyCode, modifiers};
}

std::vector<std::uint16_t> THotKeyManager::lockVariants() const {
    // Caps Lock always adds one variant. With Num Lock on Mod2 (0x10) the variants are 0, 0x02,
    // 0x10 and 0x12, four grabs; without a Num Lock modifier there are only two.
    std::vector<std::uint16_t> variants{0, kLockMask};
    if (numLockMask_ != 0) {
        variants.push_back(numLockMask_);
        variants.push_back(static_cast<std::uint16_t>(numLockMask_ | kLockMask));
    }
    return variants;
}

bool THotKeyManager::grabAllVariants(const Grab& grab) {
    // All requests go out first; then each answer is read. Checked requests make the server's refusal
    // (BadAccess when another client holds the combination) come back here instead of as an event.
    const std::vector<std::uint16_t> variants = lockVariants();
    // Cookies are kept in the order of variants, so cookies[i] answers for variants[i].
    std::vector<xcb_void_cookie_t> cookies;
    cookies.reserve(variants.size());
    for (std::uint16_t lock : variants)
        cookies.push_back(xcb_grab_key_checked(connection_, 0, root_, static_cast<std::uint16_t>(grab.modifiers | lock),
                                               grab.keyCode, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    std::vector<std::uint16_t> granted;
    for (std::size_t i = 0; i < cookies.size(); ++i) {
        // Blocks until the server answers that request; a null error means the grab was granted.
        XcbPointer<xcb_generic_error_t> error(xcb_request_check(connection_, cookies[i]));
        if (!error)
            granted.push_back(variants[i]);
    }
    if (granted.size() == variants.size())
        return true;
    // Only the granted variants are given back; the refused ones were never held.
    ungrab(grab, granted);
    return false;
}

void THotKeyManager::ungrabAllVariants(const Grab& grab) { ungrab(grab, lockVariants()); }

void THotKeyManager::ungrab(const Grab& grab, const std::vector<std::uint16_t>& variants) {
    // Waits for the server's answer to the last request: until then another client asking for the
    // combination could still be refused.
    xcb_void_cookie_t last{};
    // The server answers requests in order, so the answer to the last ungrab means every earlier
    // one is done.
    for (std::uint16_t lock : variants)
        last =
            xcb_ungrab_key_checked(connection_, grab.keyCode, root_, static_cast<std::uint16_t>(grab.modifiers | lock));
    // An empty list sends no request and leaves no cookie to check, as when every grab was
    // refused.
    if (!variants.empty())
        std::free(xcb_request_check(connection_, last));
}

void THotKeyManager::readKeyboard() {
    // The cached mapping stays until nativeEventFilter clears keyboardKnown_ on a MappingNotify.
    if (keyboardKnown_)
        return;
    const xcb_setup_t* setup = xcb_get_setup(connection_);
    minKeyCode_ = setup->min_keycode;
    // Counts the key codes from min to max inclusive, for example 8 to 255 gives 248.
    const auto count = static_cast<std::uint8_t>(setup->max_keycode - setup->min_keycode + 1);
    XcbPointer<xcb_get_keyboard_mapping_reply_t> mapping(xcb_get_keyboard_mapping_reply(
        connection_, xcb_get_keyboard_mapping(connection_, setup->min_keycode, count), nullptr));
    XcbPointer<xcb_get_modifier_mapping_reply_t> modifiers(
        xcb_get_modifier_mapping_reply(connection_, xcb_get_modifier_mapping(connection_), nullptr));
    // On a failed reply keyboardKnown_ stays false, so the next grabFor tries again. Masks and
    // keysyms keep their earlier values.
    if (!mapping || !modifiers)
        return;
    keySymsPerKeyCode_ = mapping->keysyms_per_keycode;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(mapping.get());
    keySyms_.assign(syms, syms + xcb_get_keyboard_mapping_keysyms_length(mapping.get()));

    // Which of the modifiers Mod1 to Mod5 carries Alt, the Windows key and Num Lock on this keyboard.
    const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(modifiers.get());
    // The modifier map has eight rows of perModifier key codes each. Rows 0 to 2 are Shift, Lock
    // and Control, so the search starts at row 3, Mod1.
    const int perModifier = modifiers->keycodes_per_modifier;
    // Answers the bit of the first row from Mod1 to Mod5 with any key giving one of the wanted
    // keysyms in any column. Num_Lock found in row 4 gives 1 << 4, Mod2. Empty slots hold key code
    // 0, which keySymAt answers with 0.
    auto modifierWith = [&](std::initializer_list<std::uint32_t> wanted, std::uint16_t fallback) -> std::uint16_t {
        for (int modifier = 3; modifier < 8; ++modifier)
            for (int i = 0; i < perModifier; ++i)
                for (std::size_t column = 0; column < keySymsPerKeyCode_; ++column)
                    for (std::uint32_t sym : wanted)
                        if (keySymAt(codes[modifier * perModifier + i], column) == sym)
                            return static_cast<std::uint16_t>(1u << modifier);
        return fallback;
    };
    altMask_ = modifierWith({XK_Alt_L, XK_Alt_R, XK_Meta_L}, XCB_MOD_MASK_1);
    winMask_ = modifierWith({XK_Super_L, XK_Super_R}, XCB_MOD_MASK_4);
    // A fallback of 0 means no Num Lock variants are grabbed, as lockVariants checks.
    numLockMask_ = modifierWith({XK_Num_Lock}, 0);
    keyboardKnown_ = true;
}

std::uint32_t THotKeyManager::keySymAt(xcb_keycode_t keyCode, std::size_t column) const {
    if (keyCode < minKeyCode_ || column >= keySymsPerKeyCode_)
        return 0;
    // The mapping is a flat table of keySymsPerKeyCode_ entries per key code. With min 8 and 4 per
    // code, key 10 column 1 is entry 2*4+1 = 9.
    const std::size_t at = (keyCode - minKeyCode_) * keySymsPerKeyCode_ + column;
    return at < keySyms_.size() ? keySyms_[at] : 0;
}

xcb_keycode_t THotKeyManager::keyCodeFor(std::uint32_t keySym) const {
    // Column by column, so that a key's own symbol wins over one it gives only at a higher level.
    const std::size_t keys = keySymsPerKeyCode_ == 0 ? 0 : keySyms_.size() / keySymsPerKeyCode_;
    for (std::size_t column = 0; column < keySymsPerKeyCode_; ++column)
        for (std::size_t i = 0; i < keys; ++i)
            if (keySyms_[i * keySymsPerKeyCode_ + column] == keySym)
                return static_cast<xcb_keycode_t>(minKeyCode_ + i);
    return 0;
}

bool THotKeyManager::isServerKey(xcb_keycode_t keyCode) const {
    // The keysyms whose actions the X server carries out itself: switching to a text console,
    // breaking grabs, changing the video mode, logging, ending the server.
    for (std::size_t column = 0; column < keySymsPerKeyCode_; ++column) {
        // Every column is checked, so a server keysym on any level of the key makes it a server
        // key.
        const std::uint32_t sym = keySymAt(keyCode, column);
        if ((sym >= XF86XK_Switch_VT_1 && sym <= XF86XK_LogGrabInfo) || sym == XK_Terminate_Server)
            return true;
    }
    return false;
}

int THotKeyManager::internIdentifier(HotKeyValue value) {
    // The value in decimal, as in "HotKeyManagerHotKey5" for value 5. The server answers the same
    // name with the same atom, so a value keeps its identifier across registrations.
    const std::string name = "HotKeyManagerHotKey" + std::to_string(value);
    XcbPointer<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(name.size()), name.data()), nullptr));
    // A failed reply gives 0, which registerHotKey treats as a failed registration.
    return reply ? static_cast<int>(reply->atom) : 0;
}

bool THotKeyManager::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The high bit marks events sent by another client; masking it lets those count as their type
    // too.
    const std::uint8_t type = event->response_type & 0x7F;
    if (type == XCB_MAPPING_NOTIFY) {
        keyboardKnown_ = false;
        // Not consumed, so Qt also sees the mapping change.
        return false;
    }
    if (type != XCB_KEY_PRESS)
        return false;
    const auto* press = reinterpret_cast<const xcb_key_press_event_t*>(event);
    // Only Shift, Control, Alt and Windows bits are compared, so Caps Lock and Num Lock drop out.
    // A state of Control|Mod2 (0x04|0x10) becomes 0x04 when Mod2 is Num Lock.
    const std::uint16_t held = press->state & (XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | altMask_ | winMask_);
    for (const auto& [value, registration] : registered_) {
        if (registration.grab.keyCode != press->detail || registration.grab.modifiers != held)
            continue;
        // The handler may launch programs and show message boxes: it runs from the event loop, not
        // inside the platform's event dispatch.
        QMetaObject::invokeMethod(
            &context_,
            [this, value = value, identifier = registration.identifier] {
                if (handler_)
                    handler_(value, identifier);
            },
            Qt::QueuedConnection);
        // Answering true keeps Qt from delivering the press as an ordinary key event.
        return true;
    }
    return false;
}

// Xlib comes last: its macros (None, Bool, KeyPress, ...) would clash with the names above.
#include <X11/Xlib.h>

namespace {

int screenOfApplication(QNativeInterface::QX11Application* x11) {
    Display* display = x11->display();
    // Without an Xlib display the first screen, 0, is used.
    return display ? DefaultScreen(display) : 0;
}

} // namespace

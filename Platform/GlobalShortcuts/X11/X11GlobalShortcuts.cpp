#include "Platform/GlobalShortcuts/X11/X11GlobalShortcuts.h"

#include "Platform/Logging/PlatformLog.h"
#include "Platform/X11/XcbConnection.h"

#include <QGuiApplication>
#include <QKeySequence>

// The XKB header names a member "explicit", a C++ keyword.
#define explicit xkb_explicit
#include <xcb/xkb.h>
#undef explicit
#include <xkbcommon/xkbcommon-keysyms.h>
#include <xkbcommon/xkbcommon-x11.h>

#include <algorithm>
#include <optional>

namespace Platform {

namespace {
const Logger &x11GlobalShortcutsLog() { return platformLogger(u"X11GlobalShortcuts"); }

constexpr uint8_t badAccess = 10;

QString combinationText(QKeyCombination combination) {
    return QKeySequence(combination).toString(QKeySequence::PortableText);
}

// The keysym a Qt key types without Shift.
xkb_keysym_t keysymOfQtKey(Qt::Key key) {
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return XKB_KEY_a + xkb_keysym_t(key - Qt::Key_A);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F35)
        return XKB_KEY_F1 + xkb_keysym_t(key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Escape:
        return XKB_KEY_Escape;
    case Qt::Key_Tab:
        return XKB_KEY_Tab;
    case Qt::Key_Backspace:
        return XKB_KEY_BackSpace;
    case Qt::Key_Return:
        return XKB_KEY_Return;
    case Qt::Key_Enter:
        return XKB_KEY_KP_Enter;
    case Qt::Key_Insert:
        return XKB_KEY_Insert;
    case Qt::Key_Delete:
        return XKB_KEY_Delete;
    case Qt::Key_Home:
        return XKB_KEY_Home;
    case Qt::Key_End:
        return XKB_KEY_End;
    case Qt::Key_Left:
        return XKB_KEY_Left;
    case Qt::Key_Up:
        return XKB_KEY_Up;
    case Qt::Key_Right:
        return XKB_KEY_Right;
    case Qt::Key_Down:
        return XKB_KEY_Down;
    case Qt::Key_PageUp:
        return XKB_KEY_Page_Up;
    case Qt::Key_PageDown:
        return XKB_KEY_Page_Down;
    case Qt::Key_Space:
        return XKB_KEY_space;
    default:
        break;
    }
    // Printable keys: Qt names them by their (upper-case) character.
    if (key > 0 && key < 0x01000000)
        return xkb_utf32_to_keysym(QChar::toLower(char32_t(key)));
    return XKB_KEY_NoSymbol;
}

// The modifier bits (mod1 … mod5) that the keys of the keysym set in the server's modifier map.
uint16_t modifierBitOf(xcb_connection_t *connection, const std::vector<xcb_keycode_t> &keycodes) {
    const XcbReply<xcb_get_modifier_mapping_reply_t> mapping(
        xcb_get_modifier_mapping_reply(connection, xcb_get_modifier_mapping(connection), nullptr));
    if (!mapping)
        return 0;
    const xcb_keycode_t *codes = xcb_get_modifier_mapping_keycodes(mapping.get());
    const int perModifier = mapping->keycodes_per_modifier;
    for (int modifier = 0; modifier < 8; ++modifier) {
        for (int index = 0; index < perModifier; ++index) {
            const xcb_keycode_t code = codes[modifier * perModifier + index];
            if (code && std::find(keycodes.begin(), keycodes.end(), code) != keycodes.end())
                return uint16_t(1u << modifier);
        }
    }
    return 0;
}
}  // namespace

std::shared_ptr<X11GlobalShortcuts> X11GlobalShortcuts::create(bool onXWayland) {
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return nullptr;
    if (!xkb_x11_setup_xkb_extension(connection, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                     XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, nullptr, nullptr)) {
        x11GlobalShortcutsLog().error("❌ %{public}s > the X server lacks XKB: no global shortcuts",
                                      "X11GlobalShortcuts");
        return nullptr;
    }
    const int32_t device = xkb_x11_get_core_keyboard_device_id(connection);
    if (device < 0)
        return nullptr;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const uint8_t xkbEvent = xcb_get_extension_data(connection, &xcb_xkb_id)->first_event;
    std::shared_ptr<X11GlobalShortcuts> grabs(new X11GlobalShortcuts(connection, root, device, xkbEvent));
    if (!grabs->m_keymap) {
        x11GlobalShortcutsLog().error("❌ %{public}s > no keyboard map: no global shortcuts", "X11GlobalShortcuts");
        return nullptr;
    }
    grabs->m_onXWayland = onXWayland;
    return grabs;
}

X11GlobalShortcuts::X11GlobalShortcuts(xcb_connection_t *connection, xcb_window_t root, int32_t deviceId,
                                       uint8_t xkbEvent)
    : m_connection(connection),
      m_root(root),
      m_deviceId(deviceId),
      m_xkbEvent(xkbEvent),
      m_context(xkb_context_new(XKB_CONTEXT_NO_FLAGS)) {
    // A held key repeats its presses only, so that its one release fires once.
    const uint32_t detectable = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
    std::free(xcb_xkb_per_client_flags_reply(
        m_connection,
        xcb_xkb_per_client_flags(m_connection, xcb_xkb_device_spec_t(m_deviceId), detectable, detectable, 0, 0, 0),
        nullptr));
    const uint16_t notices = XCB_XKB_EVENT_TYPE_NEW_KEYBOARD_NOTIFY | XCB_XKB_EVENT_TYPE_MAP_NOTIFY;
    xcb_xkb_select_events(m_connection, xcb_xkb_device_spec_t(m_deviceId), notices, 0, notices, 0xFF, 0xFF, nullptr);
    loadKeyboardMap();
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11GlobalShortcuts::~X11GlobalShortcuts() {
    // Qt's connection closes with the application, and the server drops its grabs then.
    if (QCoreApplication *application = QCoreApplication::instance()) {
        application->removeNativeEventFilter(this);
        for (const Grab &grab : std::as_const(m_grabs))
            releaseOnServer(grab);
        xcb_flush(m_connection);
    }
    xkb_keymap_unref(m_keymap);
    xkb_context_unref(m_context);
}

void X11GlobalShortcuts::loadKeyboardMap() {
    if (xkb_keymap *keymap =
            xkb_x11_keymap_new_from_device(m_context, m_connection, m_deviceId, XKB_KEYMAP_COMPILE_NO_FLAGS)) {
        xkb_keymap_unref(m_keymap);
        m_keymap = keymap;
    }
    if (!m_keymap)
        return;
    ModifierBits bits;
    if (const uint16_t alt = modifierBitOf(m_connection, keycodesOf(XKB_KEY_Alt_L)))
        bits.alt = alt;
    if (const uint16_t super = modifierBitOf(m_connection, keycodesOf(XKB_KEY_Super_L)))
        bits.super = super;
    if (const uint16_t numLock = modifierBitOf(m_connection, keycodesOf(XKB_KEY_Num_Lock)))
        bits.numLock = numLock;
    m_bits = bits;
}

std::vector<xcb_keycode_t> X11GlobalShortcuts::keycodesOf(xkb_keysym_t keysym) const {
    std::vector<xcb_keycode_t> keycodes;
    if (!m_keymap || keysym == XKB_KEY_NoSymbol)
        return keycodes;
    for (xkb_keycode_t key = xkb_keymap_min_keycode(m_keymap); key <= xkb_keymap_max_keycode(m_keymap); ++key) {
        const xkb_keysym_t *symbols = nullptr;
        const int count = xkb_keymap_key_get_syms_by_level(m_keymap, key, 0, 0, &symbols);
        if (key <= 255 && std::find(symbols, symbols + count, keysym) != symbols + count)
            keycodes.push_back(xcb_keycode_t(key));
    }
    return keycodes;
}

std::vector<uint16_t> X11GlobalShortcuts::lockVariants() const {
    return {0, XCB_MOD_MASK_LOCK, m_bits.numLock, uint16_t(XCB_MOD_MASK_LOCK | m_bits.numLock)};
}

bool X11GlobalShortcuts::grab(QKeyCombination combination) {
    if (!QCoreApplication::instance())
        return false;
    if (std::any_of(m_grabs.begin(), m_grabs.end(), [&](const Grab &held) { return held.combination == combination; }))
        return true;
    const Grab grab = placed(combination);
    if (!grabOnServer(grab))
        return false;
    m_grabs.append(grab);
    return true;
}

X11GlobalShortcuts::Grab X11GlobalShortcuts::placed(QKeyCombination combination) const {
    Grab grab{combination, keycodesOf(keysymOfQtKey(combination.key())), 0};
    const Qt::KeyboardModifiers modifiers = combination.keyboardModifiers();
    if (modifiers & Qt::ShiftModifier)
        grab.modifiers |= XCB_MOD_MASK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        grab.modifiers |= XCB_MOD_MASK_CONTROL;
    if (modifiers & Qt::AltModifier)
        grab.modifiers |= m_bits.alt;
    if (modifiers & Qt::MetaModifier)
        grab.modifiers |= m_bits.super;
    return grab;
}

bool X11GlobalShortcuts::grabOnServer(const Grab &grab) {
    if (grab.keycodes.empty()) {
        x11GlobalShortcutsLog().error("❌ %{public}s > no key types %{public}s in this keyboard map", "grab",
                                      combinationText(grab.combination));
        return false;
    }
    std::vector<xcb_void_cookie_t> cookies;
    for (const xcb_keycode_t keycode : grab.keycodes) {
        for (const uint16_t variant : lockVariants())
            cookies.push_back(xcb_grab_key_checked(m_connection, 0, m_root, uint16_t(grab.modifiers | variant), keycode,
                                                   XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    }
    std::optional<uint8_t> refusal;
    for (const xcb_void_cookie_t cookie : cookies) {
        if (xcb_generic_error_t *error = xcb_request_check(m_connection, cookie)) {
            refusal = refusal.value_or(error->error_code);
            std::free(error);
        }
    }
    if (refusal) {
        if (*refusal == badAccess)
            x11GlobalShortcutsLog().error("❌ %{public}s > %{public}s is held by another program: not grabbed", "grab",
                                          combinationText(grab.combination));
        else
            x11GlobalShortcutsLog().error("❌ %{public}s > %{public}s refused by the X server (error %{public}d)",
                                          "grab", combinationText(grab.combination), int(*refusal));
        releaseOnServer(grab);
        xcb_flush(m_connection);
        return false;
    }
    return true;
}

void X11GlobalShortcuts::release(QKeyCombination combination) {
    if (!QCoreApplication::instance())
        return;
    for (auto held = m_grabs.begin(); held != m_grabs.end(); ++held) {
        if (held->combination == combination) {
            releaseOnServer(*held);
            xcb_flush(m_connection);
            m_grabs.erase(held);
            return;
        }
    }
}

void X11GlobalShortcuts::releaseOnServer(const Grab &grab) {
    for (const xcb_keycode_t keycode : grab.keycodes) {
        for (const uint16_t variant : lockVariants())
            xcb_ungrab_key(m_connection, keycode, m_root, uint16_t(grab.modifiers | variant));
    }
}

// Our own scratch keys change the map often: only grabs whose keys moved are taken again.
void X11GlobalShortcuts::regrabForKeyboardMap() {
    loadKeyboardMap();
    for (Grab &grab : m_grabs) {
        Grab moved = placed(grab.combination);
        if (moved.keycodes == grab.keycodes && moved.modifiers == grab.modifiers)
            continue;
        x11GlobalShortcutsLog().debug("%s > %{public}s moves to %{public}d keys", "regrabForKeyboardMap",
                                      combinationText(grab.combination), int(moved.keycodes.size()));
        releaseOnServer(grab);
        // A refused grab holds no key until the map changes again.
        if (!grabOnServer(moved))
            moved.keycodes.clear();
        grab = std::move(moved);
    }
    xcb_flush(m_connection);
}

const X11GlobalShortcuts::Grab *X11GlobalShortcuts::grabFor(xcb_keycode_t keycode, uint16_t state) const {
    const uint16_t relevant = XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | m_bits.alt | m_bits.super;
    for (const Grab &grab : m_grabs) {
        if ((state & relevant) == grab.modifiers &&
            std::find(grab.keycodes.begin(), grab.keycodes.end(), keycode) != grab.keycodes.end())
            return &grab;
    }
    return nullptr;
}

bool X11GlobalShortcuts::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) {
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    const uint8_t type = event->response_type & 0x7F;
    if (type == XCB_KEY_PRESS || type == XCB_KEY_RELEASE) {
        const auto *key = reinterpret_cast<const xcb_key_press_event_t *>(event);
        if (key->event != m_root)
            return false;
        if (type == XCB_KEY_PRESS) {
            if (const Grab *grab = grabFor(key->detail, key->state)) {
                x11GlobalShortcutsLog().debug("%s > %{public}s down", "nativeEventFilter",
                                              combinationText(grab->combination));
                m_pressed.insert(key->detail, grab->combination);
                return true;
            }
            return false;
        }
        // The modifiers may already be up when the key is: the press decided.
        const auto pressed = m_pressed.constFind(key->detail);
        if (pressed == m_pressed.cend())
            return false;
        const QKeyCombination combination = pressed.value();
        m_pressed.erase(pressed);
        Q_EMIT keyReleased(combination);
        return true;
    }
    const bool keyboardChanged =
        type == XCB_MAPPING_NOTIFY ||
        (type == m_xkbEvent &&
         (reinterpret_cast<const xcb_xkb_map_notify_event_t *>(event)->xkbType == XCB_XKB_NEW_KEYBOARD_NOTIFY ||
          reinterpret_cast<const xcb_xkb_map_notify_event_t *>(event)->xkbType == XCB_XKB_MAP_NOTIFY));
    if (keyboardChanged)
        regrabForKeyboardMap();
    return false;
}

}  // namespace Platform

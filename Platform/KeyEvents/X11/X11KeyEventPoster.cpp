#include "Platform/KeyEvents/X11/X11KeyEventPoster.h"

#include "Platform/Logging/PlatformLog.h"
#include "Platform/Tasks/TaskClock.h"
#include "Platform/X11/XcbConnection.h"
#include "Platform/X11/impl/VirtualKeyCodes.h"

#include <QCoreApplication>

// The XKB header names a member "explicit", a C++ keyword.
#define explicit xkb_explicit
#include <xcb/xkb.h>
#undef explicit
#include <xcb/xtest.h>
#include <xkbcommon/xkbcommon-x11.h>

#include <algorithm>
#include <cstdlib>

namespace Platform {

using namespace std::chrono_literals;

namespace {
const Logger &x11KeyEventPosterLog() { return platformLogger(u"X11KeyEventPoster"); }

// Modifiers held on the keyboard that would turn typed text into shortcuts or other letters.
constexpr uint8_t heldModifierMask = XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4;
constexpr auto heldModifierStep = 10ms;
constexpr auto heldModifierLimit = 500ms;
// A client may read the map for a key press late; a scratch key is remapped only this long after.
constexpr auto scratchReuseDelay = 50ms;
constexpr std::chrono::milliseconds scratchRestoreDelay = 200ms;

}  // namespace

std::shared_ptr<X11KeyEventPoster> X11KeyEventPoster::create() {
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        x11KeyEventPosterLog().error("❌ %{public}s > no X display: no key events", "X11KeyEventPoster");
        return nullptr;
    }
    const xcb_query_extension_reply_t *xtest = xcb_get_extension_data(connection, &xcb_test_id);
    if (!xtest || !xtest->present ||
        !xkb_x11_setup_xkb_extension(connection, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                     XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, nullptr, nullptr)) {
        xcb_disconnect(connection);
        x11KeyEventPosterLog().error("❌ %{public}s > the X server lacks XTEST or XKB: no key events",
                                     "X11KeyEventPoster");
        return nullptr;
    }
    const int32_t device = xkb_x11_get_core_keyboard_device_id(connection);
    std::shared_ptr<X11KeyEventPoster> poster(new X11KeyEventPoster(connection, device));
    if (device < 0 || !poster->loadKeymap()) {
        x11KeyEventPosterLog().error("❌ %{public}s > no keyboard map: no key events", "X11KeyEventPoster");
        return nullptr;
    }
    poster->findScratchKeys();
    return poster;
}

X11KeyEventPoster::X11KeyEventPoster(xcb_connection_t *connection, int32_t deviceId)
    : m_connection(connection), m_deviceId(deviceId), m_context(xkb_context_new(XKB_CONTEXT_NO_FLAGS)) {
    const uint16_t notices = XCB_XKB_EVENT_TYPE_NEW_KEYBOARD_NOTIFY | XCB_XKB_EVENT_TYPE_MAP_NOTIFY;
    xcb_xkb_select_events(m_connection, xcb_xkb_device_spec_t(m_deviceId), notices, 0, notices, 0xFF, 0xFF, nullptr);
    if (QCoreApplication *application = QCoreApplication::instance())
        QObject::connect(application, &QCoreApplication::aboutToQuit, &m_timerContext,
                         [this] { restoreScratchKeys(); });
}

X11KeyEventPoster::~X11KeyEventPoster() {
    restoreScratchKeys();
    for (const xcb_keycode_t keycode : m_heldModifiers)
        fake(XCB_KEY_RELEASE, keycode);
    xcb_flush(m_connection);
    xkb_keymap_unref(m_keymap);
    xkb_context_unref(m_context);
    xcb_disconnect(m_connection);
}

bool X11KeyEventPoster::loadKeymap() {
    xkb_keymap *keymap =
        xkb_x11_keymap_new_from_device(m_context, m_connection, m_deviceId, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (!keymap)
        return false;
    xkb_keymap_unref(m_keymap);
    m_keymap = keymap;
    m_keymapStale = false;
    m_placesState.reset();
    return true;
}

void X11KeyEventPoster::findScratchKeys() {
    const xcb_keycode_t first = xcb_get_setup(m_connection)->min_keycode;
    const xcb_keycode_t last = xcb_get_setup(m_connection)->max_keycode;
    const XcbReply<xcb_get_keyboard_mapping_reply_t> mapping(xcb_get_keyboard_mapping_reply(
        m_connection, xcb_get_keyboard_mapping(m_connection, first, uint8_t(last - first + 1)), nullptr));
    if (!mapping)
        return;
    const uint8_t width = mapping->keysyms_per_keycode;
    const xcb_keysym_t *symbols = xcb_get_keyboard_mapping_keysyms(mapping.get());
    const auto symbolsOf = [&](xcb_keycode_t keycode) {
        const xcb_keysym_t *start = symbols + size_t(keycode - first) * width;
        return std::vector<xcb_keysym_t>(start, start + width);
    };
    for (int keycode = first; keycode <= last; ++keycode) {
        const std::vector<xcb_keysym_t> own = symbolsOf(xcb_keycode_t(keycode));
        if (std::all_of(own.begin(), own.end(), [](xcb_keysym_t symbol) { return symbol == XKB_KEY_NoSymbol; }))
            m_scratch.push_back({xcb_keycode_t(keycode), width, own, XKB_KEY_NoSymbol, {}});
    }
    // A full map: the highest keycode is borrowed, and given its own symbols back afterwards.
    if (m_scratch.empty())
        m_scratch.push_back({last, width, symbolsOf(last), XKB_KEY_NoSymbol, {}});
}

bool X11KeyEventPoster::isScratch(xcb_keycode_t keycode) const {
    return std::any_of(m_scratch.begin(), m_scratch.end(),
                       [&](const ScratchKey &key) { return key.keycode == keycode; });
}

// Keyboard map changes by others make the keymap stale; those of our scratch keys do not.
void X11KeyEventPoster::readMapNotices() {
    const uint8_t xkbEvent = xcb_get_extension_data(m_connection, &xcb_xkb_id)->first_event;
    while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
        const uint8_t type = event->response_type & 0x7F;
        if (type == xkbEvent) {
            const auto *notice = reinterpret_cast<const xcb_xkb_map_notify_event_t *>(event);
            if (notice->xkbType == XCB_XKB_NEW_KEYBOARD_NOTIFY)
                m_keymapStale = true;
            else if (notice->xkbType == XCB_XKB_MAP_NOTIFY) {
                bool ours = notice->nKeySyms > 0;
                for (int key = notice->firstKeySym; key < notice->firstKeySym + notice->nKeySyms; ++key)
                    ours = ours && isScratch(xcb_keycode_t(key));
                m_keymapStale = m_keymapStale || !ours;
            }
        }
        std::free(event);
    }
    if (m_keymapStale && !loadKeymap())
        x11KeyEventPosterLog().error("❌ %{public}s > keyboard map not read again", "X11KeyEventPoster");
}

X11KeyEventPoster::ServerState X11KeyEventPoster::serverState() {
    const XcbReply<xcb_xkb_get_state_reply_t> reply(xcb_xkb_get_state_reply(
        m_connection, xcb_xkb_get_state(m_connection, xcb_xkb_device_spec_t(m_deviceId)), nullptr));
    if (!reply)
        return {};
    return {reply->baseMods, reply->lockedMods, reply->group};
}

std::optional<xcb_keycode_t> X11KeyEventPoster::levelZeroKey(xkb_keysym_t keysym) const {
    for (xkb_keycode_t key = xkb_keymap_min_keycode(m_keymap); key <= xkb_keymap_max_keycode(m_keymap); ++key) {
        const xkb_keysym_t *symbols = nullptr;
        if (!isScratch(xcb_keycode_t(key)) && xkb_keymap_key_get_syms_by_level(m_keymap, key, 0, 0, &symbols) == 1 &&
            symbols[0] == keysym)
            return xcb_keycode_t(key);
    }
    return std::nullopt;
}

// What each key types with the locked modifiers (Caps Lock) and group of the moment, alone
// or with Shift; the lowest keycode wins, and a key without Shift before one with.
const std::unordered_map<xkb_keysym_t, X11KeyEventPoster::KeyPlace> &X11KeyEventPoster::placesFor(
    const ServerState &state) {
    if (m_placesState == std::pair(state.locked, state.group))
        return m_places;
    m_places.clear();
    xkb_state *keyboard = xkb_state_new(m_keymap);
    for (const bool shifted : {false, true}) {
        xkb_state_update_mask(keyboard, shifted ? XCB_MOD_MASK_SHIFT : 0, 0, state.locked, 0, 0, state.group);
        for (xkb_keycode_t key = xkb_keymap_min_keycode(m_keymap); key <= xkb_keymap_max_keycode(m_keymap); ++key) {
            const xkb_keysym_t symbol = xkb_state_key_get_one_sym(keyboard, key);
            if (symbol != XKB_KEY_NoSymbol && !isScratch(xcb_keycode_t(key)))
                m_places.try_emplace(symbol, KeyPlace{xcb_keycode_t(key), shifted});
        }
    }
    xkb_state_unref(keyboard);
    m_placesState = std::pair(state.locked, state.group);
    return m_places;
}

std::optional<KeyEvent> X11KeyEventPoster::createKeyboardEvent(uint16_t keyCode, KeyEventType type,
                                                               bool privateSource) {
    KeyEvent event;
    event.keyCode = keyCode;
    event.type = type;
    event.hasPrivateSource = privateSource;
    return event;
}

void X11KeyEventPoster::post(const KeyEvent &event) {
    if (!event.unicodeString.isEmpty()) {
        // The text is typed whole on the key-down; its key-up has nothing left to do.
        if (event.type == KeyEventType::keyDown)
            typeText(event.unicodeString);
        return;
    }
    readMapNotices();
    if (event.type == KeyEventType::keyDown)
        pressKey(event);
    else
        releaseKey(event);
    sync();
}

void X11KeyEventPoster::pressKey(const KeyEvent &event) {
    const std::optional<xcb_keycode_t> key = levelZeroKey(keysymOfVirtualKey(event.keyCode));
    if (!key) {
        x11KeyEventPosterLog().error("❌ %{public}s > no key for a virtual key code", "X11KeyEventPoster");
        return;
    }
    // The user's own modifiers (those of the shortcut that asked for this stroke) would join ours.
    if (event.flags && !waitForReleasedModifiers()) {
        x11KeyEventPosterLog().error("❌ %{public}s > a modifier key is held: key not pressed", "X11KeyEventPoster");
        return;
    }
    const auto holdModifier = [&](uint64_t flag, xkb_keysym_t modifier) {
        if (!(event.flags & flag))
            return;
        if (const std::optional<xcb_keycode_t> modifierKey = levelZeroKey(modifier)) {
            fake(XCB_KEY_PRESS, *modifierKey);
            m_heldModifiers.push_back(*modifierKey);
        }
    };
    holdModifier(KeyEventFlag::command, XKB_KEY_Control_L);
    holdModifier(KeyEventFlag::shift, XKB_KEY_Shift_L);
    fake(XCB_KEY_PRESS, *key);
}

void X11KeyEventPoster::releaseKey(const KeyEvent &event) {
    if (const std::optional<xcb_keycode_t> key = levelZeroKey(keysymOfVirtualKey(event.keyCode)))
        fake(XCB_KEY_RELEASE, *key);
    for (auto modifier = m_heldModifiers.rbegin(); modifier != m_heldModifiers.rend(); ++modifier)
        fake(XCB_KEY_RELEASE, *modifier);
    m_heldModifiers.clear();
}

bool X11KeyEventPoster::waitForReleasedModifiers() {
    TaskClock &clock = *TaskClock::shared();
    const auto deadline = clock.now() + heldModifierLimit;
    while (serverState().depressed & heldModifierMask) {
        if (clock.now() >= deadline)
            return false;
        clock.blockFor(heldModifierStep);
    }
    return true;
}

void X11KeyEventPoster::typeText(const QString &text) {
    readMapNotices();
    if (!waitForReleasedModifiers()) {
        x11KeyEventPosterLog().error("❌ %{public}s > a modifier key is held: text not typed", "X11KeyEventPoster");
        return;
    }
    const ServerState state = serverState();
    const std::unordered_map<xkb_keysym_t, KeyPlace> &places = placesFor(state);
    const QList<uint> codePoints = text.toUcs4();
    for (qsizetype index = 0; index < codePoints.size(); ++index) {
        const uint codePoint = codePoints[index];
        if (codePoint == '\r' && index + 1 < codePoints.size() && codePoints[index + 1] == '\n')
            ++index;
        const xkb_keysym_t keysym = codePoint == '\r' || codePoint == '\n' ? xkb_keysym_t(XKB_KEY_Return)
                                    : codePoint == '\t'                    ? xkb_keysym_t(XKB_KEY_Tab)
                                                                           : xkb_utf32_to_keysym(codePoint);
        if (keysym != XKB_KEY_NoSymbol)
            typeKeysym(keysym, places, state.locked & XCB_MOD_MASK_LOCK);
    }
    sync();
    if (hasMappedScratchKeys()) {
        cancelRestore();
        m_restoreClock = TaskClock::shared();
        m_restoreTimer = m_restoreClock->schedule(scratchRestoreDelay, &m_timerContext, [this] {
            m_restoreTimer.reset();
            restoreScratchKeys();
        });
    }
}

void X11KeyEventPoster::typeKeysym(xkb_keysym_t keysym, const std::unordered_map<xkb_keysym_t, KeyPlace> &places,
                                   bool capsLocked) {
    const auto place = places.find(keysym);
    if (place == places.end()) {
        typeOnScratchKey(keysym, capsLocked);
        return;
    }
    const std::optional<xcb_keycode_t> shift = place->second.shifted ? levelZeroKey(XKB_KEY_Shift_L) : std::nullopt;
    if (shift)
        fake(XCB_KEY_PRESS, *shift);
    fake(XCB_KEY_PRESS, place->second.keycode);
    fake(XCB_KEY_RELEASE, place->second.keycode);
    if (shift)
        fake(XCB_KEY_RELEASE, *shift);
}

// A character with case takes the key as a letter ([lower, upper]): a key holding one symbol
// would be shifted by Caps Lock in the client. Shift then picks the case the lock does not.
void X11KeyEventPoster::typeOnScratchKey(xkb_keysym_t keysym, bool capsLocked) {
    if (m_scratch.empty())
        return;
    const xkb_keysym_t lower = xkb_keysym_to_lower(keysym), upper = xkb_keysym_to_upper(keysym);
    const bool cased = lower != upper;
    const xkb_keysym_t held = cased ? lower : keysym;
    auto key = std::find_if(m_scratch.begin(), m_scratch.end(),
                            [&](const ScratchKey &scratch) { return scratch.mapped == held; });
    if (key == m_scratch.end()) {
        key = std::min_element(m_scratch.begin(), m_scratch.end(),
                               [](const ScratchKey &a, const ScratchKey &b) { return a.lastPress < b.lastPress; });
        TaskClock &clock = *TaskClock::shared();
        clock.blockFor(key->lastPress + scratchReuseDelay - clock.now());
        const xcb_keysym_t symbols[2] = {held, cased ? upper : keysym};
        xcb_change_keyboard_mapping(m_connection, 1, key->keycode, 2, symbols);
        key->mapped = held;
        sync();
    }
    const std::optional<xcb_keycode_t> shift =
        cased && capsLocked != (keysym == upper) ? levelZeroKey(XKB_KEY_Shift_L) : std::nullopt;
    if (shift)
        fake(XCB_KEY_PRESS, *shift);
    fake(XCB_KEY_PRESS, key->keycode);
    fake(XCB_KEY_RELEASE, key->keycode);
    if (shift)
        fake(XCB_KEY_RELEASE, *shift);
    key->lastPress = TaskClock::shared()->now();
}

void X11KeyEventPoster::cancelRestore() {
    if (m_restoreTimer)
        m_restoreClock->cancel(*std::exchange(m_restoreTimer, std::nullopt));
}

void X11KeyEventPoster::restoreScratchKeys() {
    cancelRestore();
    bool restored = false;
    for (ScratchKey &key : m_scratch) {
        if (key.mapped == XKB_KEY_NoSymbol)
            continue;
        xcb_change_keyboard_mapping(m_connection, 1, key.keycode, key.originalWidth, key.original.data());
        key.mapped = XKB_KEY_NoSymbol;
        restored = true;
    }
    if (restored)
        sync();
}

bool X11KeyEventPoster::hasMappedScratchKeys() const {
    return std::any_of(m_scratch.begin(), m_scratch.end(),
                       [](const ScratchKey &key) { return key.mapped != XKB_KEY_NoSymbol; });
}

void X11KeyEventPoster::postMouseMoved(QPoint globalPosition) {
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
    if (!screen)
        return;
    // Detail 0: an absolute position on the given root window.
    xcb_test_fake_input(m_connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, screen->root, int16_t(globalPosition.x()),
                        int16_t(globalPosition.y()), 0);
    xcb_flush(m_connection);
}

void X11KeyEventPoster::fake(uint8_t type, xcb_keycode_t keycode) {
    xcb_test_fake_input(m_connection, type, keycode, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
}

void X11KeyEventPoster::sync() {
    std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
}

}  // namespace Platform

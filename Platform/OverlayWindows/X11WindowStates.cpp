#include "Platform/OverlayWindows/X11WindowStates.h"

#include <QByteArrayView>
#include <QEvent>
#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <vector>

namespace Platform {

namespace {

xcb_atom_t internAtom(xcb_connection_t *connection, const char *name) {
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(strlen(name)), name), nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// A property of 32-bit values (ATOM, WINDOW), empty when missing.
std::vector<uint32_t> numbers(xcb_connection_t *connection, xcb_window_t window, const char *property,
                              xcb_atom_t type) {
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, window, internAtom(connection, property), type, 0, 64),
                               nullptr),
        &std::free);
    if (!reply || reply->format != 32)
        return {};
    const auto *values = static_cast<const uint32_t *>(xcb_get_property_value(reply.get()));
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

// Appends the states the window lacks to _NET_WM_STATE of the unmapped window; Qt merges its
// own into the property when it maps the window, and the window manager reads it then. Shown
// again, the window keeps each state once.
void addStates(xcb_connection_t *connection, xcb_window_t window, const std::vector<const char *> &names) {
    const xcb_atom_t property = internAtom(connection, "_NET_WM_STATE");
    std::vector<xcb_atom_t> states;
    for (const char *name : names)
        states.push_back(internAtom(connection, name));
    if (property == XCB_ATOM_NONE || std::ranges::count(states, xcb_atom_t(XCB_ATOM_NONE)))
        return;
    const std::vector<uint32_t> present = numbers(connection, window, "_NET_WM_STATE", XCB_ATOM_ATOM);
    std::erase_if(states, [&present](xcb_atom_t state) { return std::ranges::count(present, state) > 0; });
    if (states.empty())
        return;
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, window, property, XCB_ATOM_ATOM, 32, states.size(),
                        states.data());
    xcb_flush(connection);
}

// Whether the window manager is KDE's: the name on its _NET_SUPPORTING_WM_CHECK window.
bool managedByKwin(xcb_connection_t *connection) {
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const std::vector<uint32_t> check = numbers(connection, root, "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW);
    if (check.empty())
        return false;
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> name(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, check.front(), internAtom(connection, "_NET_WM_NAME"),
                                                internAtom(connection, "UTF8_STRING"), 0, 16),
                               nullptr),
        &std::free);
    return name && QByteArrayView(static_cast<const char *>(xcb_get_property_value(name.get())),
                                  xcb_get_property_value_length(name.get())) == "KWin";
}

// NOTIFICATION first in _NET_WM_WINDOW_TYPE, the types Qt wrote after it.
void preferNotificationType(xcb_connection_t *connection, xcb_window_t window) {
    const xcb_atom_t notification = internAtom(connection, "_NET_WM_WINDOW_TYPE_NOTIFICATION");
    if (notification == XCB_ATOM_NONE)
        return;
    std::vector<xcb_atom_t> types{notification};
    std::ranges::copy_if(numbers(connection, window, "_NET_WM_WINDOW_TYPE", XCB_ATOM_ATOM), std::back_inserter(types),
                         [notification](xcb_atom_t type) { return type != notification; });
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, internAtom(connection, "_NET_WM_WINDOW_TYPE"),
                        XCB_ATOM_ATOM, 32, uint32_t(types.size()), types.data());
    xcb_flush(connection);
}

// WM_PROTOCOLS without WM_TAKE_FOCUS, where Qt put it.
void dropTakeFocus(xcb_connection_t *connection, xcb_window_t window) {
    const xcb_atom_t takeFocus = internAtom(connection, "WM_TAKE_FOCUS");
    std::vector<uint32_t> protocols = numbers(connection, window, "WM_PROTOCOLS", XCB_ATOM_ATOM);
    if (takeFocus == XCB_ATOM_NONE || std::erase(protocols, takeFocus) == 0)
        return;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, internAtom(connection, "WM_PROTOCOLS"),
                        XCB_ATOM_ATOM, 32, uint32_t(protocols.size()), protocols.data());
    xcb_flush(connection);
}

// Qt's connection to the X server; null off X11. The offscreen platform offers the X11
// interface too, but without a connection.
xcb_connection_t *x11Connection() {
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// A window sends itself the show event just before it is mapped.
class StatesWriter : public QObject {
public:
    StatesWriter(QObject *parent, std::vector<const char *> states) : QObject(parent), m_states(std::move(states)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Show) {
            if (xcb_connection_t *connection = x11Connection())
                addStates(connection, xcb_window_t(static_cast<QWindow *>(watched)->winId()), m_states);
        }
        return false;
    }

private:
    std::vector<const char *> m_states;
};

// Qt writes the window types whenever it makes the native window, which it may make again.
class TypeWriter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Show) {
            xcb_connection_t *connection = x11Connection();
            const auto window = xcb_window_t(static_cast<QWindow *>(watched)->winId());
            if (connection && managedByKwin(connection))
                preferNotificationType(connection, window);
        }
        return false;
    }
};

// Qt writes WM_PROTOCOLS whenever it makes the native window, which it may make again.
class TakeFocusDropper : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Show) {
            if (xcb_connection_t *connection = x11Connection())
                dropTakeFocus(connection, xcb_window_t(static_cast<QWindow *>(watched)->winId()));
        }
        return false;
    }
};

void writeStatesBeforeMapping(QWindow &window, std::vector<const char *> states) {
    if (!x11Connection())
        return;
    window.installEventFilter(new StatesWriter(&window, std::move(states)));
}

}  // namespace

void keepOffTaskbarAndPager(QWindow &window) {
    writeStatesBeforeMapping(window, {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"});
}

void showOnAllDesktops(QWindow &window) { writeStatesBeforeMapping(window, {"_NET_WM_STATE_STICKY"}); }

void stayShownWhileInactive(QWindow &window) {
    if (x11Connection())
        window.installEventFilter(new TypeWriter(&window));
}

void neverAskForFocus(QWindow &window) {
    if (x11Connection())
        window.installEventFilter(new TakeFocusDropper(&window));
}

}  // namespace Platform

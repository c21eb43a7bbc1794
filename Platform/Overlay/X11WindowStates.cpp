#include "Platform/Overlay/X11WindowStates.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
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

// Appends the states to _NET_WM_STATE of the unmapped window; Qt merges its own into the
// property when it maps the window, and the window manager reads it then.
void addStates(xcb_connection_t *connection, xcb_window_t window, const std::vector<const char *> &names) {
    const xcb_atom_t property = internAtom(connection, "_NET_WM_STATE");
    std::vector<xcb_atom_t> states;
    for (const char *name : names)
        states.push_back(internAtom(connection, name));
    if (property == XCB_ATOM_NONE || std::count(states.begin(), states.end(), xcb_atom_t(XCB_ATOM_NONE)))
        return;
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, window, property, XCB_ATOM_ATOM, 32, states.size(),
                        states.data());
    xcb_flush(connection);
}

// WM_PROTOCOLS without WM_TAKE_FOCUS, where Qt put it.
void dropTakeFocus(xcb_connection_t *connection, xcb_window_t window) {
    const xcb_atom_t protocols = internAtom(connection, "WM_PROTOCOLS");
    const xcb_atom_t takeFocus = internAtom(connection, "WM_TAKE_FOCUS");
    if (protocols == XCB_ATOM_NONE || takeFocus == XCB_ATOM_NONE)
        return;
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, protocols, XCB_ATOM_ATOM, 0, 32),
                               nullptr),
        &std::free);
    if (!reply || reply->format != 32)
        return;
    const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply.get()));
    std::vector<xcb_atom_t> kept(atoms, atoms + xcb_get_property_value_length(reply.get()) / 4);
    if (std::erase(kept, takeFocus) == 0)
        return;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, protocols, XCB_ATOM_ATOM, 32, uint32_t(kept.size()),
                        kept.data());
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

void neverAskForFocus(QWindow &window) {
    if (x11Connection())
        window.installEventFilter(new TakeFocusDropper(&window));
}

}  // namespace Platform

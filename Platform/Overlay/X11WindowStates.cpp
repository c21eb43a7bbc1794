#include "Platform/Overlay/X11WindowStates.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>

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
void addSkipStates(xcb_connection_t *connection, xcb_window_t window) {
    const xcb_atom_t property = internAtom(connection, "_NET_WM_STATE");
    const std::array<xcb_atom_t, 2> states{internAtom(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
                                           internAtom(connection, "_NET_WM_STATE_SKIP_PAGER")};
    if (property == XCB_ATOM_NONE || states[0] == XCB_ATOM_NONE || states[1] == XCB_ATOM_NONE)
        return;
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, window, property, XCB_ATOM_ATOM, 32, states.size(),
                        states.data());
    xcb_flush(connection);
}

// A window sends itself the show event just before it is mapped.
class SkipStatesWriter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        if (event->type() == QEvent::Show && x11)
            addSkipStates(x11->connection(), xcb_window_t(static_cast<QWindow *>(watched)->winId()));
        return false;
    }
};

}  // namespace

void keepOffTaskbarAndPager(QWindow &window) {
    if (!qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
        return;
    window.installEventFilter(new SkipStatesWriter(&window));
}

}  // namespace Platform

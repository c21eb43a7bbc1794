#include "Platform/Application/X11/X11ActivationPolicy.h"

#include "Platform/X11/XcbConnection.h"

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
xcb_connection_t *activationConnection() {
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t activationAtom(xcb_connection_t *connection, const char *name) {
    const XcbReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

xcb_window_t rootOf(xcb_connection_t *connection) {
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

struct SkipStates {
    xcb_atom_t property;
    xcb_atom_t taskbar;
    xcb_atom_t pager;
};

SkipStates skipStates(xcb_connection_t *connection) {
    return {activationAtom(connection, "_NET_WM_STATE"), activationAtom(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
            activationAtom(connection, "_NET_WM_STATE_SKIP_PAGER")};
}

// Before mapping: the property itself, which Qt merges its own states into and the manager
// reads when it takes the window in.
void writeUnmappedStates(xcb_connection_t *connection, xcb_window_t window, bool skip) {
    const SkipStates atoms = skipStates(connection);
    const XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, atoms.property, XCB_ATOM_ATOM, 0, 1024), nullptr));
    std::vector<xcb_atom_t> states;
    if (reply && reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
        const auto *values = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply.get()));
        states.assign(values, values + xcb_get_property_value_length(reply.get()) / sizeof(xcb_atom_t));
    }
    std::erase_if(states, [&](xcb_atom_t state) { return state == atoms.taskbar || state == atoms.pager; });
    if (skip) {
        states.push_back(atoms.taskbar);
        states.push_back(atoms.pager);
    }
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, atoms.property, XCB_ATOM_ATOM, 32,
                        uint32_t(states.size()), states.data());
    xcb_flush(connection);
}

void sendToWindowManager(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t type,
                         const std::vector<uint32_t> &data) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = type;
    std::copy_n(data.begin(), std::min<std::size_t>(data.size(), 5), message.data.data32);
    xcb_send_event(connection, 0, rootOf(connection),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&message));
    xcb_flush(connection);
}

// A shown window: the manager owns its states now and is asked to change them.
void requestMappedStates(xcb_connection_t *connection, xcb_window_t window, bool skip) {
    const SkipStates atoms = skipStates(connection);
    // _NET_WM_STATE_ADD is 1, _REMOVE 0; source 1: a normal application.
    sendToWindowManager(connection, window, atoms.property, {skip ? 1u : 0u, atoms.taskbar, atoms.pager, 1});
}
}  // namespace

bool followsActivationPolicy(const QWindow &window) {
    const Qt::WindowType type = window.type();
    return window.isTopLevel() && (type == Qt::Window || type == Qt::Dialog);
}

X11ActivationPolicy::X11ActivationPolicy() {
    if (qGuiApp)
        qGuiApp->installEventFilter(this);
}

X11ActivationPolicy::~X11ActivationPolicy() {
    if (qGuiApp)
        qGuiApp->removeEventFilter(this);
}

ActivationPolicy::Policy X11ActivationPolicy::activationPolicy() const {
    std::lock_guard lock(m_mutex);
    return m_policy;
}

void X11ActivationPolicy::setActivationPolicy(Policy policy) {
    {
        std::lock_guard lock(m_mutex);
        m_policy = policy;
    }
    xcb_connection_t *connection = activationConnection();
    if (!connection)
        return;
    for (QWindow *window : QGuiApplication::topLevelWindows())
        if (window->isVisible() && window->handle() && followsActivationPolicy(*window))
            requestMappedStates(connection, xcb_window_t(window->winId()), policy == Policy::accessory);
}

void X11ActivationPolicy::activate(bool ignoringOtherApps) {
    xcb_connection_t *connection = activationConnection();
    QWindow *front = QGuiApplication::focusWindow();
    if (!front || !front->isVisible() || !followsActivationPolicy(*front)) {
        front = nullptr;
        for (QWindow *window : QGuiApplication::topLevelWindows())
            if (window->isVisible() && followsActivationPolicy(*window))
                front = window;
    }
    if (!front)
        return;
    front->raise();
    if (!connection)
        return;
    // Source 2 (a pager) is honoured without the manager's focus-stealing checks.
    sendToWindowManager(connection, xcb_window_t(front->winId()), activationAtom(connection, "_NET_ACTIVE_WINDOW"),
                        {ignoringOtherApps ? 2u : 1u, XCB_CURRENT_TIME, 0});
}

bool X11ActivationPolicy::eventFilter(QObject *watched, QEvent *event) {
    // A window sends itself the show event just before it is mapped.
    if (event->type() == QEvent::Show && watched->isWindowType()) {
        auto *window = static_cast<QWindow *>(watched);
        if (followsActivationPolicy(*window) && window->handle())
            if (xcb_connection_t *connection = activationConnection())
                writeUnmappedStates(connection, xcb_window_t(window->winId()), activationPolicy() == Policy::accessory);
    }
    return false;
}

}  // namespace Platform

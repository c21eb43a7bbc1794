#include "Platform/X11/XcbConnection.h"

#include "Platform/Configuration/Configuration.h"
#include "Platform/Tasks/ThreadContext.h"

#include <QMetaObject>
#include <QSocketNotifier>

#include <xcb/res.h>

#include <cstdlib>
#include <cstring>
#include <utility>

namespace Platform {

// Waiting for a reply reads whatever the server sent before it; notices among that wait in
// xcb's queue, and the socket no longer shows them to the notifier.
void XcbConnection::pumpQueuedLater() {
    if (std::exchange(m_pumpScheduled, true))
        return;
    queueOn(this, [this] {
        m_pumpScheduled = false;
        pump();
    });
}

std::shared_ptr<XcbConnection> XcbConnection::open() {
    if (Configuration::shared()->displayName().isEmpty())
        return nullptr;
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return nullptr;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    return std::shared_ptr<XcbConnection>(new XcbConnection(connection, root));
}

XcbConnection::XcbConnection(xcb_connection_t *connection, xcb_window_t root)
    : m_connection(connection),
      m_root(root),
      m_notifier(new QSocketNotifier(xcb_get_file_descriptor(connection), QSocketNotifier::Read, this)) {
    connect(m_notifier, &QSocketNotifier::activated, this, &XcbConnection::pump);
}

XcbConnection::~XcbConnection() { xcb_disconnect(m_connection); }

void XcbConnection::pump() {
    while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
        if ((event->response_type & ~0x80) == XCB_PROPERTY_NOTIFY) {
            const auto *notice = reinterpret_cast<xcb_property_notify_event_t *>(event);
            const quint32 window = notice->window, changed = notice->atom;
            std::free(event);
            Q_EMIT propertyChanged(window, changed);
            continue;
        }
        if ((event->response_type & ~0x80) == XCB_CONFIGURE_NOTIFY) {
            const auto *notice = reinterpret_cast<xcb_configure_notify_event_t *>(event);
            const bool synthetic = event->response_type & 0x80;
            const quint32 window = notice->window;
            const QRect rect(notice->x, notice->y, notice->width, notice->height);
            const quint32 parent = notice->event;
            const bool own = notice->event == notice->window;
            std::free(event);
            if (own)
                Q_EMIT configured(window, rect, synthetic);
            else
                Q_EMIT childrenRestacked(parent);
            continue;
        }
        if ((event->response_type & ~0x80) == XCB_MAP_NOTIFY) {
            const auto *notice = reinterpret_cast<xcb_map_notify_event_t *>(event);
            const quint32 parent = notice->event;
            const bool child = notice->event != notice->window;
            std::free(event);
            if (child)
                Q_EMIT childrenRestacked(parent);
            continue;
        }
        std::free(event);
    }
}

xcb_atom_t XcbConnection::atom(const char *name) {
    const QByteArray key(name);
    if (const auto known = m_atoms.constFind(key); known != m_atoms.constEnd())
        return *known;
    const XcbReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        m_connection, xcb_intern_atom(m_connection, 0, uint16_t(std::strlen(name)), name), nullptr));
    pumpQueuedLater();
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    m_atoms.insert(key, atom);
    return atom;
}

std::optional<std::vector<uint32_t>> XcbConnection::numbers(xcb_window_t window, const char *property,
                                                            xcb_atom_t type) {
    const XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, window, atom(property), type, 0, 4096), nullptr));
    pumpQueuedLater();
    if (!reply || reply->format != 32 || reply->type != type)
        return std::nullopt;
    const auto *values = static_cast<const uint32_t *>(xcb_get_property_value(reply.get()));
    return std::vector<uint32_t>(values, values + xcb_get_property_value_length(reply.get()) / 4);
}

std::optional<uint32_t> XcbConnection::number(xcb_window_t window, const char *property, xcb_atom_t type) {
    const auto values = numbers(window, property, type);
    if (!values || values->empty())
        return std::nullopt;
    return values->front();
}

std::optional<QByteArray> XcbConnection::bytes(xcb_window_t window, const char *property) {
    const XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, window, atom(property), XCB_GET_PROPERTY_TYPE_ANY, 0, 4096),
        nullptr));
    pumpQueuedLater();
    if (!reply || reply->type == XCB_ATOM_NONE)
        return std::nullopt;
    return QByteArray(static_cast<const char *>(xcb_get_property_value(reply.get())),
                      xcb_get_property_value_length(reply.get()));
}

std::optional<QRectF> XcbConnection::frameOf(xcb_window_t window) {
    const XcbReply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr));
    const XcbReply<xcb_translate_coordinates_reply_t> origin(xcb_translate_coordinates_reply(
        m_connection, xcb_translate_coordinates(m_connection, window, m_root, 0, 0), nullptr));
    pumpQueuedLater();
    if (!geometry || !origin)
        return std::nullopt;
    return QRectF(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
}

bool XcbConnection::isViewable(xcb_window_t window) {
    const XcbReply<xcb_get_window_attributes_reply_t> reply(
        xcb_get_window_attributes_reply(m_connection, xcb_get_window_attributes(m_connection, window), nullptr));
    pumpQueuedLater();
    return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
}

xcb_window_t XcbConnection::selectionOwner(const char *selection) {
    const XcbReply<xcb_get_selection_owner_reply_t> reply(
        xcb_get_selection_owner_reply(m_connection, xcb_get_selection_owner(m_connection, atom(selection)), nullptr));
    pumpQueuedLater();
    return reply ? reply->owner : XCB_NONE;
}

std::optional<xcb_window_t> XcbConnection::topLevelOf(xcb_window_t window) {
    // Frames nest a few levels at most; a deeper tree is not a manager's.
    for (int level = 0; level < 8; ++level) {
        const XcbReply<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, window), nullptr));
        pumpQueuedLater();
        if (!tree)
            return std::nullopt;
        if (tree->parent == m_root || tree->parent == XCB_NONE)
            return window;
        window = tree->parent;
    }
    return std::nullopt;
}

std::vector<xcb_window_t> XcbConnection::mappedChildren(xcb_window_t window) {
    const XcbReply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, window), nullptr));
    pumpQueuedLater();
    if (!tree)
        return {};
    const xcb_window_t *children = xcb_query_tree_children(tree.get());
    const int count = xcb_query_tree_children_length(tree.get());
    // The requests go out together.
    std::vector<xcb_get_window_attributes_cookie_t> cookies;
    cookies.reserve(std::size_t(count));
    for (int index = 0; index < count; ++index)
        cookies.push_back(xcb_get_window_attributes(m_connection, children[index]));
    std::vector<xcb_window_t> mapped;
    for (int index = 0; index < count; ++index) {
        const XcbReply<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(m_connection, cookies[std::size_t(index)], nullptr));
        if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE)
            mapped.push_back(children[index]);
    }
    return mapped;
}

std::optional<xcb_window_t> XcbConnection::clientInside(xcb_window_t topLevel) {
    constexpr int deepest = 4;
    const auto isClient = [this](xcb_window_t window) {
        return numbers(window, "WM_STATE", atom("WM_STATE")).has_value();
    };
    if (isClient(topLevel))
        return topLevel;
    std::vector<xcb_window_t> level{topLevel};
    for (int depth = 1; depth <= deepest && !level.empty(); ++depth) {
        std::vector<xcb_window_t> next;
        for (const xcb_window_t window : level) {
            for (const xcb_window_t child : mappedChildren(window)) {
                if (isClient(child))
                    return child;
                next.push_back(child);
            }
        }
        level = std::move(next);
    }
    return std::nullopt;
}

std::vector<xcb_window_t> XcbConnection::managedClients() {
    std::vector<xcb_window_t> clients;
    for (const xcb_window_t top : mappedChildren(m_root)) {
        if (const std::optional<xcb_window_t> client = clientInside(top))
            clients.push_back(*client);
    }
    return clients;
}

std::optional<pid_t> XcbConnection::processOf(xcb_window_t window) {
    if (const auto pid = number(window, "_NET_WM_PID", XCB_ATOM_CARDINAL); pid && *pid > 0)
        return pid_t(*pid);
    xcb_res_client_id_spec_t spec{window, XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID};
    const XcbReply<xcb_res_query_client_ids_reply_t> reply(
        xcb_res_query_client_ids_reply(m_connection, xcb_res_query_client_ids(m_connection, 1, &spec), nullptr));
    pumpQueuedLater();
    if (!reply)
        return std::nullopt;
    for (auto ids = xcb_res_query_client_ids_ids_iterator(reply.get()); ids.rem; xcb_res_client_id_value_next(&ids)) {
        if (ids.data->spec.mask & XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID &&
            xcb_res_client_id_value_value_length(ids.data) == 1)
            return pid_t(*xcb_res_client_id_value_value(ids.data));
    }
    return std::nullopt;
}

void XcbConnection::watch(xcb_window_t window, uint32_t mask) {
    uint32_t &selected = m_masks[window];
    if ((selected | mask) == selected)
        return;
    selected |= mask;
    xcb_change_window_attributes(m_connection, window, XCB_CW_EVENT_MASK, &selected);
    // Sending reads what the server sent meanwhile too.
    xcb_flush(m_connection);
    pumpQueuedLater();
}

void XcbConnection::sendToRoot(xcb_window_t window, const char *type, const std::vector<uint32_t> &data) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = atom(type);
    for (std::size_t index = 0; index < data.size() && index < 5; ++index)
        message.data.data32[index] = data[index];
    xcb_send_event(m_connection, 0, m_root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&message));
    xcb_flush(m_connection);
    pumpQueuedLater();
}

}  // namespace Platform

#include "moc_XcbConnection.cpp"

#include "Platform/WindowList/X11/X11WindowList.h"

#include "Platform/Logging/PlatformLog.h"
#include "Platform/Screens/AccessibilitySpace.h"
#include "Platform/WindowList/WindowInfoKey.h"

#include <QGuiApplication>
#include <QMutex>
#include <QScreen>

#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>
#include <xcb/xcb_icccm.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace Platform {

namespace {

xcb_connection_t *qtConnection() {
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

constexpr uint32_t allDesktops = 0xFFFFFFFF;

// The requests for one window, sent together and answered together.
struct Requests {
    xcb_window_t window;
    xcb_get_window_attributes_cookie_t attributes;
    xcb_get_geometry_cookie_t geometry;
    xcb_translate_coordinates_cookie_t position;
    xcb_get_property_cookie_t state;
    xcb_get_property_cookie_t desktop;
    xcb_get_property_cookie_t type;
    xcb_get_property_cookie_t extents;
    xcb_get_property_cookie_t pid;
    xcb_get_property_cookie_t windowClass;
    xcb_get_property_cookie_t opacity;
};

template <typename Reply>
using Owned = std::unique_ptr<Reply, decltype(&free)>;

template <typename Reply>
Owned<Reply> own(Reply *reply) {
    return Owned<Reply>(reply, &free);
}

class X11WindowList final : public WindowListSource {
public:
    ~X11WindowList() override {
        if (m_ewmh)
            xcb_ewmh_connection_wipe(m_ewmh.get());
    }

    QList<QVariantMap> copyWindowInfo() override {
        const QMutexLocker lock(&m_mutex);
        xcb_connection_t *connection = qtConnection();
        if (!connection || !prepare(connection)) {
            if (!m_loggedUnavailable) {
                m_loggedUnavailable = true;
                platformLogger(u"WindowList").info("🪟 The window list is empty: there is no X11 display");
            }
            return {};
        }
        return describeWindows();
    }

private:
    // Interns the atoms once per connection; false when that fails.
    bool prepare(xcb_connection_t *connection) {
        if (m_ewmh && m_ewmh->connection == connection)
            return true;
        if (m_ewmh)
            xcb_ewmh_connection_wipe(m_ewmh.get());
        m_ewmh = std::make_unique<xcb_ewmh_connection_t>();
        const xcb_intern_atom_cookie_t opacity = xcb_intern_atom(connection, 0, 22, "_NET_WM_WINDOW_OPACITY");
        xcb_intern_atom_cookie_t *cookies = xcb_ewmh_init_atoms(connection, m_ewmh.get());
        const bool interned = xcb_ewmh_init_atoms_replies(m_ewmh.get(), cookies, nullptr);
        const auto opacityReply = own(xcb_intern_atom_reply(connection, opacity, nullptr));
        m_opacityAtom = opacityReply ? opacityReply->atom : xcb_atom_t(XCB_ATOM_NONE);
        if (!interned)
            m_ewmh.reset();
        return interned;
    }

    QList<QVariantMap> describeWindows() {
        xcb_ewmh_connection_t *ewmh = m_ewmh.get();
        xcb_connection_t *connection = ewmh->connection;
        const xcb_window_t root = ewmh->screens[0]->root;

        const auto stackingCookie = xcb_ewmh_get_client_list_stacking(ewmh, 0);
        const auto desktopCookie = xcb_ewmh_get_current_desktop(ewmh, 0);
        xcb_ewmh_get_windows_reply_t stacking;
        if (!xcb_ewmh_get_client_list_stacking_reply(ewmh, stackingCookie, &stacking, nullptr)) {
            xcb_discard_reply(connection, desktopCookie.sequence);
            return {};
        }
        std::optional<uint32_t> currentDesktop;
        if (uint32_t desktop = 0; xcb_ewmh_get_current_desktop_reply(ewmh, desktopCookie, &desktop, nullptr))
            currentDesktop = desktop;

        // All requests go out before the first answer is awaited: one round trip in all.
        std::vector<Requests> requests;
        requests.reserve(stacking.windows_len);
        for (uint32_t index = stacking.windows_len; index-- > 0;) {  // the list runs bottom to top
            const xcb_window_t window = stacking.windows[index];
            requests.push_back({
                window,
                xcb_get_window_attributes(connection, window),
                xcb_get_geometry(connection, window),
                xcb_translate_coordinates(connection, window, root, 0, 0),
                xcb_ewmh_get_wm_state(ewmh, window),
                xcb_ewmh_get_wm_desktop(ewmh, window),
                xcb_ewmh_get_wm_window_type(ewmh, window),
                xcb_ewmh_get_frame_extents(ewmh, window),
                xcb_ewmh_get_wm_pid(ewmh, window),
                xcb_icccm_get_wm_class(connection, window),
                xcb_get_property(connection, 0, window, m_opacityAtom, XCB_ATOM_CARDINAL, 0, 1),
            });
        }
        xcb_ewmh_get_windows_reply_wipe(&stacking);

        QList<QVariantMap> windows;
        for (const Requests &request : requests) {
            if (auto description = describe(request, currentDesktop))
                windows.append(*description);
        }
        return windows;
    }

    // Nothing for a window that is not on screen, is the desktop, or vanished meanwhile (its
    // requests then answer with errors, which are dropped with the answers).
    std::optional<QVariantMap> describe(const Requests &request, std::optional<uint32_t> currentDesktop) {
        xcb_ewmh_connection_t *ewmh = m_ewmh.get();
        xcb_connection_t *connection = ewmh->connection;
        const auto attributes = own(xcb_get_window_attributes_reply(connection, request.attributes, nullptr));
        const auto geometry = own(xcb_get_geometry_reply(connection, request.geometry, nullptr));
        const auto position = own(xcb_translate_coordinates_reply(connection, request.position, nullptr));

        xcb_ewmh_get_atoms_reply_t state;
        const bool hasState = xcb_ewmh_get_wm_state_reply(ewmh, request.state, &state, nullptr);
        const bool hidden =
            hasState && std::count(state.atoms, state.atoms + state.atoms_len, ewmh->_NET_WM_STATE_HIDDEN);
        if (hasState)
            xcb_ewmh_get_atoms_reply_wipe(&state);

        uint32_t desktop = allDesktops;
        const bool hasDesktop = xcb_ewmh_get_wm_desktop_reply(ewmh, request.desktop, &desktop, nullptr);
        const bool onCurrentDesktop =
            !hasDesktop || !currentDesktop || desktop == allDesktops || desktop == *currentDesktop;

        xcb_ewmh_get_atoms_reply_t types;
        std::optional<xcb_atom_t> type;
        if (xcb_ewmh_get_wm_window_type_reply(ewmh, request.type, &types, nullptr)) {
            type = firstStandardType(types);
            xcb_ewmh_get_atoms_reply_wipe(&types);
        }

        xcb_ewmh_get_extents_reply_t extents{};
        xcb_ewmh_get_frame_extents_reply(ewmh, request.extents, &extents, nullptr);
        uint32_t pid = 0;
        const bool hasPid = xcb_ewmh_get_wm_pid_reply(ewmh, request.pid, &pid, nullptr);
        xcb_icccm_get_wm_class_reply_t windowClass;
        std::optional<QString> className;
        if (xcb_icccm_get_wm_class_reply(connection, request.windowClass, &windowClass, nullptr)) {
            className = QString::fromLocal8Bit(windowClass.class_name);
            xcb_icccm_get_wm_class_reply_wipe(&windowClass);
        }
        const auto opacity = own(xcb_get_property_reply(connection, request.opacity, nullptr));

        if (!attributes || !geometry || !position || attributes->map_state != XCB_MAP_STATE_VIEWABLE || hidden ||
            !onCurrentDesktop || type == ewmh->_NET_WM_WINDOW_TYPE_DESKTOP)
            return std::nullopt;

        // Root pixels, measured from the primary screen's top-left like every accessibility frame.
        const QRectF bounds =
            accessibilityRect(QRectF(position->dst_x - qreal(extents.left), position->dst_y - qreal(extents.top),
                                     geometry->width + qreal(extents.left) + extents.right,
                                     geometry->height + qreal(extents.top) + extents.bottom));
        QVariantMap description;
        description.insert(WindowInfoKey::bounds, QVariantMap{
                                                      {WindowInfoKey::x, bounds.x()},
                                                      {WindowInfoKey::y, bounds.y()},
                                                      {WindowInfoKey::width, bounds.width()},
                                                      {WindowInfoKey::height, bounds.height()},
                                                  });
        description.insert(WindowInfoKey::number, qint64(request.window));
        if (className)
            description.insert(WindowInfoKey::ownerName, *className);
        if (hasPid)
            description.insert(WindowInfoKey::ownerPID, qint64(pid));
        if (const auto layer = layerOf(type))
            description.insert(WindowInfoKey::layer, *layer);
        description.insert(WindowInfoKey::isOnscreen, true);
        const bool hasOpacity = opacity && opacity->format == 32 && xcb_get_property_value_length(opacity.get()) == 4;
        const uint32_t alpha =
            hasOpacity ? *static_cast<const uint32_t *>(xcb_get_property_value(opacity.get())) : 0xFFFFFFFF;
        description.insert(WindowInfoKey::alpha, alpha / double(0xFFFFFFFF));
        return description;
    }

    // A window may list types of other desktops before the standard one it falls back to.
    std::optional<xcb_atom_t> firstStandardType(const xcb_ewmh_get_atoms_reply_t &types) const {
        const xcb_ewmh_connection_t *ewmh = m_ewmh.get();
        const xcb_atom_t standard[] = {
            ewmh->_NET_WM_WINDOW_TYPE_DESKTOP,      ewmh->_NET_WM_WINDOW_TYPE_DOCK,
            ewmh->_NET_WM_WINDOW_TYPE_TOOLBAR,      ewmh->_NET_WM_WINDOW_TYPE_MENU,
            ewmh->_NET_WM_WINDOW_TYPE_UTILITY,      ewmh->_NET_WM_WINDOW_TYPE_SPLASH,
            ewmh->_NET_WM_WINDOW_TYPE_DIALOG,       ewmh->_NET_WM_WINDOW_TYPE_DROPDOWN_MENU,
            ewmh->_NET_WM_WINDOW_TYPE_POPUP_MENU,   ewmh->_NET_WM_WINDOW_TYPE_TOOLTIP,
            ewmh->_NET_WM_WINDOW_TYPE_NOTIFICATION, ewmh->_NET_WM_WINDOW_TYPE_COMBO,
            ewmh->_NET_WM_WINDOW_TYPE_DND,          ewmh->_NET_WM_WINDOW_TYPE_NORMAL,
        };
        for (uint32_t index = 0; index < types.atoms_len; ++index) {
            if (std::count(std::begin(standard), std::end(standard), types.atoms[index]))
                return types.atoms[index];
        }
        return std::nullopt;
    }

    // Application windows (normal, dialog, utility, untyped) are layer 0, docks 20; other
    // kinds have no layer.
    std::optional<qint64> layerOf(std::optional<xcb_atom_t> type) const {
        const xcb_ewmh_connection_t *ewmh = m_ewmh.get();
        if (!type || type == ewmh->_NET_WM_WINDOW_TYPE_NORMAL || type == ewmh->_NET_WM_WINDOW_TYPE_DIALOG ||
            type == ewmh->_NET_WM_WINDOW_TYPE_UTILITY)
            return 0;
        if (type == ewmh->_NET_WM_WINDOW_TYPE_DOCK)
            return 20;
        return std::nullopt;
    }

    QMutex m_mutex;
    std::unique_ptr<xcb_ewmh_connection_t> m_ewmh;
    xcb_atom_t m_opacityAtom = XCB_ATOM_NONE;
    bool m_loggedUnavailable = false;
};

}  // namespace

std::shared_ptr<WindowListSource> makeX11WindowList() { return std::make_shared<X11WindowList>(); }

}  // namespace Platform

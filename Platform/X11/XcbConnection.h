#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QRect>
#include <QRectF>
#include <QString>

#include <xcb/xcb.h>

#include <sys/types.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

class QSocketNotifier;

namespace Platform {

// Replies and events as xcb hands them out, freed with free() when they go.
struct XcbFree {
    void operator()(void *pointer) const { std::free(pointer); }
};
template <typename T>
using XcbReply = std::unique_ptr<T, XcbFree>;

// A connection of our own to the X display (Qt's stays Qt's), its atoms, property reads and
// a pump that turns the server's property notices into a signal on the creating thread's loop.
class XcbConnection : public QObject {
    Q_OBJECT
public:
    // Connects to DISPLAY; null without an X display.
    static std::shared_ptr<XcbConnection> open();
    ~XcbConnection() override;

    xcb_connection_t *connection() const { return m_connection; }
    xcb_window_t root() const { return m_root; }
    // The atom of that name, asked once per connection.
    xcb_atom_t atom(const char *name);

    // A property's values as 32-bit numbers (CARDINAL, WINDOW, ATOM); nothing when the window
    // or property is gone.
    std::optional<std::vector<uint32_t>> numbers(xcb_window_t window, const char *property, xcb_atom_t type);
    std::optional<uint32_t> number(xcb_window_t window, const char *property, xcb_atom_t type);
    // A property's bytes (STRING, UTF8_STRING, ...), any type.
    std::optional<QByteArray> bytes(xcb_window_t window, const char *property);
    // The window's rectangle in root coordinates, in pixels; nothing when it is gone.
    std::optional<QRectF> frameOf(xcb_window_t window);
    // Whether the window is mapped; false when it is gone.
    bool isViewable(xcb_window_t window);
    // The window that holds the selection of that name (PRIMARY, CLIPBOARD), XCB_NONE when none
    // does.
    xcb_window_t selectionOwner(const char *selection);
    // The mapped children of the window, bottom to top; none when it is gone.
    std::vector<xcb_window_t> mappedChildren(xcb_window_t window);
    // The client window inside a top-level window: itself, or the first mapped window below it,
    // level by level, that the window manager marked as its client (ICCCM's WM_STATE). Frames
    // nest a few levels at most: KWin's frame holds a wrapper that holds the client.
    std::optional<xcb_window_t> clientInside(xcb_window_t topLevel);
    // The root's child that holds the window: the window manager's frame around it, or the
    // window itself; nothing when it is gone.
    std::optional<xcb_window_t> topLevelOf(xcb_window_t window);
    // The clients of the root's mapped children, bottom to top: the list of a window manager
    // that publishes none (weston).
    std::vector<xcb_window_t> managedClients();
    // The process of a window: _NET_WM_PID, else the X-Resource extension's client pid.
    std::optional<pid_t> processOf(xcb_window_t window);
    // Starts telling of the window's property changes (propertyChanged).
    void watchProperties(xcb_window_t window) { watch(window, XCB_EVENT_MASK_PROPERTY_CHANGE); }
    // Adds to the events selected on the window; what others selected through this connection stays.
    void watch(xcb_window_t window, uint32_t mask);
    // Sends a client message to the root window, as EWMH asks of pagers (source 2).
    void sendToRoot(xcb_window_t window, const char *type, const std::vector<uint32_t> &data);
    void flush() { xcb_flush(m_connection); }

Q_SIGNALS:
    void propertyChanged(quint32 window, quint32 atom);
    // A window selected for structure notices changed its geometry: `rect` is relative to its
    // parent, or in root coordinates when `synthetic` (the window manager's, as ICCCM asks).
    void configured(quint32 window, QRect rect, bool synthetic);
    // A child of a window selected for substructure notices was mapped or configured, which may
    // have put it above its siblings.
    void childrenRestacked(quint32 parent);

private:
    XcbConnection(xcb_connection_t *connection, xcb_window_t root);
    void pump();
    void pumpQueuedLater();

    xcb_connection_t *m_connection;
    xcb_window_t m_root;
    QHash<QByteArray, xcb_atom_t> m_atoms;
    QHash<xcb_window_t, uint32_t> m_masks;
    QSocketNotifier *m_notifier;
    bool m_pumpScheduled = false;
};

}  // namespace Platform

#pragma once

#include <QMarginsF>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>

namespace Platform {

// The toolkit of an application, as far as where its window coordinates start goes.
enum class ToolkitFamily {
    gtk3,
    gtk4,
    qt,
    other,
};
// From the accessible application's ToolkitName and ToolkitVersion.
ToolkitFamily toolkitFamily(const QString &name, const QString &version);

// Who draws a toplevel's decorations.
enum class Decoration {
    server,
    client,
};

// What a toolkit's window coordinates (AT-SPI's WINDOW) are relative to.
enum class WindowOriginKind {
    // The window as the toolkit declares it (xdg geometry): its own decorations included,
    // shadows and the server's decorations not. Also the client area of a window the server
    // decorates.
    windowGeometry,
    // The whole surface, the shadows drawn around a client-decorated window included.
    shadowedBuffer,
    // The client area inside a decoration the toolkit draws as a part of its own (Qt's border
    // and title bar where the compositor decorates nothing).
    insideOwnDecoration,
};

WindowOriginKind windowOriginKind(ToolkitFamily toolkit, Decoration decoration);

// What the window system or the compositor knows of a toplevel, in global logical pixels. A
// provider fills what it has: sway `rect` + `window_rect` as the window geometry; KWin
// `frameGeometry` and `bufferGeometry` with `clientSideDecorated` (`bufferGeometry` as both
// for a window it decorates); GNOME Shell `get_frame_rect` and `get_buffer_rect`; X11 the
// client window, less _GTK_FRAME_EXTENTS.
struct ToplevelGeometry {
    QRectF windowGeometry;
    std::optional<QRectF> buffer = {};
    std::optional<bool> clientSideDecorated = {};

    bool operator==(const ToplevelGeometry &) const = default;
};

// An X11 client window (root coordinates) with the margins its toolkit draws shadows in.
ToplevelGeometry x11ToplevelGeometry(const QRectF &clientWindow, const QMarginsF &frameExtents);

// What the toolkit's accessible toplevel says of itself, in its own window coordinates.
struct AccessibleToplevel {
    QString title = {};
    ToolkitFamily toolkit = ToolkitFamily::other;
    // The toplevel's extents' size.
    std::optional<QSizeF> size = {};
    // Where its first child starts: inside the shadows of a GTK 3 window that decorates itself.
    std::optional<QPointF> childrenOrigin = {};
    // Where its extents start. GTK 4.18 answers its whole surface, from minus its shadows'
    // width, and counts its children from that much further up and left than its frame.
    std::optional<QPointF> origin = {};
};

// Whether the toplevel is decorated by its client: as the compositor says, else what the
// toolkit's own extents show (GTK 3's children start inside its shadows, Qt's window is smaller
// than its frame).
Decoration decorationOf(const ToplevelGeometry &geometry, const AccessibleToplevel &toplevel);

// Where the toplevel's window coordinates start on the desktop, in global logical pixels.
QPointF windowOrigin(const ToplevelGeometry &geometry, const AccessibleToplevel &toplevel);

}  // namespace Platform

#include "Platform/Accessibility/WindowOriginRule.h"

#include <QVersionNumber>

#include <algorithm>
#include <array>

namespace Platform {

namespace {
struct OriginRow {
    ToolkitFamily toolkit;
    Decoration decoration;
    WindowOriginKind kind;
};

// Measured on sway 1.7, KWin 5.27 and GNOME Shell 43 against the glyphs on the screen: GTK 4
// counts from its frame, GTK 3 and Qt from their client area when the server decorates them;
// GTK 3 decorating itself counts from the edge of its shadows, Qt from inside its own border
// and title bar.
constexpr std::array originRows{
    OriginRow{ToolkitFamily::gtk4, Decoration::server, WindowOriginKind::windowGeometry},
    OriginRow{ToolkitFamily::gtk4, Decoration::client, WindowOriginKind::windowGeometry},
    OriginRow{ToolkitFamily::gtk3, Decoration::server, WindowOriginKind::windowGeometry},
    OriginRow{ToolkitFamily::gtk3, Decoration::client, WindowOriginKind::shadowedBuffer},
    OriginRow{ToolkitFamily::qt, Decoration::server, WindowOriginKind::windowGeometry},
    OriginRow{ToolkitFamily::qt, Decoration::client, WindowOriginKind::insideOwnDecoration},
};
}  // namespace

ToolkitFamily toolkitFamily(const QString &name, const QString &version) {
    if (name.startsWith(u"Qt", Qt::CaseInsensitive))
        return ToolkitFamily::qt;
    if (name.compare(u"GTK", Qt::CaseInsensitive) != 0)
        return ToolkitFamily::other;
    return QVersionNumber::fromString(version).majorVersion() >= 4 ? ToolkitFamily::gtk4 : ToolkitFamily::gtk3;
}

WindowOriginKind windowOriginKind(ToolkitFamily toolkit, Decoration decoration) {
    const auto row = std::ranges::find_if(
        originRows, [&](const OriginRow &row) { return row.toolkit == toolkit && row.decoration == decoration; });
    // Another toolkit is taken to count from the window it declares.
    return row == originRows.end() ? WindowOriginKind::windowGeometry : row->kind;
}

ToplevelGeometry x11ToplevelGeometry(const QRectF &clientWindow, const QMarginsF &frameExtents) {
    const bool shadowed = !frameExtents.isNull();
    return {clientWindow.marginsRemoved(frameExtents), clientWindow, shadowed};
}

Decoration decorationOf(const ToplevelGeometry &geometry, const AccessibleToplevel &toplevel) {
    if (geometry.clientSideDecorated)
        return *geometry.clientSideDecorated ? Decoration::client : Decoration::server;
    switch (toplevel.toolkit) {
    case ToolkitFamily::gtk3:
        return toplevel.childrenOrigin && !toplevel.childrenOrigin->isNull() ? Decoration::client : Decoration::server;
    case ToolkitFamily::qt: {
        const QSizeF frame = geometry.windowGeometry.size();
        return toplevel.size && (frame.width() > toplevel.size->width() || frame.height() > toplevel.size->height())
                   ? Decoration::client
                   : Decoration::server;
    }
    case ToolkitFamily::gtk4:
    case ToolkitFamily::other:
        break;
    }
    return Decoration::client;
}

QPointF windowOrigin(const ToplevelGeometry &geometry, const AccessibleToplevel &toplevel) {
    const QPointF frame = geometry.windowGeometry.topLeft();
    switch (windowOriginKind(toplevel.toolkit, decorationOf(geometry, toplevel))) {
    case WindowOriginKind::windowGeometry:
        if (toplevel.toolkit == ToolkitFamily::gtk4 && toplevel.origin)
            return frame - QPointF(std::min(toplevel.origin->x(), 0.0), std::min(toplevel.origin->y(), 0.0));
        return frame;
    case WindowOriginKind::shadowedBuffer:
        // Without the buffer, the frame's children tell how wide the shadows are.
        if (geometry.buffer)
            return geometry.buffer->topLeft();
        return frame - toplevel.childrenOrigin.value_or(QPointF());
    case WindowOriginKind::insideOwnDecoration: {
        if (!toplevel.size)
            return frame;
        // An even border on the sides and the bottom, the title bar above.
        const QSizeF extra = geometry.windowGeometry.size() - *toplevel.size;
        const double border = extra.width() / 2;
        return frame + QPointF(border, extra.height() - border);
    }
    }
    return frame;
}

}  // namespace Platform

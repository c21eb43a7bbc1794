#include "Platform/OverlayWindows/impl/X11OverlaySurface.h"

#include "Platform/Configuration/Configuration.h"
#include "Platform/OverlayWindows/X11WindowStates.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace Platform {

namespace {

xcb_connection_t *connection() {
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

std::vector<xcb_rectangle_t> pixelRectangles(const QWindow &window, const QRegion &region) {
    const qreal ratio = window.devicePixelRatio();
    std::vector<xcb_rectangle_t> rectangles;
    for (const QRect &rect : region) {
        const QRect pixels(
            QPoint(qFloor(rect.x() * ratio), qFloor(rect.y() * ratio)),
            QPoint(qCeil((rect.x() + rect.width()) * ratio) - 1, qCeil((rect.y() + rect.height()) * ratio) - 1));
        rectangles.push_back(
            {int16_t(pixels.x()), int16_t(pixels.y()), uint16_t(pixels.width()), uint16_t(pixels.height())});
    }
    return rectangles;
}

void setShape(QWindow &window, xcb_shape_kind_t kind, const std::optional<QRegion> &region) {
    xcb_connection_t *x11 = connection();
    if (!x11 || !window.handle())
        return;
    const auto id = xcb_window_t(window.winId());
    if (!region) {
        xcb_shape_mask(x11, XCB_SHAPE_SO_SET, kind, id, 0, 0, XCB_NONE);
    } else {
        const std::vector<xcb_rectangle_t> rectangles = pixelRectangles(window, *region);
        xcb_shape_rectangles(x11, XCB_SHAPE_SO_SET, kind, XCB_CLIP_ORDERING_UNSORTED, id, 0, 0,
                             uint32_t(rectangles.size()), rectangles.data());
    }
    xcb_flush(x11);
}

}  // namespace

Qt::WindowFlags X11OverlaySurface::placementFlags() const {
    return m_rules.bypassWindowManager ? Qt::WindowFlags(Qt::X11BypassWindowManagerHint) : Qt::WindowFlags();
}

void X11OverlaySurface::makeOverlay(QWidget &widget) {
    // Never managed, whatever the rules: a window manager's frame takes the clicks the overlay's
    // input shape lets through, and only a bounding shape (drawn without a compositor) would
    // cut the frame to what is painted.
    widget.setWindowFlags(Qt::FramelessWindowHint | Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus |
                          Qt::NoDropShadowWindowHint | Qt::X11BypassWindowManagerHint);
    widget.setAttribute(Qt::WA_TranslucentBackground);
    widget.setAttribute(Qt::WA_ShowWithoutActivating);
    widget.setAttribute(Qt::WA_X11DoNotAcceptFocus);
    widget.setFocusPolicy(Qt::NoFocus);
    widget.winId();  // creates the native window, so the states can be written before mapping
    if (m_pointer)
        m_pointer->watch(widget);
    if (QWindow *window = widget.windowHandle()) {
        // Above every managed window from its first map, an overlay takes no pointer event
        // until its owner gives it a region: X11's default input shape is the whole window.
        setShape(*window, XCB_SHAPE_SK_INPUT, QRegion());
        keepOffTaskbarAndPager(*window);
        showOnAllDesktops(*window);
        neverAskForFocus(*window);
        stayShownWhileInactive(*window);
    }
}

void X11OverlaySurface::makeFloating(QWidget &window, bool allowsFocus) {
    Qt::WindowFlags flags = Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;
    if (!allowsFocus)
        flags |= Qt::WindowDoesNotAcceptFocus | placementFlags();
    window.setWindowFlags(flags);
    window.setAttribute(Qt::WA_ShowWithoutActivating);
    window.setAttribute(Qt::WA_AlwaysShowToolTips);
    window.setMouseTracking(true);
    window.winId();  // the native window, so that its states can be set before it is mapped
    keepOffTaskbarAndPager(*window.windowHandle());
    stayShownWhileInactive(*window.windowHandle());
    if (!allowsFocus)
        neverAskForFocus(*window.windowHandle());
}

void X11OverlaySurface::setInputRegion(QWindow &window, const QRegion &region) {
    setShape(window, XCB_SHAPE_SK_INPUT, region);
}

void X11OverlaySurface::setBoundingRegion(QWindow &window, const std::optional<QRegion> &region) {
    setShape(window, XCB_SHAPE_SK_BOUNDING, region);
}

bool X11OverlaySurface::hasCompositingManager() {
    if (m_rules.alwaysComposited)
        return true;
    xcb_connection_t *x11 = connection();
    auto *x11App = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11App)
        return false;
    // Qt's default screen number is the one the display name chose.
    const QByteArray display = Configuration::shared()->displayName().toLocal8Bit();
    const int dot = display.lastIndexOf('.');
    const int colon = display.lastIndexOf(':');
    const QByteArray screen = dot > colon ? display.mid(dot + 1) : QByteArray("0");
    const QByteArray name = "_NET_WM_CM_S" + screen;
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(x11, xcb_intern_atom(x11, 1, uint16_t(name.size()), name.constData()), nullptr),
        &std::free);
    if (!atom || atom->atom == XCB_ATOM_NONE)
        return false;
    const std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> owner(
        xcb_get_selection_owner_reply(x11, xcb_get_selection_owner(x11, atom->atom), nullptr), &std::free);
    return owner && owner->owner != XCB_NONE;
}

std::shared_ptr<OverlaySurface> OverlaySurface::makeStandIn() { return std::make_shared<X11OverlaySurface>(); }

std::shared_ptr<OverlaySurface> OverlaySurface::makeXWayland(std::shared_ptr<OverlayPointerEvents> pointer) {
    return std::make_shared<X11OverlaySurface>(
        X11WindowRules{.bypassWindowManager = true, .clicksPassEverywhere = false, .alwaysComposited = true},
        std::move(pointer));
}

}  // namespace Platform

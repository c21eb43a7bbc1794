#include "Platform/OverlayWindows/Wayland/LayerShellOverlaySurface.h"

#include "Platform/Logging/PlatformLog.h"
#include "Platform/OverlayWindows/Wayland/impl/LayerOverlay.h"
#include "Platform/Wayland/WaylandConnection.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

#include <linux/input-event-codes.h>

#include <algorithm>

namespace Platform {

namespace {
const Logger &layerShellOverlayLog() { return platformLogger(u"LayerShellOverlaySurface"); }
}  // namespace

std::shared_ptr<LayerShellOverlaySurface> LayerShellOverlaySurface::create(
    std::shared_ptr<WaylandConnection> connection, std::shared_ptr<OverlaySurface> windows) {
    if (!connection || !connection->layerShell() || !connection->shm() || !connection->compositor()) {
        layerShellOverlayLog().notice("%{public}s > the compositor offers no layer shell", "create()");
        return nullptr;
    }
    return std::shared_ptr<LayerShellOverlaySurface>(
        new LayerShellOverlaySurface(std::move(connection), std::move(windows)));
}

LayerShellOverlaySurface::LayerShellOverlaySurface(std::shared_ptr<WaylandConnection> connection,
                                                   std::shared_ptr<OverlaySurface> windows)
    : m_connection(std::move(connection)), m_windows(std::move(windows)) {
    WaylandConnection *wayland = m_connection.get();
    connect(wayland, &WaylandConnection::outputsChanged, this, [this] {
        for (const std::unique_ptr<LayerOverlay> &overlay : m_overlays)
            overlay->place();
    });
    connect(wayland, &WaylandConnection::pointerEntered, this,
            [this](wl_surface *surface, QPointF position, uint32_t serial) {
                pointerEntered(surface, position);
                if (m_pointerOverlay)
                    m_connection->showArrowCursor(serial);
            });
    connect(wayland, &WaylandConnection::pointerMoved, this, [this](QPointF position, uint32_t time) {
        if (!m_pointerOverlay)
            return;
        m_pointer = m_pointerOverlay->globalPoint(position);
        m_time = time;
        post(m_leftButtonDown ? GlobalEvent::leftMouseDragged : GlobalEvent::mouseMoved);
    });
    connect(wayland, &WaylandConnection::pointerButton, this, [this](uint32_t button, bool pressed, uint32_t time) {
        if (!m_pointerOverlay || button != BTN_LEFT)
            return;
        m_leftButtonDown = pressed;
        m_time = time;
        post(pressed ? GlobalEvent::leftMouseDown : GlobalEvent::leftMouseUp);
    });
    connect(wayland, &WaylandConnection::pointerAxis, this,
            [this](Qt::Orientation orientation, double value, uint32_t time) {
                if (!m_pointerOverlay || !m_pointer)
                    return;
                m_time = time;
                GlobalEvent event{.type = GlobalEvent::scrollWheel, .location = *m_pointer, .timestamp = time / 1000.0};
                // Up and left are positive, as on the X11 source.
                (orientation == Qt::Vertical ? event.scrollingDeltaY : event.scrollingDeltaX) = -value;
                Q_EMIT pointerEvent(event);
            });
    connect(wayland, &WaylandConnection::pointerLeft, this, [this](wl_surface *surface) {
        if (!m_pointerOverlay || !m_pointerOverlay->owns(surface))
            return;
        m_pointerOverlay = nullptr;
        const std::optional<QPointF> last = std::exchange(m_pointer, std::nullopt);
        m_leftButtonDown = false;
        Q_EMIT pointerEvent(
            {.type = GlobalEvent::mouseMoved, .location = last.value_or(QPointF()), .timestamp = m_time / 1000.0});
    });
    connect(wayland, &WaylandConnection::lost, this, [this] {
        m_pointerOverlay = nullptr;
        m_pointer.reset();
    });
}

LayerShellOverlaySurface::~LayerShellOverlaySurface() {
    for (const std::unique_ptr<LayerOverlay> &overlay : m_overlays) {
        if (QWidget *widget = overlay->widget())
            widget->removeEventFilter(this);
    }
}

void LayerShellOverlaySurface::makeOverlay(QWidget &widget) {
    widget.setWindowFlags(Qt::FramelessWindowHint | Qt::Tool | Qt::WindowDoesNotAcceptFocus);
    widget.setAttribute(Qt::WA_TranslucentBackground);
    // The widget is drawn on the layer surface only: shown to Qt, never mapped on XWayland.
    widget.setAttribute(Qt::WA_DontShowOnScreen);
    widget.setFocusPolicy(Qt::NoFocus);
    widget.installEventFilter(this);
    m_overlays.push_back(std::make_unique<LayerOverlay>(*m_connection, widget));
    connect(&widget, &QObject::destroyed, this, [this] {
        if (m_pointerOverlay && !m_pointerOverlay->widget()) {
            m_pointerOverlay = nullptr;
            m_pointer.reset();
        }
        std::erase_if(m_overlays, [](const std::unique_ptr<LayerOverlay> &each) { return !each->widget(); });
    });
}

void LayerShellOverlaySurface::makeFloating(QWidget &window, bool allowsFocus) {
    m_windows->makeFloating(window, allowsFocus);
}

void LayerShellOverlaySurface::setInputRegion(QWindow &window, const QRegion &region) {
    if (LayerOverlay *overlay = overlayOf(window))
        overlay->setInputRegion(region);
    else
        m_windows->setInputRegion(window, region);
}

void LayerShellOverlaySurface::setBoundingRegion(QWindow &window, const std::optional<QRegion> &region) {
    // The compositor blends layer surfaces: what is clear shows nothing.
    if (!overlayOf(window))
        m_windows->setBoundingRegion(window, region);
}

// Asked of XWayland's windows; overlays on the layer shell are blended by the compositor whatever it says.
bool LayerShellOverlaySurface::hasCompositingManager() { return m_windows->hasCompositingManager(); }

void LayerShellOverlaySurface::redrawOverlay(QWidget &overlay, const QRegion &area) {
    if (LayerOverlay *layer = overlayOf(&overlay))
        layer->redraw(area);
    else
        m_windows->redrawOverlay(overlay, area);
}

bool LayerShellOverlaySurface::eventFilter(QObject *watched, QEvent *event) {
    LayerOverlay *overlay = nullptr;
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
        if ((overlay = overlayOf(watched)))
            overlay->setShown(event->type() == QEvent::Show);
        break;
    case QEvent::Move:
    case QEvent::Resize:
        if ((overlay = overlayOf(watched)))
            overlay->place();
        break;
    default:
        break;
    }
    return false;
}

LayerOverlay *LayerShellOverlaySurface::overlayOf(const QObject *widget) const {
    const auto found =
        std::find_if(m_overlays.begin(), m_overlays.end(),
                     [widget](const std::unique_ptr<LayerOverlay> &each) { return each->widget() == widget; });
    return found == m_overlays.end() ? nullptr : found->get();
}

LayerOverlay *LayerShellOverlaySurface::overlayOf(const QWindow &window) const {
    const auto found =
        std::find_if(m_overlays.begin(), m_overlays.end(), [&window](const std::unique_ptr<LayerOverlay> &each) {
            return each->widget() && each->widget()->windowHandle() == &window;
        });
    return found == m_overlays.end() ? nullptr : found->get();
}

void LayerShellOverlaySurface::pointerEntered(wl_surface *surface, QPointF position) {
    const auto found =
        std::find_if(m_overlays.begin(), m_overlays.end(),
                     [surface](const std::unique_ptr<LayerOverlay> &each) { return each->owns(surface); });
    m_pointerOverlay = found == m_overlays.end() ? nullptr : found->get();
    if (!m_pointerOverlay)
        return;
    m_pointer = m_pointerOverlay->globalPoint(position);
    post(GlobalEvent::mouseMoved);
}

void LayerShellOverlaySurface::post(uint32_t type) {
    Q_EMIT pointerEvent({.type = type, .location = m_pointer.value_or(QPointF()), .timestamp = m_time / 1000.0});
}

}  // namespace Platform

#include "moc_LayerShellOverlaySurface.cpp"

#include "Platform/OverlayWindows/Wayland/impl/LayerOverlay.h"

#include "Platform/Wayland/WaylandConnection.h"
#include "Platform/Wayland/impl/LayerShellProtocol.h"

#include <QPainter>
#include <QWidget>

#include <wayland-client.h>

namespace Platform {

namespace {
void layerConfigured(void *data, zwlr_layer_surface_v1 *, uint32_t serial, uint32_t width, uint32_t height) {
    static_cast<LayerOverlay *>(data)->configured(serial, width, height);
}
void layerClosed(void *data, zwlr_layer_surface_v1 *) { static_cast<LayerOverlay *>(data)->surfaceClosed(); }
constexpr zwlr_layer_surface_v1_listener layerOverlayListener{layerConfigured, layerClosed};
}  // namespace

LayerOverlay::LayerOverlay(WaylandConnection &connection, QWidget &widget)
    : m_connection(connection), m_widget(&widget) {}

LayerOverlay::~LayerOverlay() {
    destroySurface();
    m_connection.flush();
}

void LayerOverlay::setShown(bool shown) {
    m_shown = shown;
    if (shown)
        place();
    else
        destroySurface();
    m_connection.flush();
}

void LayerOverlay::place() {
    if (!m_shown || !m_widget || !m_connection.isAlive() || !m_connection.layerShell())
        return;
    // Qt's global coordinates on XWayland are the compositor's logical ones (at Qt's scale 1).
    const QRect geometry = m_widget->geometry();
    const WaylandOutput *output = m_connection.outputAt(QRectF(geometry).center());
    const QRect placed = output ? geometry.intersected(output->logical) : QRect();
    if (placed.isEmpty()) {
        destroySurface();
        return;
    }
    const bool sameOutput =
        m_surface && output->name == m_outputName && output->logical == m_outputRect && output->scale == m_scale;
    if (sameOutput && placed == m_placed)
        return;
    if (!sameOutput) {
        destroySurface();
        m_placed = placed;
        createSurface(*output);
    } else {
        m_placed = placed;
        const QPoint offset = placed.topLeft() - output->logical.topLeft();
        zwlr_layer_surface_v1_set_margin(m_layer, offset.y(), 0, 0, offset.x());
        zwlr_layer_surface_v1_set_size(m_layer, uint32_t(placed.width()), uint32_t(placed.height()));
        applyInputRegion();
        // What the widget draws lies elsewhere on the surface now.
        for (std::unique_ptr<ShmBuffer> &buffer : m_buffers) {
            if (buffer)
                buffer->stale = QRect(QPoint(), m_size);
        }
        if (m_configured && placed.size() == m_size)
            paint();
        else
            wl_surface_commit(m_surface);
    }
    m_connection.flush();
}

void LayerOverlay::createSurface(const WaylandOutput &output) {
    m_outputName = output.name;
    m_outputRect = output.logical;
    m_scale = output.scale;
    m_surface = wl_compositor_create_surface(m_connection.compositor());
    // KWin 5.27 activates any layer surface that is clicked, whatever its keyboard interactivity,
    // except a dock's. Else a click on an underline takes the keyboard from the host: a Qt field
    // then ends its input method session and rewrites its text, and while KWin hands the focus
    // back the card's first click goes to the host.
    m_layer = zwlr_layer_shell_v1_get_layer_surface(m_connection.layerShell(), m_surface, output.output,
                                                    ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY, "dock");
    const QPoint offset = m_placed.topLeft() - output.logical.topLeft();
    zwlr_layer_surface_v1_set_anchor(m_layer, ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT);
    zwlr_layer_surface_v1_set_margin(m_layer, offset.y(), 0, 0, offset.x());
    zwlr_layer_surface_v1_set_size(m_layer, uint32_t(m_placed.width()), uint32_t(m_placed.height()));
    // Neither moved by panels' exclusive zones nor taking the keyboard.
    zwlr_layer_surface_v1_set_exclusive_zone(m_layer, -1);
    zwlr_layer_surface_v1_set_keyboard_interactivity(m_layer, 0);
    zwlr_layer_surface_v1_add_listener(m_layer, &layerOverlayListener, this);
    // A new surface takes the pointer everywhere until told otherwise.
    applyInputRegion();
    wl_surface_commit(m_surface);
}

void LayerOverlay::destroySurface() {
    if (m_layer)
        zwlr_layer_surface_v1_destroy(m_layer);
    if (m_surface)
        wl_surface_destroy(m_surface);
    m_layer = nullptr;
    m_surface = nullptr;
    m_configured = false;
    m_paintPending = false;
    m_placed = {};
}

void LayerOverlay::surfaceClosed() { destroySurface(); }

void LayerOverlay::configured(uint32_t serial, uint32_t width, uint32_t height) {
    zwlr_layer_surface_v1_ack_configure(m_layer, serial);
    m_size = QSize(width ? int(width) : m_placed.width(), height ? int(height) : m_placed.height());
    m_configured = true;
    for (std::unique_ptr<ShmBuffer> &buffer : m_buffers) {
        if (buffer)
            buffer->stale = QRect(QPoint(), m_size);
    }
    // The region asked for before the first configure rides on the first paint's commit.
    applyInputRegion();
    paint();
}

QPointF LayerOverlay::globalPoint(QPointF surfacePoint) const { return surfacePoint + QPointF(m_placed.topLeft()); }

void LayerOverlay::redraw(const QRegion &area) {
    if (!m_widget)
        return;
    const QPoint delta = m_widget->geometry().topLeft() - m_placed.topLeft();
    const QRegion onSurface = area.translated(delta).intersected(QRect(QPoint(), m_size));
    for (std::unique_ptr<ShmBuffer> &buffer : m_buffers) {
        if (buffer)
            buffer->stale += onSurface;
    }
    paint();
}

void LayerOverlay::setInputRegion(const QRegion &region) {
    if (region == m_inputRegion)
        return;
    m_inputRegion = region;
    if (!m_surface || !m_configured)
        return;
    applyInputRegion();
    wl_surface_commit(m_surface);
    m_connection.flush();
}

void LayerOverlay::applyInputRegion() {
    if (!m_surface || !m_widget)
        return;
    const QPoint delta = m_widget->geometry().topLeft() - m_placed.topLeft();
    wl_region *region = wl_compositor_create_region(m_connection.compositor());
    for (const QRect &rect : m_inputRegion.translated(delta))
        wl_region_add(region, rect.x(), rect.y(), rect.width(), rect.height());
    wl_surface_set_input_region(m_surface, region);
    wl_region_destroy(region);
}

ShmBuffer *LayerOverlay::freeBuffer() {
    const QSize pixels = m_size * m_scale;
    for (std::unique_ptr<ShmBuffer> &buffer : m_buffers) {
        if (buffer && buffer->isBusy())
            continue;
        if (!buffer || buffer->pixelSize() != pixels || buffer->scale() != m_scale) {
            buffer = ShmBuffer::create(m_connection.shm(), pixels, m_scale);
            if (!buffer)
                return nullptr;
            buffer->stale = QRect(QPoint(), m_size);
            buffer->onReleased = [this] {
                if (std::exchange(m_paintPending, false))
                    paint();
            };
        }
        return buffer.get();
    }
    return nullptr;
}

void LayerOverlay::paint() {
    if (!m_configured || !m_surface || !m_widget || m_size.isEmpty() || !m_connection.isAlive())
        return;
    ShmBuffer *buffer = freeBuffer();
    if (!buffer) {
        m_paintPending = true;
        return;
    }
    const QRegion stale = std::exchange(buffer->stale, QRegion());
    if (stale.isEmpty())
        return;
    const QPoint delta = m_widget->geometry().topLeft() - m_placed.topLeft();
    {
        QPainter painter(&buffer->image());
        painter.setClipRegion(stale);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(stale.boundingRect(), Qt::transparent);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        // The source region's corner lands on the target offset.
        m_widget->render(&painter, stale.boundingRect().topLeft(), stale.translated(-delta), QWidget::DrawChildren);
    }
    wl_surface_attach(m_surface, buffer->buffer(), 0, 0);
    wl_surface_set_buffer_scale(m_surface, m_scale);
    for (const QRect &rect : stale)
        wl_surface_damage(m_surface, rect.x(), rect.y(), rect.width(), rect.height());
    wl_surface_commit(m_surface);
    buffer->markBusy();
    m_connection.flush();
}

}  // namespace Platform

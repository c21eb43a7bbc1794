#pragma once

#include "Platform/OverlayWindows/Wayland/impl/ShmBuffer.h"

#include <QPointF>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>

class QWidget;
struct wl_surface;
struct zwlr_layer_surface_v1;

namespace Platform {

class WaylandConnection;
struct WaylandOutput;

// One overlay widget drawn on a layer surface of the compositor's overlay layer: on the output
// under the widget, where the widget lies, taking no keyboard and the pointer only over its
// input region. The widget itself is never shown on the screen; its paint goes into shared
// memory, two buffers taking turns. Main thread.
class LayerOverlay {
public:
    LayerOverlay(WaylandConnection &connection, QWidget &widget);
    ~LayerOverlay();
    LayerOverlay(const LayerOverlay &) = delete;
    LayerOverlay &operator=(const LayerOverlay &) = delete;

    QWidget *widget() const { return m_widget; }
    bool owns(const wl_surface *surface) const { return surface && surface == m_surface; }

    // The widget was shown or hidden.
    void setShown(bool shown);
    // The widget moved or changed its size, or the outputs changed.
    void place();
    // Paints that part of the widget (its coordinates) again.
    void redraw(const QRegion &area);
    // Where the surface takes the pointer, in the widget's coordinates.
    void setInputRegion(const QRegion &region);
    // A point on the surface in global logical coordinates.
    QPointF globalPoint(QPointF surfacePoint) const;
    // The output went, or the compositor closed the surface: drawn again once placed anew.
    void surfaceClosed();
    void configured(uint32_t serial, uint32_t width, uint32_t height);

private:
    void createSurface(const WaylandOutput &output);
    void destroySurface();
    void applyInputRegion();
    void paint();
    ShmBuffer *freeBuffer();

    WaylandConnection &m_connection;
    QPointer<QWidget> m_widget;
    bool m_shown = false;
    wl_surface *m_surface = nullptr;
    zwlr_layer_surface_v1 *m_layer = nullptr;
    // The output the surface lies on, by its name, and its logical rectangle then.
    QString m_outputName;
    QRect m_outputRect;
    int m_scale = 1;
    // The widget's rectangle on that output, as asked of the compositor.
    QRect m_placed;
    bool m_configured = false;
    QSize m_size;
    QRegion m_inputRegion;
    std::array<std::unique_ptr<ShmBuffer>, 2> m_buffers;
    // Damage waits for a buffer the compositor has handed back.
    bool m_paintPending = false;
};

}  // namespace Platform

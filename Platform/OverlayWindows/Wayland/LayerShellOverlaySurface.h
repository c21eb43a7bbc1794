#pragma once

#include "Platform/GlobalEvents/GlobalEvent.h"
#include "Platform/OverlayWindows/OverlaySurface.h"

#include <QObject>
#include <QPointF>

#include <memory>
#include <optional>
#include <vector>

struct wl_surface;

namespace Platform {

class LayerOverlay;
class WaylandConnection;

// Overlays on the compositor's overlay layer (wlr-layer-shell), above native and XWayland
// windows alike: each overlay widget is drawn on a layer surface of the output under it,
// through a Wayland connection of our own, and takes the pointer only over its input region,
// so everything else reaches the application below. Over that region the overlay hears hover
// and clicks itself (no global input sees the pointer over native windows), as pointerEvent.
// The program's other windows (cards, the widget) are XWayland's, through `windows`. Main
// thread.
class LayerShellOverlaySurface final : public QObject, public OverlaySurface {
    Q_OBJECT
public:
    // Nothing when the compositor offers no layer shell or no shared memory.
    static std::shared_ptr<LayerShellOverlaySurface> create(std::shared_ptr<WaylandConnection> connection,
                                                            std::shared_ptr<OverlaySurface> windows);
    ~LayerShellOverlaySurface() override;

    void makeOverlay(QWidget &widget) override;
    void makeFloating(QWidget &window, bool allowsFocus) override;
    void setInputRegion(QWindow &window, const QRegion &region) override;
    void setBoundingRegion(QWindow &window, const std::optional<QRegion> &region) override;
    bool hasCompositingManager() override;
    bool letsClicksThroughEverywhere() override { return true; }
    bool overlaysTakeThePointer() override { return true; }
    void redrawOverlay(QWidget &overlay, const QRegion &area) override;

    // Where the pointer is on an overlay's input region, in Qt's global coordinates; nothing
    // while it is over no overlay.
    std::optional<QPointF> pointerOnOverlay() const { return m_pointer; }

Q_SIGNALS:
    // Moves over, presses and releases on an overlay's input region, and the wheel there; a
    // move also when the pointer leaves it (pointerOnOverlay() is then empty).
    void pointerEvent(const Platform::GlobalEvent &event);

private:
    LayerShellOverlaySurface(std::shared_ptr<WaylandConnection> connection, std::shared_ptr<OverlaySurface> windows);
    bool eventFilter(QObject *watched, QEvent *event) override;
    LayerOverlay *overlayOf(const QObject *widget) const;
    LayerOverlay *overlayOf(const QWindow &window) const;
    void pointerEntered(wl_surface *surface, QPointF position);
    void post(uint32_t type);

    std::shared_ptr<WaylandConnection> m_connection;
    std::shared_ptr<OverlaySurface> m_windows;
    std::vector<std::unique_ptr<LayerOverlay>> m_overlays;
    LayerOverlay *m_pointerOverlay = nullptr;
    std::optional<QPointF> m_pointer;
    bool m_leftButtonDown = false;
    // The compositor's time of the last pointer event, in milliseconds.
    uint32_t m_time = 0;
};

}  // namespace Platform

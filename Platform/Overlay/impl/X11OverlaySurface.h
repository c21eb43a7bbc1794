#pragma once

#include "Platform/Overlay/OverlaySurface.h"

namespace Platform {

// Overlays as X11 windows: frameless, translucent tool windows on top that never take the
// focus, on every desktop (_NET_WM_STATE_STICKY) and off taskbars and pagers; regions through
// the XCB shape extension; the compositing manager is the owner of _NET_WM_CM_S<n>. Nothing
// happens off X11 or before the window exists.
class X11OverlaySurface final : public OverlaySurface {
public:
    void makeOverlay(QWidget &widget) override;
    void setInputRegion(QWindow &window, const QRegion &region) override;
    void setBoundingRegion(QWindow &window, const std::optional<QRegion> &region) override;
    bool hasCompositingManager() override;
};

}  // namespace Platform

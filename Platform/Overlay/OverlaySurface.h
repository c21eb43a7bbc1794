#pragma once

#include "Platform/Services/ServiceSlot.h"

#include <QRegion>

#include <memory>
#include <optional>

class QWidget;
class QWindow;

namespace Platform {

// What draws the program's windows above other applications: overlays that never take the
// focus, their input and visible regions, and whether the desktop blends translucent
// windows. The free functions of OverlayWindow.h go through the installed one. Main thread.
class OverlaySurface : public SharedService<OverlaySurface> {
public:
    virtual ~OverlaySurface() = default;

    // Windows on the X11 display (through XWayland on a Wayland session).
    static std::shared_ptr<OverlaySurface> makeStandIn();

    virtual void makeOverlay(QWidget &widget) = 0;
    virtual void setInputRegion(QWindow &window, const QRegion &region) = 0;
    virtual void setBoundingRegion(QWindow &window, const std::optional<QRegion> &region) = 0;
    virtual bool hasCompositingManager() = 0;
};

}  // namespace Platform

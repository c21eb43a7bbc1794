#include "Platform/OverlayWindows/OverlayWindow.h"

#include "Platform/OverlayWindows/OverlaySurface.h"
#include "Platform/OverlayWindows/TranslucentWindow.h"

namespace Platform {

void makeOverlayWindow(QWidget &widget) {
    OverlaySurface::shared()->makeOverlay(widget);
    TranslucentWindow::attach(widget);
}

void setInputRegion(QWindow &window, const QRegion &region) {
    OverlaySurface::shared()->setInputRegion(window, region);
}

void setBoundingRegion(QWindow &window, const std::optional<QRegion> &region) {
    OverlaySurface::shared()->setBoundingRegion(window, region);
}

bool hasCompositingManager() { return OverlaySurface::shared()->hasCompositingManager(); }

bool overlaysLetClicksThroughEverywhere() { return OverlaySurface::shared()->letsClicksThroughEverywhere(); }

bool overlaysTakeThePointer() { return OverlaySurface::shared()->overlaysTakeThePointer(); }

bool overlaysArePickedByBounds() { return OverlaySurface::shared()->picksOverlaysByBounds(); }

void redrawOverlay(QWidget &overlay, const QRegion &area) { OverlaySurface::shared()->redrawOverlay(overlay, area); }

}  // namespace Platform

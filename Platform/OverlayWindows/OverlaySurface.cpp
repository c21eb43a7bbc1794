#include "Platform/OverlayWindows/OverlaySurface.h"

#include <QWidget>

namespace Platform {

void OverlaySurface::redrawOverlay(QWidget &overlay, const QRegion &area) { overlay.update(area); }

}  // namespace Platform

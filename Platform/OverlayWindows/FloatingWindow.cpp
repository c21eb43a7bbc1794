#include "Platform/OverlayWindows/FloatingWindow.h"

#include "Platform/OverlayWindows/OverlaySurface.h"

namespace Platform {

void makeFloatingWindow(QWidget &window, bool allowsFocus) {
    OverlaySurface::shared()->makeFloating(window, allowsFocus);
}

bool popupsHearOutsideInput() { return OverlaySurface::shared()->popupsHearOutsideInput(); }

}  // namespace Platform

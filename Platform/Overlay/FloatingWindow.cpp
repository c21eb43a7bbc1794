#include "Platform/Overlay/FloatingWindow.h"

#include "Platform/Overlay/OverlaySurface.h"

namespace Platform {

void makeFloatingWindow(QWidget &window, bool allowsFocus) {
    OverlaySurface::shared()->makeFloating(window, allowsFocus);
}

}  // namespace Platform

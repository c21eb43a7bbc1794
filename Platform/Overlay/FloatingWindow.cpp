#include "Platform/Overlay/FloatingWindow.h"

#include "Platform/Overlay/X11WindowStates.h"

#include <QWidget>
#include <QWindow>

namespace Platform {

void makeFloatingWindow(QWidget &window, bool allowsFocus) {
    Qt::WindowFlags flags = Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;
    if (!allowsFocus)
        flags |= Qt::WindowDoesNotAcceptFocus;
    window.setWindowFlags(flags);
    window.setAttribute(Qt::WA_ShowWithoutActivating);
    window.setAttribute(Qt::WA_AlwaysShowToolTips);
    window.setMouseTracking(true);
    window.winId();  // the native window, so that its states can be set before it is mapped
    keepOffTaskbarAndPager(*window.windowHandle());
    stayShownWhileInactive(*window.windowHandle());
}

}  // namespace Platform

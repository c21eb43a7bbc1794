#include "Orthova_for_Desktop/UIKit/FloatingPanel.h"

#include "Platform/OverlayWindows/FloatingWindow.h"
#include "Platform/OverlayWindows/TranslucentWindow.h"

namespace Orthova {

FloatingPanel::FloatingPanel(const QRect &contentRect, bool allowsFocus, bool hasControls,
                             std::weak_ptr<WindowActionDelegate> windowActionDelegate, Background background)
    : QWidget(nullptr),
      windowActionDelegate(std::move(windowActionDelegate)),
      m_allowsFocus(allowsFocus),
      m_hasControls(hasControls) {
    setGeometry(contentRect);  // before the native window exists, so the window manager places it there
    // Before the native window exists too: it takes the alpha visual.
    if (background == Background::clear)
        Platform::TranslucentWindow::attach(*this);
    Platform::makeFloatingWindow(*this, allowsFocus);
}

}  // namespace Orthova

#include "moc_FloatingPanel.cpp"

#pragma once

#include "Platform/OverlayWindows/OverlayPointerEvents.h"
#include "Platform/OverlayWindows/OverlaySurface.h"

#include <memory>

namespace Platform {

// How the display treats the program's windows.
struct X11WindowRules {
    // Floating windows that never take the focus bypass the window manager (override-redirect),
    // so that it neither places, sizes, frames nor focuses them. Overlays always do.
    bool bypassWindowManager = false;
    // An empty input shape lets clicks through to whatever lies below.
    bool clicksPassEverywhere = true;
    // Translucent windows are blended whether or not an X11 compositing manager runs: a Wayland
    // compositor blends XWayland's windows itself, and leaves what the X server's shapes cut
    // away undrawn but not clear.
    bool alwaysComposited = false;
};

// Overlays as X11 windows: frameless, translucent, override-redirect tool windows on top that
// never take the focus (no WM_TAKE_FOCUS either), on every desktop (_NET_WM_STATE_STICKY) and off taskbars
// and pagers; regions through the XCB shape extension; the compositing manager is the owner of
// _NET_WM_CM_S<n>. Nothing happens off X11 or before the window exists.
class X11OverlaySurface final : public OverlaySurface {
public:
    // `pointer`: overlays take the pointer over what they mark and report its button there, where
    // the program hears no pointer over the windows below (native Wayland ones).
    explicit X11OverlaySurface(X11WindowRules rules = {}, std::shared_ptr<OverlayPointerEvents> pointer = nullptr)
        : m_rules(rules), m_pointer(std::move(pointer)) {}

    void makeOverlay(QWidget &widget) override;
    void makeFloating(QWidget &window, bool allowsFocus) override;
    void setInputRegion(QWindow &window, const QRegion &region) override;
    void setBoundingRegion(QWindow &window, const std::optional<QRegion> &region) override;
    bool hasCompositingManager() override;
    bool letsClicksThroughEverywhere() override { return m_rules.clicksPassEverywhere; }
    bool overlaysTakeThePointer() override { return m_pointer != nullptr; }
    // Only GNOME Shell's native windows need the pointer taken, and it picks by the window.
    bool picksOverlaysByBounds() override { return m_pointer != nullptr; }
    bool popupsHearOutsideInput() override { return m_pointer == nullptr; }

private:
    // The flags that keep a window from the window manager where the rules say so.
    Qt::WindowFlags placementFlags() const;

    X11WindowRules m_rules;
    std::shared_ptr<OverlayPointerEvents> m_pointer;
};

}  // namespace Platform

#pragma once

#include "Platform/ServiceSlots/ServiceSlot.h"

#include <QRegion>

#include <memory>
#include <optional>

class QWidget;
class QWindow;

namespace Platform {

class OverlayPointerEvents;

// What draws the program's windows above other applications: overlays and floating windows
// that never take the focus, their input and visible regions, and whether the desktop blends
// translucent windows. The free functions of OverlayWindow.h and FloatingWindow.h go through
// the installed one. Main thread.
class OverlaySurface : public SharedService<OverlaySurface> {
public:
    virtual ~OverlaySurface() = default;

    // Windows on the X11 display, which its window manager stacks and frames.
    static std::shared_ptr<OverlaySurface> makeStandIn();
    // Windows on XWayland, which bypass the window manager (compositors centre, grow, frame and
    // focus the managed ones), and overlays that cover no more than they draw: a compositor
    // takes the clicks over an X11 window its own way, whatever its input shape (sway, KWin and
    // weston give a native window below none of them; mutter and GNOME Shell, at times, neither).
    // With `pointer`, overlays take the pointer over what they mark and report its button there,
    // so that a click on an underline over a native window is heard (it then no longer reaches
    // the window below).
    static std::shared_ptr<OverlaySurface> makeXWayland(std::shared_ptr<OverlayPointerEvents> pointer = nullptr);

    virtual void makeOverlay(QWidget &widget) = 0;
    virtual void makeFloating(QWidget &window, bool allowsFocus) = 0;
    virtual void setInputRegion(QWindow &window, const QRegion &region) = 0;
    virtual void setBoundingRegion(QWindow &window, const std::optional<QRegion> &region) = 0;
    virtual bool hasCompositingManager() = 0;
    // Whether an overlay with an empty input region lets clicks through to every window below
    // it. Where not (XWayland), an overlay covers no more than what it draws, which lies over
    // the application it draws for, and is hidden while it draws nothing.
    virtual bool letsClicksThroughEverywhere() = 0;
    // Whether an overlay must take the pointer over what it marks for hover and clicks there
    // to be seen at all (no global input sees the pointer over native Wayland windows); its
    // input region is then what it marks, and its events come through the global input.
    virtual bool overlaysTakeThePointer() { return false; }
    // Whether the compositor gives an overlay every click within its bounds, whatever its input
    // region (GNOME Shell over native windows): an overlay that takes the pointer then covers
    // no more than where it takes it.
    virtual bool picksOverlaysByBounds() { return false; }
    // Whether a popup's grab hears a click or a key meant for any other window. XWayland's grabs
    // end at its own windows: a popup over native Wayland windows hears neither.
    virtual bool popupsHearOutsideInput() { return true; }
    // Paints that part of an overlay (its coordinates) again.
    virtual void redrawOverlay(QWidget &overlay, const QRegion &area);
};

}  // namespace Platform

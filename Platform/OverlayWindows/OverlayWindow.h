#pragma once

#include <QRegion>

#include <optional>

class QWidget;
class QWindow;

namespace Platform {

// Makes the widget a transparent overlay window: frameless, translucent, a tool window that
// stays on top, never takes the focus or activates when shown, shows on every desktop
// (_NET_WM_STATE_STICKY) and stays out of taskbars and pagers; its TranslucentWindow shapes it to
// what it paints where no compositing manager runs. Call before it is first shown. Main thread.
void makeOverlayWindow(QWidget &widget);

// Where the window takes mouse input (the XCB shape extension's input kind), in the window's
// logical coordinates; an empty region lets every click through to the windows below. Nothing
// happens off X11 or before the window exists.
void setInputRegion(QWindow &window, const QRegion &region);
// What of the window is shown at all (the bounding kind); nothing restores the whole window.
void setBoundingRegion(QWindow &window, const std::optional<QRegion> &region);

// Whether a compositing manager owns _NET_WM_CM_S<n> for Qt's screen; without one, a
// translucent window paints black where it should be clear. False off X11.
bool hasCompositingManager();

// Whether an overlay's empty input region lets clicks through to every window below it; where
// not (XWayland), an overlay must cover no more than what it draws.
bool overlaysLetClicksThroughEverywhere();

// Whether an overlay must take the pointer over what it marks (its input region that, not
// empty) for hover and clicks there to reach the program; where so, they come through the
// global input.
bool overlaysTakeThePointer();
// Whether every click within an overlay's bounds goes to it, whatever its input region; where
// so, an overlay that takes the pointer covers no more than where it takes it.
bool overlaysArePickedByBounds();
// Paints that part of the overlay (its coordinates) again, where the overlay surface draws it.
void redrawOverlay(QWidget &overlay, const QRegion &area);

}  // namespace Platform

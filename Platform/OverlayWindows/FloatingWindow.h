#pragma once

class QWidget;

namespace Platform {

// Makes a top-level widget float above other applications' windows without taking the focus
// from them: a frameless tool window that stays on top, shows without activating, shows tool
// tips while the application is inactive, tracks the mouse and stays off taskbars and pagers.
// While allowsFocus is false it never accepts the keyboard focus, and where the installed
// OverlaySurface says so (XWayland) it bypasses the window manager, which would place it
// itself. Call before the widget is first shown. The floating panel, the proposal card, the
// floating widget and the menu-bar fallback button share it.
void makeFloatingWindow(QWidget &window, bool allowsFocus);

// Whether a popup (Qt::Popup) hears the clicks and keys meant for other windows, and so can
// close on them; where not (XWayland over native windows), a window that takes the focus and
// closes as it loses it stands in for one.
bool popupsHearOutsideInput();

}  // namespace Platform

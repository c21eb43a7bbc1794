#pragma once

class QWindow;

namespace Platform {

// Asks the window manager to leave the window out of taskbars and pagers
// (_NET_WM_STATE_SKIP_TASKBAR, _NET_WM_STATE_SKIP_PAGER), which Qt does not set itself. The
// states are written each time the window is about to be mapped. Nothing happens off X11.
// Main thread.
void keepOffTaskbarAndPager(QWindow &window);
// The same for _NET_WM_STATE_STICKY: the window shows on every desktop.
void showOnAllDesktops(QWindow &window);

}  // namespace Platform

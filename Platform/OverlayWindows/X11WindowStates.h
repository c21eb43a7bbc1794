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
// Drops WM_TAKE_FOCUS from WM_PROTOCOLS each time the window is about to be mapped: Qt always
// advertises it, and a window manager hands the keyboard to a window that does, whatever its
// WM_HINTS say (ICCCM's globally active input model). Without it, a window that does not accept
// the focus is never given it.
void neverAskForFocus(QWindow &window);
// Under KDE's window manager, puts _NET_WM_WINDOW_TYPE_NOTIFICATION before the types Qt wrote (a
// Qt::Tool window's _NET_WM_WINDOW_TYPE_UTILITY), each time the window is about to be mapped: KWin
// hides the utility windows of an application that is not active, and the program never is while
// the user writes elsewhere. Other managers keep Qt's types (weston's would give such a
// notification the focus).
void stayShownWhileInactive(QWindow &window);

}  // namespace Platform

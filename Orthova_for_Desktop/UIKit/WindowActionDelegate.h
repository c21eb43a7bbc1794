#pragma once

namespace Orthova {

// Hears about the user's actions in a window: the proposal card's and the editor assistant's
// windows call it; their controllers adopt it. Windows hold it weakly.
class WindowActionDelegate {
public:
    virtual ~WindowActionDelegate() = default;

    // Main thread: the mouse was pressed in the window, before the window handles the press.
    // (Some callers know it as windowDidReceiveClick.)
    virtual void windowDidReceiveMouseDown() = 0;
};

}  // namespace Orthova

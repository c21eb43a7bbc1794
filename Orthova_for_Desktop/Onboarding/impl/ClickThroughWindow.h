#pragma once

class QWidget;

namespace Orthova {

// Lets every click through an overlay window (made by Platform::makeOverlayWindow, so that its
// native window exists): an empty input shape now, for window managers that read it when they
// take the window on, and again whenever the window is exposed, for those that only follow
// changes made after that (openbox), whose frame would otherwise take the clicks. Once per
// window. Main thread.
void letClicksThrough(QWidget &window);

}  // namespace Orthova

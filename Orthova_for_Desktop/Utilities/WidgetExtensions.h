#pragma once

class QEasingCurve;
class QWidget;

namespace Orthova {

// The platform's ease-in timing: cubic Bézier (0.42, 0) (1, 1).
const QEasingCurve &easeInCurve();

// Qt already lists every top-level window among the application's accessible children, and a
// widget within its window, so there is nothing to add.
void registerAsAccessibilityChildOfApp(QWidget *widget);

// The busy spin: one clockwise turn of 1 s easing in while the widget fades in over 0.5 s,
// then an endless linear turn per second under the key "rotation" of its WidgetAnimator,
// until someone removes that key. Does nothing while "rotation" runs.
void startRotationAnimation(QWidget *widget);

// Moves the window, keeping its size, to the middle of its screen, when its top-left corner
// lies on that screen.
void centerOnCurrentScreen(QWidget *window);

}  // namespace Orthova

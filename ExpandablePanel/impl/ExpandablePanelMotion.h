#pragma once

#include <QEasingCurve>

namespace ExpandablePanel {

// One opacity change: its curve, then how long it runs after how long a wait.
struct Fade {
    QEasingCurve curve;
    int durationMs;
    int delayMs;
};

// The panels' motion values. A leaving side fades out quickly; an arriving side waits until
// the other is nearly gone, so the two never show through each other.
namespace ExpandablePanelMotion {

// The collapsed (outgoing) side: ease-out over 120 ms when expanding, ease-in over 180 ms
// after 220 ms when collapsing.
Fade collapsedFade(bool isExpanded);
// The expanded (incoming) side: the mirror of collapsedFade.
Fade expandedFade(bool isExpanded);

}  // namespace ExpandablePanelMotion
}  // namespace ExpandablePanel

#pragma once

#include <QEasingCurve>

#include <optional>

namespace ExpandablePanel {

// One opacity change: its curve, then how long it runs after how long a wait.
struct Fade {
    QEasingCurve curve;
    int durationMs;
    int delayMs;
};

// A growth: its curve over its length.
struct PanelAnimation {
    QEasingCurve curve;
    int durationMs;
};

// The panels' motion values. A leaving side fades out quickly; an arriving side waits until
// the other is nearly gone, so the two never show through each other.
namespace ExpandablePanelMotion {

// A damped spring (period 0.42 s, damping ratio 0.86) run over its settling time: it starts
// at 0, overshoots by about half a percent and ends at exactly 1.
PanelAnimation morph();
// The spring itself: where it stands after the seconds.
double springValue(double seconds);

constexpr double expandedCornerRadius = 14;
// Expanded: 14; collapsed: half the height, a capsule.
double cornerRadius(bool isExpanded, double collapsedHeight);
// Growth springs; shrinking takes effect at once (no animation).
std::optional<PanelAnimation> panelAnimation(bool isExpanded);

// The collapsed (outgoing) side: ease-out over 120 ms when expanding, ease-in over 180 ms
// after 220 ms when collapsing.
Fade collapsedFade(bool isExpanded);
// The expanded (incoming) side: the mirror of collapsedFade.
Fade expandedFade(bool isExpanded);

}  // namespace ExpandablePanelMotion
}  // namespace ExpandablePanel

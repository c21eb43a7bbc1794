#include "Orthova_for_Desktop/UIKit/ExpandablePanel/ExpandablePanelMotion.h"

#include <QPointF>

#include <cmath>

namespace ExpandablePanel::ExpandablePanelMotion {

namespace {

QEasingCurve motionBezier(QPointF first, QPointF second) {
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(first, second, QPointF(1, 1));
    return curve;
}

// The usual CSS timing curves.
Fade leaving() { return {motionBezier({0, 0}, {0.58, 1}), 120, 0}; }
Fade arriving() { return {motionBezier({0.42, 0}, {1, 1}), 180, 220}; }

constexpr double springOmega = 2 * M_PI / 0.42;
constexpr double springDamping = 0.86;
// The time after which the spring's envelope stays within a thousandth of its target.
const double springSettlingSeconds =
    std::log(1000.0 / std::sqrt(1 - springDamping * springDamping)) / (springDamping * springOmega);

qreal motionSpringCurve(qreal progress) { return progress >= 1 ? 1 : springValue(progress * springSettlingSeconds); }

}  // namespace

double springValue(double seconds) {
    const double decay = springDamping * springOmega;
    const double damped = springOmega * std::sqrt(1 - springDamping * springDamping);
    return 1 - std::exp(-decay * seconds) * (std::cos(damped * seconds) + decay / damped * std::sin(damped * seconds));
}

PanelAnimation morph() {
    QEasingCurve curve;
    curve.setCustomType(&motionSpringCurve);
    return {curve, int(std::lround(springSettlingSeconds * 1000))};
}

double cornerRadius(bool isExpanded, double collapsedHeight) {
    return isExpanded ? expandedCornerRadius : collapsedHeight / 2;
}

std::optional<PanelAnimation> panelAnimation(bool isExpanded) {
    if (!isExpanded)
        return std::nullopt;
    return morph();
}

Fade collapsedFade(bool isExpanded) { return isExpanded ? leaving() : arriving(); }

Fade expandedFade(bool isExpanded) { return isExpanded ? arriving() : leaving(); }

}  // namespace ExpandablePanel::ExpandablePanelMotion

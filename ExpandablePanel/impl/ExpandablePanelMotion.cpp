#include "ExpandablePanel/impl/ExpandablePanelMotion.h"

#include <QPointF>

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

}  // namespace

Fade collapsedFade(bool isExpanded) { return isExpanded ? leaving() : arriving(); }

Fade expandedFade(bool isExpanded) { return isExpanded ? arriving() : leaving(); }

}  // namespace ExpandablePanel::ExpandablePanelMotion

#include "Orthova_for_Desktop/WebLinks/CheckingIndicatorAnimation.h"

#include <QPointF>

namespace Orthova {

namespace {
Animation makeCheckingIndicatorAnimation() {
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.42, 0.0), QPointF(0.58, 1.0), QPointF(1.0, 1.0));
    return Animation{curve, std::chrono::milliseconds(400)};
}
}  // namespace

const Animation &checkingIndicatorAnimation() {
    static const Animation animation = makeCheckingIndicatorAnimation();
    return animation;
}

}  // namespace Orthova

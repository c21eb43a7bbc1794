#include "Orthova_for_Desktop/AICursor/impl/MorphPillStyle.h"

#include "Orthova_for_Desktop/Assets/Assets.h"
#include "Orthova_for_Desktop/Utilities/Font.h"

#include <QtMath>

#include <algorithm>
#include <cmath>

namespace Orthova {

const QFont &pillLabelFont() { return Font::semiBold12(); }

QColor pillHoverBackground() { return Assets::color(QStringLiteral("color-bgnd-neutral-default")); }

QColor pillIssueBackground() { return Assets::color(QStringLiteral("color-bgnd-error-subtle")); }

MorphPillStyle MorphPillStyle::aiCursor() {
    MorphPillStyle style;
    style.collapsedSize = QSizeF(8, 8);
    style.collapsedCornerRadius = 4;
    style.expandedCornerRadius = 16;
    style.dotStroke = Assets::color(QStringLiteral("color-border-selected"));
    style.pillStroke = Assets::color(QStringLiteral("color-bgnd-default"));
    style.background = Assets::color(QStringLiteral("color-bgnd-default"));
    style.strokeWidth = 1;
    style.shadowDrop = Assets::color(QStringLiteral("Shadow-color-12"));
    style.shadowAmbient = Assets::color(QStringLiteral("Shadow-color-20"));
    style.shadowRadius = 2;
    // The usual ease-in-out: a cubic Bézier through (0.42, 0) and (0.58, 1).
    style.driver = QEasingCurve(QEasingCurve::BezierSpline);
    style.driver.addCubicBezierSegment(QPointF(0.42, 0), QPointF(0.58, 1), QPointF(1, 1));
    style.driverDuration = 0.5;
    style.expandDelay = 0.05;
    style.shapeEnd = 0.62;
    style.recolorStart = 0.15;
    style.contentStart = 0.66;
    style.pulse = 0.07;
    return style;
}

double MorphCore::eased(double stage) {
    const double t = std::clamp(stage, 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

namespace {

// (p − from) / (to − from), or a step at `to` when the span is empty.
double morphPillStage(double progress, double from, double to) {
    if (to > from)
        return (progress - from) / (to - from);
    return progress >= to ? 1 : 0;
}

}  // namespace

MorphCore MorphCore::at(double progress, QSizeF contentSize, const MorphPillStyle &style) {
    const double shape = eased(morphPillStage(progress, 0, style.shapeEnd));
    const double recolor = eased(morphPillStage(progress, style.recolorStart, style.shapeEnd));
    const double content = eased(morphPillStage(progress, style.contentStart, 1));
    const QSizeF target = contentSize.width() == 0 && contentSize.height() == 0 ? style.collapsedSize : contentSize;
    const QSizeF collapsed = style.collapsedSize;

    MorphCore core;
    core.size = QSizeF(collapsed.width() + (target.width() - collapsed.width()) * shape,
                       collapsed.height() + (target.height() - collapsed.height()) * shape);
    core.cornerRadius =
        style.collapsedCornerRadius + (style.expandedCornerRadius - style.collapsedCornerRadius) * shape;
    core.scale = 1 + style.pulse * std::max(0.0, 1 - std::abs(progress - style.shapeEnd) / 0.18);
    core.dotStrokeOpacity = 1 - recolor;
    core.pillStrokeOpacity = recolor;
    core.contentOpacity = content;
    return core;
}

}  // namespace Orthova

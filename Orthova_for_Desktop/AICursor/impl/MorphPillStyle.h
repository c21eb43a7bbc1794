#pragma once

#include <QColor>
#include <QEasingCurve>
#include <QFont>
#include <QSizeF>

namespace Orthova {

// The label font of the pill: labels and the issue count.
const QFont &pillLabelFont();
// Hover background of the pill's buttons.
QColor pillHoverBackground();
// Fill of the issue counter and hover background of the grammar-check pill.
QColor pillIssueBackground();

// The parameters of a pill that grows out of a dot. Durations in seconds.
struct MorphPillStyle {
    QSizeF collapsedSize;
    qreal collapsedCornerRadius = 0;
    qreal expandedCornerRadius = 0;
    QColor dotStroke;
    QColor pillStroke;
    QColor background;
    qreal strokeWidth = 1;
    QColor shadowDrop;
    QColor shadowAmbient;
    qreal shadowRadius = 0;
    QEasingCurve driver;
    double driverDuration = 0;
    double expandDelay = 0;
    double shapeEnd = 0;
    double recolorStart = 0;
    double contentStart = 0;
    qreal pulse = 0;

    // The AI cursor's pill; colours read at each call, so that they follow the appearance.
    static MorphPillStyle aiCursor();
};

// The pill's shape at one point of the morph: a pure function of progress (0 dot, 1 pill).
struct MorphCore {
    QSizeF size;
    qreal cornerRadius = 0;
    // Scale about the top-leading corner.
    qreal scale = 1;
    qreal dotStrokeOpacity = 1;
    qreal pillStrokeOpacity = 0;
    qreal contentOpacity = 0;

    // A zero contentSize keeps the dot: the pill grows only once its content is measured.
    static MorphCore at(double progress, QSizeF contentSize, const MorphPillStyle &style);
    // The stage value clamped to 0...1, then smoothstepped.
    static double eased(double stage);
};

}  // namespace Orthova

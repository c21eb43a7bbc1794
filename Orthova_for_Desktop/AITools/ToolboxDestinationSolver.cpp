#include "Orthova_for_Desktop/AITools/ToolboxDestinationSolver.h"

#include <QLineF>

#include <algorithm>

namespace Orthova::ToolboxDestinationSolver {

namespace {
double toolboxSolverOverlap(const QRectF &frame, const QRectF &selection) {
    if (frame.isEmpty() || selection.isEmpty())
        return 0;
    const QRectF common = frame.intersected(selection);
    return common.isEmpty() ? 0 : common.width() * common.height();
}
}  // namespace

std::optional<CardAnchor> cardAnchorFromRawValue(int rawValue) {
    if (rawValue < 0 || rawValue > 3)
        return std::nullopt;
    return CardAnchor(rawValue);
}

bool isPlausibleAnchorSize(const QSizeF &size) {
    return size.height() >= 6 && size.height() <= 80 && size.width() >= 6 && size.width() <= 400;
}

bool isPlausibleAnchorFrame(const QRectF &frame) { return isPlausibleAnchorSize(frame.size()); }

QRectF anchorFrame(const QRectF &preferred, const QRectF &fallback) {
    if (isPlausibleAnchorFrame(preferred))
        return preferred;
    if (isPlausibleAnchorFrame(fallback))
        return fallback;
    return preferred.width() > 0 ? preferred : fallback;
}

QRectF candidateFrame(CardAnchor anchor, const QRectF &selection, const QSizeF &size) {
    const double w = size.width();
    const double h = size.height();
    switch (anchor) {
    case CardAnchor::belowStart:
        return {QPointF(selection.left(), selection.bottom()), size};
    case CardAnchor::belowEnd:
        return {QPointF(selection.right() - w, selection.bottom()), size};
    case CardAnchor::aboveStart:
        return {QPointF(selection.left(), selection.top() - h), size};
    case CardAnchor::aboveEnd:
        return {QPointF(selection.right() - w, selection.top() - h), size};
    }
    return {};
}

QRectF clamp(const QRectF &frame, const QRectF &visible) {
    const double x = frame.width() >= visible.width()
                         ? visible.left()
                         : std::min(std::max(frame.left(), visible.left()), visible.right() - frame.width());
    const double y = frame.height() >= visible.height()
                         ? visible.top()
                         : std::min(std::max(frame.top(), visible.top()), visible.bottom() - frame.height());
    return {QPointF(x, y), frame.size()};
}

bool isPreferred(const Candidate &a, const Candidate &b, const QRectF &currentFrame, const QRectF &selection) {
    const double overlapA = toolboxSolverOverlap(a.frame, selection);
    const double overlapB = toolboxSolverOverlap(b.frame, selection);
    if (overlapA != overlapB)
        return overlapA < overlapB;
    const double distanceA = QLineF(a.frame.center(), currentFrame.center()).length();
    const double distanceB = QLineF(b.frame.center(), currentFrame.center()).length();
    if (distanceA != distanceB)
        return distanceA < distanceB;
    return int(a.anchor) < int(b.anchor);
}

}  // namespace Orthova::ToolboxDestinationSolver

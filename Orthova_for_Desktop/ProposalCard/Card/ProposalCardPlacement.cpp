#include "Orthova_for_Desktop/ProposalCard/Card/ProposalCardPlacement.h"

#include "CoordinateSystem/CoordinateSystem.h"
#include "Platform/WindowList/ScreenRectangles.h"
#include "ScreenOverlay/ScreenInfo.h"

#include <algorithm>
#include <cmath>

namespace Orthova::ProposalCardPlacement {

namespace {

// The height the rectangles span together; the first wins ties, none gives 0.
double verticalExtent(const QList<QRectF> &frames) {
    if (frames.isEmpty())
        return 0;
    double top = frames.first().top();
    double bottom = frames.first().bottom();
    for (const QRectF &frame : frames) {
        top = std::min(top, frame.top());
        bottom = std::max(bottom, frame.bottom());
    }
    return bottom - top;
}

// Shifted left to keep the card's right edge a gap inside the visible frame, then never left
// of the visible frame.
double keptInside(double x, double width, const QRectF &visibleFrame) {
    if (x + width > visibleFrame.right())
        x = visibleFrame.right() - width - gap;
    return std::max(x, visibleFrame.left());
}

}  // namespace

QSizeF cardSize(bool isLargeCard) { return isLargeCard ? QSizeF(500, 320) : QSizeF(240, 240); }

std::optional<QPointF> matchAnchor(const QList<QRectF> &matchFrames) {
    const auto anchor = Platform::bottomLeftOfNonEmpty(matchFrames);
    if (!anchor)
        return std::nullopt;
    return CSM::CSMPoint{*anchor, ScreenOverlay::accessibilitySpace()}.converted(CSM::CoordinateSystem::global).point;
}

Placement placeAtMatch(bool isLargeCard, const QList<QRectF> &matchFrames, QPointF anchor, const QRectF &visibleFrame) {
    const QSizeF size = cardSize(isLargeCard);
    const double yUnder = anchor.y() - size.height();
    Placement placement;
    double y = yUnder - gap;
    if (yUnder >= visibleFrame.top()) {
        placement.state = WindowState::openUnder;
    } else if (anchor.y() + size.height() + overFitAllowance < visibleFrame.bottom()) {
        placement.state = WindowState::openOver;
        y = anchor.y() + verticalExtent(matchFrames) + gap;
    } else {
        placement.state = WindowState::openUnder;
    }
    const double x = keptInside(std::max(anchor.x(), visibleFrame.left()), size.width(), visibleFrame);
    placement.frame = QRectF(QPointF(x, y), size);
    return placement;
}

Placement placeBesideWidget(bool isLargeCard, const QRectF &widgetFrame, QPointF anchor, const QRectF &visibleFrame,
                            std::int64_t snapTargetIndex) {
    const QSizeF size = cardSize(isLargeCard);
    const double yUnder = anchor.y() - size.height() - widgetFrame.height();
    const bool opensUpwards = snapTargetIndex >= 2;
    const bool fitsUnder = yUnder >= visibleFrame.top();
    const bool fitsOver = anchor.y() + size.height() + overFitAllowance < visibleFrame.bottom();
    Placement placement;
    placement.state = opensUpwards || (!fitsUnder && fitsOver) ? WindowState::openOver : WindowState::openUnder;
    const double y = placement.state == WindowState::openOver ? anchor.y() + gap : yUnder - gap;
    double x = std::max(anchor.x() + widgetOffset, visibleFrame.left());
    if (snapTargetIndex == 1 || snapTargetIndex == 3)
        x = widgetFrame.right() - size.width() - gap;
    placement.frame = QRectF(QPointF(keptInside(x, size.width(), visibleFrame), y), size);
    return placement;
}

QRectF alignedToPixels(const QRectF &frame, double devicePixelRatio) {
    if (devicePixelRatio <= 0)
        return frame;
    const auto aligned = [devicePixelRatio](double value) {
        return std::round(value * devicePixelRatio) / devicePixelRatio;
    };
    const double left = aligned(frame.left());
    const double top = aligned(frame.top());
    return QRectF(left, top, aligned(frame.right()) - left, aligned(frame.bottom()) - top);
}

}  // namespace Orthova::ProposalCardPlacement

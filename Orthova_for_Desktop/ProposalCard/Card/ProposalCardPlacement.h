#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <cstdint>
#include <optional>

namespace Orthova {

// Where the card window goes, as pure functions in global space (origin at the primary
// screen's bottom-left, y up). Text rectangles come in accessibility space (top-down).
namespace ProposalCardPlacement {

// Whether the window was placed above or below its anchor, or is not placed.
enum class WindowState {
    openOver,
    openUnder,
    closed
};

// Between the card and its anchor, and between the card and the screen's right edge.
inline constexpr double gap = 8;
// Added to the card height when testing whether the card fits above its anchor.
inline constexpr double overFitAllowance = 16;
// The card's left edge lies this far right of the widget's left edge.
inline constexpr double widgetOffset = 8 + 24;

// 240 × 240 for the correction card; the large card is as wide as its widest content, the
// paraphrasing card's 500.
QSizeF cardSize(bool isLargeCard);

struct Placement {
    QRectF frame;
    WindowState state = WindowState::closed;
};

// The smallest left edge and the bottom edge of the non-empty rectangles, in global space;
// nothing when none has a width and a height.
std::optional<QPointF> matchAnchor(const QList<QRectF> &matchFrames);

// Under the anchor when the card fits below it, else over the text when it fits there, else
// under; kept inside the visible frame's left and right edges.
Placement placeAtMatch(bool isLargeCard, const QList<QRectF> &matchFrames, QPointF anchor, const QRectF &visibleFrame);

// Beside the floating widget: the anchor is the widget's left edge and top; snap targets 2
// and 3 open the card above the widget, 1 and 3 align it to the widget's right edge.
Placement placeBesideWidget(bool isLargeCard, const QRectF &widgetFrame, QPointF anchor, const QRectF &visibleFrame,
                            std::int64_t snapTargetIndex);

// The content hangs from the window's top when the card opened under its anchor.
inline bool alignsTop(WindowState state) { return state == WindowState::openUnder; }

// Every edge rounded to the nearest device pixel.
QRectF alignedToPixels(const QRectF &frame, double devicePixelRatio);

}  // namespace ProposalCardPlacement

}  // namespace Orthova

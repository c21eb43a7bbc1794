#pragma once

#include <QRectF>
#include <QSizeF>

#include <array>
#include <optional>

namespace Orthova::ToolboxDestinationSolver {

// The corner of the selection at which a card is placed, in order of preference on a tie.
enum class CardAnchor {
    belowStart = 0,
    belowEnd = 1,
    aboveStart = 2,
    aboveEnd = 3,
};
inline constexpr std::array<CardAnchor, 4> allCardAnchors{CardAnchor::belowStart, CardAnchor::belowEnd,
                                                          CardAnchor::aboveStart, CardAnchor::aboveEnd};
std::optional<CardAnchor> cardAnchorFromRawValue(int rawValue);

struct Candidate {
    CardAnchor anchor;
    QRectF frame;
};

inline constexpr QSizeF cardSize{440, 320};
inline constexpr QSizeF defaultPillSize{128, 32};

// Height within 6...80 and width within 6...400.
bool isPlausibleAnchorFrame(const QRectF &frame);
bool isPlausibleAnchorSize(const QSizeF &size);

// preferred when plausible, else fallback when plausible, else preferred when it has a width,
// else fallback.
QRectF anchorFrame(const QRectF &preferred, const QRectF &fallback);
// A card of size at the anchor's corner of the selection (top-down).
QRectF candidateFrame(CardAnchor anchor, const QRectF &selection, const QSizeF &size);
// frame moved into visible, size kept; too large a frame is pinned to the minimum edge.
QRectF clamp(const QRectF &frame, const QRectF &visible);
// a before b: less overlap with the selection, then nearer the current frame, then anchor order.
bool isPreferred(const Candidate &a, const Candidate &b, const QRectF &currentFrame, const QRectF &selection);

}  // namespace Orthova::ToolboxDestinationSolver

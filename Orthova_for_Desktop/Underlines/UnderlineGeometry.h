#pragma once

#include "Orthova_for_Desktop/Proposals/CorrectionProposal.h"
#include "Orthova_for_Desktop/Proposals/RuleType.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <optional>

namespace Orthova {

// One drawn underline: one line fragment of a proposal, in accessibility space.
struct Underline {
    QString proposalId;
    RuleType type = RuleType::grammar;
    // The text's rectangle on that line, clipped to the visible part of the field; hovering
    // or clicking inside it means the proposal.
    QRectF rect;

    // The painted line along the bottom of rect.
    QRectF strip() const;

    friend bool operator==(const Underline &, const Underline &) = default;
};

// The line's thickness in logical pixels.
inline constexpr qreal underlineThickness = 2;

// One underline per rectangle of each proposal's bounds, clipped to visibleFrame when given.
// Empty, NaN or infinite rectangles, and those wholly outside visibleFrame, give none.
QList<Underline> underlinesFor(const QList<CorrectionProposal> &proposals, const std::optional<QRectF> &visibleFrame);

// The first underline whose rectangle holds the point; nothing when none does.
std::optional<Underline> underlineAt(const QList<Underline> &underlines, QPointF point);

}  // namespace Orthova

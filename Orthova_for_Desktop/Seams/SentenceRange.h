#pragma once

#include "Platform/Accessibility/TextRange.h"

#include <QList>
#include <QRectF>
#include <QString>

#include <memory>
#include <optional>

namespace Orthova {

// One sentence of the checked text, shared by reference: its range in the parsed text
// (UTF-16 units) and, once asked for, its screen rectangles. Main actor.
class SentenceRange {
public:
    explicit SentenceRange(Platform::TextRange range) : range(range) {}

    Platform::TextRange range;
    // The screen rectangles as last stored; nothing until computed.
    std::optional<QList<QRectF>> cachedBounds;

    // The screen rectangles: the cache, else asked of the shared checker and kept.
    QList<QRectF> bounds();

    // Equal when the ranges are.
    friend bool operator==(const SentenceRange &lhs, const SentenceRange &rhs) { return lhs.range == rhs.range; }

    // "Text range: 10 <-> 25": the start, then the end.
    QString description() const;
};

// Sentences in text order. Two lists are equal when their sentences' ranges are, so a new
// list of the same sentences is no change.
class SentenceRangeList : public QList<std::shared_ptr<SentenceRange>> {
public:
    using QList<std::shared_ptr<SentenceRange>>::QList;

    friend bool operator==(const SentenceRangeList &lhs, const SentenceRangeList &rhs);
};

}  // namespace Orthova

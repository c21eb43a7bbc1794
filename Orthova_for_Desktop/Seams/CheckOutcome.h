#pragma once

#include "ContentParser/ParsedTree.h"
#include "OVCore/TextError.h"
#include "Orthova_for_Desktop/Proposals/CorrectionProposal.h"
#include "Orthova_for_Desktop/Seams/SentenceRange.h"

#include <QList>
#include <QRectF>

#include <optional>

namespace Orthova {

// What the checker last found for the focused field, as one value: the parse, the engine's
// matches it was made from and the proposals and sentences shown. Published whole, so that a
// reader of one field never sees it beside another check's.
struct CheckOutcome {
    // The last parse of the focused element.
    ContentParser::ParsedTree parsedTree = {};
    // The engine's matches that are offered, sorted by start.
    QList<OVCore::TextError> coreProposals = {};
    // Those that need a paid plan, sorted by start.
    QList<OVCore::TextError> paywalledProposals = {};
    // The proposals shown.
    QList<CorrectionProposal> correctionProposals = {};
    // The sentences of the checked text, sorted by start.
    SentenceRangeList sentenceRanges = {};
    // The frame that bounds the field's visible text, read with the proposals' places: the
    // underlines are clipped to it. Nothing when unknown (no clipping).
    std::optional<QRectF> visibleFrame = {};

    bool operator==(const CheckOutcome &) const = default;
};

}  // namespace Orthova

#pragma once

#include "Orthova_for_Desktop/Seams/Checker.h"

#include <utility>

// Test setups that replace one field of the checker's outcome through its commands, keeping
// the proposals, sentences and status shown.
inline void setParsedTree(Orthova::Checker &checker, ContentParser::ParsedTree tree) {
    checker.applyParse(std::move(tree), checker.sentenceRanges().value());
}

inline void setMatches(Orthova::Checker &checker, QList<OVCore::TextError> available,
                       QList<OVCore::TextError> paywalled = {}) {
    Orthova::CheckOutcome outcome = checker.outcome().value();
    outcome.coreProposals = std::move(available);
    outcome.paywalledProposals = std::move(paywalled);
    checker.applyResult(std::move(outcome), checker.status.value());
}

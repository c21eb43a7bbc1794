#pragma once

#include "ContentParser/TextPart.h"
#include "OVCore/CheckerRule.h"
#include "OVCore/CoreReplacementProposal.h"
#include "OVCore/TextError.h"
#include "Orthova_for_Desktop/Proposals/RuleType.h"
#include "Platform/Accessibility/TextRange.h"

#include <QList>
#include <QRectF>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

namespace Orthova {

// One checking issue as the user sees it: its texts and replacements, where it lies in the
// host element's text and on screen, and the engine match it came from. Identified by id(),
// which never changes; every other field may.
class CorrectionProposal {
public:
    explicit CorrectionProposal(QString id) : m_id(std::move(id)) {}

    // The engine match's id.
    const QString &id() const { return m_id; }

    std::optional<QString> ruleId;
    RuleType type = RuleType::grammar;
    QString title;
    QString message;
    // Start from the start of the text part that holds it, in UTF-16 units.
    std::int64_t locationInElement = 0;
    // Start in the host element's own text.
    std::int64_t absoluteElementLocation = 0;
    // Length in the host element's own text.
    std::int64_t totalElementLength = 0;
    // The flagged text.
    QString text;
    QList<OVCore::CoreReplacementProposal> replacements;
    QString contextPhrase;
    bool isPicky = false;
    // The part in which the issue starts.
    std::optional<ContentParser::TextPart> textPart;
    // On screen, one per line fragment; empty: no underline.
    QList<QRectF> bounds;
    std::optional<QString> moreInfoURL;
    // In the whole parsed text of the field.
    Platform::TextRange parsedRange;
    std::optional<OVCore::TextError> coreProposal;
    std::optional<QString> categoryName;
    QList<OVCore::TextDiff> textDiffs;
    // The issue ends exactly where its last (block) part's text ends, separator aside.
    bool isAtEndOfBlock = false;

    // Every field; replacements by identifier and text, rectangles exactly.
    friend bool operator==(const CorrectionProposal &lhs, const CorrectionProposal &rhs);

    // Lines for debug logs: id, rule, type, text, replacements, element role, locations,
    // lengths and bounds. Holds the user's text.
    QString description() const;

private:
    QString m_id;
};

// From the id, type, text and parsed range, which equality compares too.
std::size_t qHash(const CorrectionProposal &proposal, std::size_t seed = 0) noexcept;

}  // namespace Orthova

template <>
struct std::hash<Orthova::CorrectionProposal> {
    std::size_t operator()(const Orthova::CorrectionProposal &proposal) const noexcept { return qHash(proposal); }
};

#include "Orthova_for_Desktop/Checker/ProposalProcessor.h"

#include "AccessibilityExtensions/AXUIElementTextRanges.h"
#include "Orthova_for_Desktop/ProposalCard/RuleType.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"

#include <cmath>

namespace Orthova {

using ContentParser::TextPart;
using Platform::TextRange;

namespace {

const Platform::Logger &proposalProcessorLog() { return appLogger(u"ProposalProcessor"); }

// The host draws a line break of this application as a character of its own.
const QString appWithBreakCharacter = QStringLiteral("net.whatsapp.WhatsApp");

qreal toHalfPoint(qreal value) { return std::round(value * 2) / 2; }

QRectF roundedToHalfPoints(const QRectF &rect) {
    return QRectF(toHalfPoint(rect.x()), toHalfPoint(rect.y()), toHalfPoint(rect.width()), toHalfPoint(rect.height()));
}

int64_t endOf(TextRange range) { return range.location + range.length; }

void appendBounds(QList<QRectF> &into, const TextPart &part, TextRange span, const QString &bundleID) {
    if (!part.isVisible())
        return;
    TextRange elementRange = part.elementSpan(span);
    if (!part.useAbsoluteBoundsSelectionRange())
        elementRange.location -= part.elementRange().location;
    const auto lines =
        AccessibilityExtensions::lineBounds(part.element(), elementRange, bundleID == appWithBreakCharacter);
    if (!lines)
        return;
    for (const QRectF &line : *lines)
        into.append(roundedToHalfPoints(line));
}

QList<QRectF> boundsOver(const QList<TextPart> &parts, ContentParser::PartIndices covered, TextRange span,
                         const QString &bundleID) {
    QList<QRectF> rectangles;
    for (qsizetype index = covered.first; index <= covered.last; ++index)
        appendBounds(rectangles, parts[index], span, bundleID);
    return rectangles;
}

CorrectionProposal proposalFor(const OVCore::TextError &match, const QList<TextPart> &parts,
                               ContentParser::PartIndices covered, const QString &bundleID) {
    const TextRange span{match.start, match.length};
    const TextPart &first = parts[covered.first];
    const TextPart &last = parts[covered.last];
    const TextRange firstElementRange = first.elementSpan(span);
    const TextRange lastElementRange = last.elementSpan(span);

    CorrectionProposal proposal(match.id);
    proposal.ruleId = match.rule.id;
    proposal.type = RuleType(match);
    proposal.title = match.title().value_or(QString());
    if (proposal.title.isEmpty())
        proposal.title = LocalizedText::ErrorCardMatchTitleFallback();
    proposal.message = match.message().value_or(QString());
    proposal.locationInElement = match.start - first.parsedRange().location;
    proposal.absoluteElementLocation = firstElementRange.location;
    proposal.totalElementLength = endOf(lastElementRange) - firstElementRange.location;
    proposal.text = match.originalPhrase;
    proposal.replacements = match.fixes;
    proposal.contextPhrase = match.contextPhrase;
    proposal.isPicky = match.isPicky;
    proposal.textPart = first;
    proposal.bounds = boundsOver(parts, covered, span, bundleID);
    if (match.rule.urls && !match.rule.urls->isEmpty())
        proposal.moreInfoURL = match.rule.urls->first().value;
    proposal.parsedRange = span;
    proposal.coreProposal = match;
    if (match.rule.category)
        proposal.categoryName = match.rule.category->name;
    proposal.textDiffs = match.rule.textDiffs.value_or(QList<OVCore::TextDiff>());
    proposal.isAtEndOfBlock = last.endsBlockAt(endOf(span));
    return proposal;
}

}  // namespace

QList<CorrectionProposal> ProposalProcessor::combine(const QList<OVCore::TextError> &coreProposals,
                                                     const QList<TextPart> &textParts, bool, const QString &bundleID) {
    QList<CorrectionProposal> proposals;
    proposals.reserve(coreProposals.size());
    for (const OVCore::TextError &match : coreProposals) {
        const std::optional<ContentParser::PartIndices> covered =
            ContentParser::partsCovering(textParts, TextRange{match.start, match.length});
        if (!covered) {
            proposalProcessorLog().debug("%s > no text part holds the match at %lld, length %lld",
                                         "combine(coreProposal:with:)", static_cast<long long>(match.start),
                                         static_cast<long long>(match.length));
            continue;
        }
        proposals.append(proposalFor(match, textParts, *covered, bundleID));
    }
    return proposals;
}

QList<QRectF> ProposalProcessor::bounds(TextRange parsedRange, const QList<TextPart> &textParts,
                                        const QString &bundleID) {
    const std::optional<ContentParser::PartIndices> covered = ContentParser::partsCovering(textParts, parsedRange);
    if (!covered)
        return {};
    return boundsOver(textParts, *covered, parsedRange, bundleID);
}

}  // namespace Orthova

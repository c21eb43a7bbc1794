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

bool holds(const TextPart &part, int64_t location) {
    const TextRange range = part.parsedRange();
    return location >= range.location && location < endOf(range);
}

// The parts [first, last] that the span [start, end) covers; nothing when it starts outside
// every part or ends past the last one.
struct CoveredParts {
    qsizetype first = -1;
    qsizetype last = -1;
};

std::optional<CoveredParts> coveredParts(int64_t start, int64_t end, const QList<TextPart> &parts) {
    CoveredParts covered;
    for (qsizetype index = 0; index < parts.size(); ++index) {
        const TextRange range = parts[index].parsedRange();
        if (covered.first < 0) {
            if (!holds(parts[index], start))
                continue;
            covered.first = index;
        }
        covered.last = index;
        if (end <= endOf(range))
            return covered;
        if (index + 1 < parts.size() && parts[index + 1].parsedRange().location >= end)
            return covered;
    }
    return std::nullopt;
}

// The span in the part's own parsed text, in tree coordinates.
TextRange spanInPart(const TextPart &part, int64_t start, int64_t end) {
    const TextRange range = part.parsedRange();
    const int64_t lower = std::max(start, range.location);
    const int64_t upper = std::min(end, endOf(range));
    return TextRange{lower, std::max<int64_t>(upper - lower, 0)};
}

void appendBounds(QList<QRectF> &into, const TextPart &part, int64_t start, int64_t end, const QString &bundleID) {
    if (!part.isVisible())
        return;
    TextRange elementRange = part.elementRange(spanInPart(part, start, end));
    if (!part.useAbsoluteBoundsSelectionRange())
        elementRange.location -= part.elementRange().location;
    const auto lines =
        AccessibilityExtensions::lineBounds(part.element(), elementRange, bundleID == appWithBreakCharacter);
    if (!lines)
        return;
    for (const QRectF &line : *lines)
        into.append(roundedToHalfPoints(line));
}

QList<QRectF> boundsOver(const QList<TextPart> &parts, CoveredParts covered, int64_t start, int64_t end,
                         const QString &bundleID) {
    QList<QRectF> rectangles;
    for (qsizetype index = covered.first; index <= covered.last; ++index)
        appendBounds(rectangles, parts[index], start, end, bundleID);
    return rectangles;
}

// A span whose numbers make sense; its end.
std::optional<int64_t> spanEnd(int64_t start, int64_t length) {
    int64_t end = 0;
    if (start < 0 || length < 0 || __builtin_add_overflow(start, length, &end))
        return std::nullopt;
    return end;
}

bool endsItsBlock(const TextPart &part, int64_t end) {
    return part.type() == ContentParser::TextPartType::block &&
           end == part.parsedRange().location + part.parsedText().size() - part.separator().size();
}

CorrectionProposal proposalFor(const OVCore::TextError &match, const QList<TextPart> &parts, CoveredParts covered,
                               int64_t end, const QString &bundleID) {
    const TextPart &first = parts[covered.first];
    const TextPart &last = parts[covered.last];
    const TextRange firstElementRange = first.elementRange(spanInPart(first, match.start, end));
    const TextRange lastElementRange = last.elementRange(spanInPart(last, match.start, end));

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
    proposal.bounds = boundsOver(parts, covered, match.start, end, bundleID);
    if (match.rule.urls && !match.rule.urls->isEmpty())
        proposal.moreInfoURL = match.rule.urls->first().value;
    proposal.parsedRange = TextRange{match.start, match.length};
    proposal.coreProposal = match;
    if (match.rule.category)
        proposal.categoryName = match.rule.category->name;
    proposal.textDiffs = match.rule.textDiffs.value_or(QList<OVCore::TextDiff>());
    proposal.isAtEndOfBlock = endsItsBlock(last, end);
    return proposal;
}

}  // namespace

QList<CorrectionProposal> ProposalProcessor::combine(const QList<OVCore::TextError> &coreProposals,
                                                     const QList<TextPart> &textParts, bool, const QString &bundleID) {
    QList<CorrectionProposal> proposals;
    proposals.reserve(coreProposals.size());
    for (const OVCore::TextError &match : coreProposals) {
        const std::optional<int64_t> end = spanEnd(match.start, match.length);
        const std::optional<CoveredParts> covered = end ? coveredParts(match.start, *end, textParts) : std::nullopt;
        if (!covered) {
            proposalProcessorLog().debug("%s > no text part holds the match at %lld, length %lld",
                                         "combine(coreProposal:with:)", static_cast<long long>(match.start),
                                         static_cast<long long>(match.length));
            continue;
        }
        proposals.append(proposalFor(match, textParts, *covered, *end, bundleID));
    }
    return proposals;
}

QList<QRectF> ProposalProcessor::bounds(TextRange parsedRange, const QList<TextPart> &textParts,
                                        const QString &bundleID) {
    const std::optional<int64_t> end = spanEnd(parsedRange.location, parsedRange.length);
    const std::optional<CoveredParts> covered =
        end ? coveredParts(parsedRange.location, *end, textParts) : std::nullopt;
    if (!covered)
        return {};
    return boundsOver(textParts, *covered, parsedRange.location, *end, bundleID);
}

}  // namespace Orthova

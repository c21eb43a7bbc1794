#include "Orthova_for_Desktop/Checker/ProposalProcessor.h"

#include "AccessibilityExtensions/AXUIElementTextRanges.h"
#include "Orthova_for_Desktop/Proposals/RuleType.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"

#include <QPointF>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <vector>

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
                               ContentParser::PartIndices covered, const QString &bundleID,
                               const QList<QRectF> *knownBounds = nullptr) {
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
    proposal.bounds = knownBounds ? *knownBounds : boundsOver(parts, covered, span, bundleID);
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

qsizetype commonPrefixLength(const QString &one, const QString &other) {
    const qsizetype shorter = std::min(one.size(), other.size());
    qsizetype length = 0;
    while (length < shorter && one[length] == other[length])
        ++length;
    return length;
}

// For each match, the earlier rectangles it may keep: same range on the same element, inside the
// shared text.
std::vector<const QList<QRectF> *> keepableBounds(const QList<OVCore::TextError> &matches,
                                                  const QList<TextPart> &textParts, const QString &text,
                                                  const ProposalProcessor::EarlierPlaces &earlier) {
    const qsizetype shared = commonPrefixLength(text, earlier.text);
    std::map<std::pair<int64_t, int64_t>, const CorrectionProposal *> placed;
    for (const CorrectionProposal &proposal : earlier.proposals)
        if (!proposal.bounds.isEmpty() && proposal.textPart)
            placed.emplace(std::pair(proposal.parsedRange.location, proposal.parsedRange.length), &proposal);
    std::vector<const QList<QRectF> *> kept(std::size_t(matches.size()), nullptr);
    for (qsizetype index = 0; index < matches.size(); ++index) {
        const OVCore::TextError &match = matches[index];
        if (match.start + match.length > shared)
            continue;
        const auto found = placed.find(std::pair(match.start, match.length));
        if (found == placed.end())
            continue;
        const std::optional<ContentParser::PartIndices> covered =
            ContentParser::partsCovering(textParts, TextRange{match.start, match.length});
        if (covered && textParts[covered->first].element() == found->second->textPart->element())
            kept[std::size_t(index)] = &found->second->bounds;
    }
    return kept;
}

// The one offset that moves each earlier rectangle onto the one now, if there is one.
std::optional<QPointF> commonOffset(const QList<QRectF> &then, const QList<QRectF> &now) {
    if (then.isEmpty() || then.size() != now.size())
        return std::nullopt;
    const QPointF offset = now.front().topLeft() - then.front().topLeft();
    for (qsizetype index = 0; index < then.size(); ++index)
        if (then[index].translated(offset) != now[index])
            return std::nullopt;
    return offset;
}

// A host may answer with an empty rectangle for text it does not show: such a place is asked
// for again rather than moved.
bool hasArea(const QList<QRectF> &rectangles) {
    return std::ranges::all_of(rectangles, [](const QRectF &rect) { return rect.width() > 0 && rect.height() > 0; });
}

QList<QRectF> translated(QList<QRectF> rectangles, const QPointF &offset) {
    for (QRectF &rect : rectangles)
        rect.translate(offset);
    return rectangles;
}

// The proposals of the matches, each with its kept rectangles or, without, placed anew.
QList<CorrectionProposal> proposalsOf(const QList<OVCore::TextError> &matches, const QList<TextPart> &textParts,
                                      const QString &bundleID, const std::vector<const QList<QRectF> *> &kept) {
    QList<CorrectionProposal> proposals;
    proposals.reserve(matches.size());
    for (qsizetype index = 0; index < matches.size(); ++index) {
        const OVCore::TextError &match = matches[index];
        const std::optional<ContentParser::PartIndices> covered =
            ContentParser::partsCovering(textParts, TextRange{match.start, match.length});
        if (!covered) {
            proposalProcessorLog().debug("%s > no text part holds the match at %lld, length %lld",
                                         "combine(coreProposal:with:)", static_cast<long long>(match.start),
                                         static_cast<long long>(match.length));
            continue;
        }
        proposals.append(proposalFor(match, textParts, *covered, bundleID, kept[std::size_t(index)]));
    }
    return proposals;
}

}  // namespace

QList<CorrectionProposal> ProposalProcessor::combine(const QList<OVCore::TextError> &coreProposals,
                                                     const QList<TextPart> &textParts, bool, const QString &bundleID) {
    return proposalsOf(coreProposals, textParts, bundleID,
                       std::vector<const QList<QRectF> *>(std::size_t(coreProposals.size()), nullptr));
}

QList<CorrectionProposal> ProposalProcessor::combine(const QList<OVCore::TextError> &coreProposals,
                                                     const QList<TextPart> &textParts, const QString &bundleID,
                                                     const QString &text, const EarlierPlaces &earlier) {
    std::vector<const QList<QRectF> *> kept = keepableBounds(coreProposals, textParts, text, earlier);
    const auto start = [&](qsizetype index) { return coreProposals[index].start; };
    const auto end = [&](qsizetype index) { return coreProposals[index].start + coreProposals[index].length; };
    // The kept one nearest the change tells whether the host moved the text; the one farthest
    // from it whether it moved all of it alike (a scroll).
    std::optional<qsizetype> last, first;
    for (qsizetype index = 0; index < coreProposals.size(); ++index) {
        if (!kept[std::size_t(index)])
            continue;
        if (!last || end(index) > end(*last))
            last = index;
        if (!first || start(index) < start(*first))
            first = index;
    }
    if (!last)
        return proposalsOf(coreProposals, textParts, bundleID, kept);
    const auto placedNow = [&](qsizetype index) {
        const OVCore::TextError &match = coreProposals[index];
        return bounds(TextRange{match.start, match.length}, textParts, bundleID);
    };
    std::vector<QList<QRectF>> moved(kept.size());
    moved[std::size_t(*last)] = placedNow(*last);
    if (moved[std::size_t(*last)] == *kept[std::size_t(*last)])
        return proposalsOf(coreProposals, textParts, bundleID, kept);
    if (*first != *last)
        moved[std::size_t(*first)] = placedNow(*first);
    const std::optional<QPointF> offset = commonOffset(*kept[std::size_t(*last)], moved[std::size_t(*last)]);
    const bool scrolled =
        offset && (*first == *last || commonOffset(*kept[std::size_t(*first)], moved[std::size_t(*first)]) == offset);
    for (std::size_t index = 0; index < kept.size(); ++index) {
        if (!kept[index])
            continue;
        if (qsizetype(index) == *first || qsizetype(index) == *last)
            kept[index] = &moved[index];
        else if (scrolled && hasArea(*kept[index])) {
            moved[index] = translated(*kept[index], *offset);
            kept[index] = &moved[index];
        } else
            kept[index] = nullptr;
    }
    return proposalsOf(coreProposals, textParts, bundleID, kept);
}

QList<QRectF> ProposalProcessor::bounds(TextRange parsedRange, const QList<TextPart> &textParts,
                                        const QString &bundleID) {
    const std::optional<ContentParser::PartIndices> covered = ContentParser::partsCovering(textParts, parsedRange);
    if (!covered)
        return {};
    return boundsOver(textParts, *covered, parsedRange, bundleID);
}

}  // namespace Orthova

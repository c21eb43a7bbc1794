#pragma once

#include "ContentParser/TextPart.h"
#include "OVCore/TextError.h"
#include "Orthova_for_Desktop/Proposals/CorrectionProposal.h"
#include "Platform/Accessibility/TextRange.h"

#include <QList>
#include <QRectF>
#include <QString>

namespace Orthova {

// Turns engine matches into proposals placed on the host's text parts. Main actor: it asks the
// host for the geometry.
class ProposalProcessor {
public:
    // One proposal per match that starts inside a part and ends inside the parts' text, in the
    // matches' order; other matches are left out. `adjustForTextHeight` changes nothing yet.
    static QList<CorrectionProposal> combine(const QList<OVCore::TextError> &coreProposals,
                                             const QList<ContentParser::TextPart> &textParts, bool adjustForTextHeight,
                                             const QString &bundleID);
    // Where an earlier check of the same field, shown in the same frame, placed its proposals,
    // and the text it had.
    struct EarlierPlaces {
        QString text;
        QList<CorrectionProposal> proposals;
    };
    // As combine above, but a proposal over the same range as an earlier one, in the text both
    // share from the start, keeps the earlier rectangles while the host still shows that text
    // where it did: the kept proposal that ends last is placed anew, and only where it lies as
    // it lay (no scroll, no new layout) are the others kept. The host is asked for that one and
    // the new proposals only. Where the host scrolled (the kept ones that end last and start
    // first both moved by one offset), the others move by it too, and the host is asked for
    // those two and the new ones.
    static QList<CorrectionProposal> combine(const QList<OVCore::TextError> &coreProposals,
                                             const QList<ContentParser::TextPart> &textParts, const QString &bundleID,
                                             const QString &text, const EarlierPlaces &earlier);
    // The range's line rectangles over the visible parts it covers, in part order, rounded to
    // half points; empty when none is found.
    static QList<QRectF> bounds(Platform::TextRange parsedRange, const QList<ContentParser::TextPart> &textParts,
                                const QString &bundleID);
};

}  // namespace Orthova

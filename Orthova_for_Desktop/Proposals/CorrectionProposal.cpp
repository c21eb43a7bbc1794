#include "Orthova_for_Desktop/Proposals/CorrectionProposal.h"

#include <QHashFunctions>
#include <QStringList>

#include <algorithm>

namespace Orthova {

namespace {

bool sameReplacements(const QList<OVCore::CoreReplacementProposal> &lhs,
                      const QList<OVCore::CoreReplacementProposal> &rhs) {
    return std::equal(lhs.cbegin(), lhs.cend(), rhs.cbegin(), rhs.cend(), [](const auto &a, const auto &b) {
        return a.identifier() == b.identifier() && a.value == b.value;
    });
}

// "(x, y, width, height)" with the shortest text of each number.
QString rectText(const QRectF &rect) {
    return QStringLiteral("(%1, %2, %3, %4)").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

}  // namespace

bool operator==(const CorrectionProposal &lhs, const CorrectionProposal &rhs) {
    return lhs.m_id == rhs.m_id && lhs.ruleId == rhs.ruleId && lhs.type == rhs.type && lhs.title == rhs.title &&
           lhs.message == rhs.message && lhs.locationInElement == rhs.locationInElement &&
           lhs.absoluteElementLocation == rhs.absoluteElementLocation &&
           lhs.totalElementLength == rhs.totalElementLength && lhs.text == rhs.text &&
           sameReplacements(lhs.replacements, rhs.replacements) && lhs.contextPhrase == rhs.contextPhrase &&
           lhs.isPicky == rhs.isPicky && lhs.textPart == rhs.textPart && lhs.bounds == rhs.bounds &&
           lhs.moreInfoURL == rhs.moreInfoURL && lhs.parsedRange == rhs.parsedRange &&
           lhs.coreProposal == rhs.coreProposal && lhs.categoryName == rhs.categoryName &&
           lhs.textDiffs == rhs.textDiffs && lhs.isAtEndOfBlock == rhs.isAtEndOfBlock;
}

QString CorrectionProposal::description() const {
    QStringList replacementTexts;
    for (const OVCore::CoreReplacementProposal &replacement : replacements) {
        if (replacement.value)
            replacementTexts << QLatin1Char('"') + *replacement.value + QLatin1Char('"');
    }
    QStringList rectangles;
    for (const QRectF &rect : bounds)
        rectangles << rectText(rect);
    const std::optional<QString> role = textPart ? textPart->elementRole() : std::nullopt;
    const QStringList lines = {
        QStringLiteral("id: ") + m_id,
        QStringLiteral("ruleID: ") + ruleId.value_or(QString()),
        QStringLiteral("type: ") + type.rawValue(),
        QStringLiteral("text: ") + text,
        QStringLiteral("replacements: [%1]").arg(replacementTexts.join(QStringLiteral(", "))),
        QStringLiteral("element: ") + role.value_or(QStringLiteral("—")),
        QStringLiteral("location: (elem: %1 abs: %2 core: %3")
            .arg(locationInElement)
            .arg(absoluteElementLocation)
            .arg(coreProposal ? coreProposal->start : -1),
        QStringLiteral("length: (elem: %1 parsed: %2").arg(totalElementLength).arg(parsedRange.length),
        QStringLiteral("bounds: [%1]").arg(rectangles.join(QStringLiteral(", "))),
    };
    return lines.join(u'\n');
}

std::size_t qHash(const CorrectionProposal &proposal, std::size_t seed) noexcept {
    return qHashMulti(seed, proposal.id(), proposal.type.rawValue(), proposal.text, proposal.parsedRange.location,
                      proposal.parsedRange.length);
}

}  // namespace Orthova

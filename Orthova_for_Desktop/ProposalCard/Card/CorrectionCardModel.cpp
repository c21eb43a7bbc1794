#include "Orthova_for_Desktop/ProposalCard/Card/CorrectionCardModel.h"

#include "Orthova_for_Desktop/Proposals/CorrectionProposal.h"
#include "Orthova_for_Desktop/TextAccess/Characters.h"
#include "Orthova_for_Desktop/Texts/Placeholders.h"
#include "Orthova_for_Desktop/Texts/ProductName.h"

#include <algorithm>

namespace Orthova {

namespace {
// Tabs and horizontal spaces; line breaks are text.
bool isBlank(const QString &text) {
    return std::ranges::all_of(
        text, [](QChar c) { return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space; });
}
}  // namespace

QString textColorName(DiffSegmentKind kind) {
    switch (kind) {
    case DiffSegmentKind::added:
        return QStringLiteral("color-text-selected");
    case DiffSegmentKind::removed:
        return QStringLiteral("color-accent1-default");
    case DiffSegmentKind::unchanged:
        break;
    }
    return QStringLiteral("color-text-default");
}

QString chipBackgroundColorName(DiffSegmentKind kind) {
    return kind == DiffSegmentKind::removed ? QStringLiteral("color-accent1-subtle")
                                            : QStringLiteral("color-brand-subtle");
}

QString chipBorderColorName(DiffSegmentKind kind) {
    return kind == DiffSegmentKind::removed ? QStringLiteral("color-accent1-default")
                                            : QStringLiteral("color-text-selected");
}

bool DiffPiece::isChip() const { return kind != DiffSegmentKind::unchanged && characterCount(text) < 3; }

QList<DiffPiece> diffPieces(const CorrectionProposal &proposal, const QString &replacement) {
    if (!proposal.textDiffs.isEmpty()) {
        QList<DiffPiece> pieces;
        for (const OVCore::TextDiff &difference : proposal.textDiffs) {
            const QString value = difference.value.value_or(QString());
            if (difference.added.value_or(false))
                pieces.append({value, DiffSegmentKind::added});
            else if (!difference.value || replacement.contains(value))
                pieces.append({value, DiffSegmentKind::unchanged});
            else
                pieces.append({value, DiffSegmentKind::removed});
        }
        return pieces;
    }
    if (!isBlank(replacement))
        return {{replacement, DiffSegmentKind::added}};
    return {{proposal.text, DiffSegmentKind::removed}};
}

CorrectionCardModel CorrectionCardModel::make(const CorrectionProposal &proposal, qsizetype limit) {
    CorrectionCardModel model;
    const qsizetype listed = std::clamp<qsizetype>(limit, 0, proposal.replacements.size());
    model.showsFallback = listed == 0;
    for (qsizetype position = 0; position < listed; ++position) {
        const auto &value = proposal.replacements[position].value;
        if (!value)
            continue;
        model.rows.append({.position = position,
                           .replacement = *value,
                           .category = position == 0 ? std::optional(proposal.title) : std::nullopt,
                           .pieces = diffPieces(proposal, *value),
                           .fillsWidth = proposal.textDiffs.isEmpty()});
    }
    model.actions.append(CorrectionAction::ignore);
    if (proposal.coreProposal && canAddToDictionary(*proposal.coreProposal))
        model.actions.append(CorrectionAction::addToDictionary);
    model.actions.append(CorrectionAction::more);
    return model;
}

QString withBrand(const QString &text) { return replacingPlaceholders(text, {{QStringLiteral("brand"), productName}}); }

}  // namespace Orthova

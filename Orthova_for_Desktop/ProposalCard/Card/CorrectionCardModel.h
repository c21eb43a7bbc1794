#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace Orthova {

class CorrectionProposal;

// How one piece of a replacement row is drawn.
enum class DiffSegmentKind {
    added,
    removed,
    unchanged
};

// Text colour, chip background and chip border of a kind, as asset colour names; the
// unchanged kind has no chip colours.
QString textColorName(DiffSegmentKind kind);
QString chipBackgroundColorName(DiffSegmentKind kind);
QString chipBorderColorName(DiffSegmentKind kind);

struct DiffPiece {
    QString text;
    DiffSegmentKind kind = DiffSegmentKind::unchanged;

    // An added or removed text of fewer than three user-perceived characters (a comma, a
    // space) stands out on a chip.
    bool isChip() const;

    friend bool operator==(const DiffPiece &, const DiffPiece &) = default;
};

// One replacement row: the replacement a click writes, its position among the proposal's
// replacements, the label line above it (the first position only) and its pieces.
struct CorrectionRow {
    qsizetype position = 0;
    QString replacement;
    std::optional<QString> category;
    QList<DiffPiece> pieces;
    // A single piece that stands for the whole replacement (no text differences) fills the row.
    bool fillsWidth = false;

    friend bool operator==(const CorrectionRow &, const CorrectionRow &) = default;
};

// The action rows the correction cards offer.
enum class CorrectionAction {
    ignore,
    addToDictionary,
    disableRecommendations,
    more
};

// What the correction card shows for a proposal: the rows of the first `limit` replacements
// that have a text, or, when that selection is empty, the title and message instead; then
// the action rows.
struct CorrectionCardModel {
    QList<CorrectionRow> rows;
    bool showsFallback = false;
    QList<CorrectionAction> actions;

    static CorrectionCardModel make(const CorrectionProposal &proposal, qsizetype limit);
};

// The pieces of one replacement row: the proposal's text differences when it has them, else
// the replacement as added text, else (a replacement of nothing but blanks) the flagged text
// as removed.
QList<DiffPiece> diffPieces(const CorrectionProposal &proposal, const QString &replacement);

// The text with every "%{brand}" replaced by the product's name; other placeholders stay.
QString withBrand(const QString &text);

}  // namespace Orthova

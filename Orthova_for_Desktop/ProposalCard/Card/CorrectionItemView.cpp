#include "Orthova_for_Desktop/ProposalCard/Card/CorrectionItemView.h"

#include "Orthova_for_Desktop/Assets/Assets.h"
#include "Orthova_for_Desktop/ProposalCard/Card/CardText.h"
#include "Orthova_for_Desktop/ProposalCard/Card/CorrectionCardActions.h"
#include "Orthova_for_Desktop/Utilities/Font.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

namespace Orthova {

namespace {

// The replacement's pieces in one line, each plain or on its chip, centred vertically.
class DiffPiecesView : public QWidget {
public:
    explicit DiffPiecesView(QList<DiffPiece> pieces, bool fillsWidth) : m_pieces(std::move(pieces)) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setSizePolicy(fillsWidth ? QSizePolicy::Expanding : QSizePolicy::Preferred, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override {
        qreal width = 0;
        for (const DiffPiece &piece : m_pieces)
            width += pieceWidth(piece);
        width += CorrectionItemView::pieceSpacing * std::max<qsizetype>(0, m_pieces.size() - 1);
        return {int(std::ceil(width)), lineHeight()};
    }
    QSize minimumSizeHint() const override { return {0, lineHeight()}; }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setFont(Font::semiBold14());
        const QFontMetricsF metrics(Font::semiBold14());
        qreal x = 0;
        for (const DiffPiece &piece : m_pieces) {
            const qreal available = width() - x;
            if (available <= 0)
                break;
            const qreal pieceSide = std::min(pieceWidth(piece), available);
            const QMarginsF chip = piece.isChip() ? QMarginsF(CorrectionItemView::chipPadding) : QMarginsF();
            if (piece.isChip()) {
                const qreal inset = CorrectionItemView::chipBorderWidth / 2;
                const QRectF box(x + inset, inset, pieceSide - 2 * inset, height() - 2 * inset);
                QPainterPath shape;
                shape.addRoundedRect(box, CardRowButton::cornerRadius, CardRowButton::cornerRadius);
                painter.fillPath(shape, Assets::color(chipBackgroundColorName(piece.kind)));
                painter.setPen(
                    QPen(Assets::color(chipBorderColorName(piece.kind)), CorrectionItemView::chipBorderWidth));
                painter.drawPath(shape);
            }
            painter.setPen(Assets::color(textColorName(piece.kind)));
            const QRectF textBox(x + chip.left(), 0, pieceSide - chip.left() - chip.right(), height());
            const QString shown = metrics.elidedText(piece.text, Qt::ElideRight, textBox.width() + 0.5);
            painter.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
            x += pieceSide + CorrectionItemView::pieceSpacing;
        }
    }

private:
    static qreal pieceWidth(const DiffPiece &piece) {
        const qreal text = QFontMetricsF(Font::semiBold14()).horizontalAdvance(piece.text);
        const QMargins chip = CorrectionItemView::chipPadding;
        return piece.isChip() ? text + chip.left() + chip.right() : text;
    }
    static int lineHeight() {
        const QMargins chip = CorrectionItemView::chipPadding;
        return QFontMetrics(Font::semiBold14()).height() + chip.top() + chip.bottom();
    }

    QList<DiffPiece> m_pieces;
};

}  // namespace

CorrectionItemView::CorrectionItemView(const CorrectionProposal &correctionProposal, const CorrectionRow &row,
                                       std::shared_ptr<const CorrectionCardActions> actions, QWidget *parent)
    : CardRowButton(parent), m_proposal(correctionProposal), m_row(row), m_actions(std::move(actions)) {
    setAccessibleName(row.replacement);
    auto *lines = new QVBoxLayout(this);
    lines->setContentsMargins(padding);
    lines->setSpacing(lineSpacing);
    if (row.category)
        lines->addWidget(new CardText(*row.category, {Font::regular11(), QStringLiteral("color-text-subtle")}));
    lines->addWidget(new DiffPiecesView(row.pieces, row.fillsWidth), 0,
                     row.fillsWidth ? Qt::Alignment() : Qt::AlignLeft);
    connect(this, &QAbstractButton::clicked, this, [this] { m_actions->accept(m_proposal, m_row.replacement); });
}

}  // namespace Orthova

#include "moc_CorrectionItemView.cpp"

#include "Orthova_for_Desktop/ProposalCard/Card/ProposalCardView.h"

#include "Orthova_for_Desktop/Assets/Assets.h"
#include "Orthova_for_Desktop/ProposalCard/Card/ProposalCardContent.h"
#include "Orthova_for_Desktop/Seams/BackgroundBlurView.h"
#include "Orthova_for_Desktop/Seams/ProposalCardState.h"

#include <QBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRegion>

namespace Orthova {

namespace {

// Equal content, a correction's rectangles aside: a moved issue keeps its built card.
bool sameContent(const ActiveProposal &shown, const ActiveProposal &value) {
    const auto *shownProposal = shown.correctionProposal();
    const auto *proposal = value.correctionProposal();
    if (!shownProposal || !proposal)
        return shown == value;
    CorrectionProposal unmoved = *proposal;
    unmoved.bounds = shownProposal->bounds;
    return unmoved == *shownProposal;
}

// The card's outline, above its content: content that fills its own background would hide an
// outline the frame drew beneath it.
class CardEdge : public QWidget {
public:
    CardEdge(const ProposalCardFrame &frame) : QWidget(const_cast<ProposalCardFrame *>(&frame)), m_frame(frame) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        if (m_frame.isMailSmartReply())
            return;  // the material has an edge of its own
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath edge;
        const double radius = m_frame.cornerRadius() - 0.5;
        edge.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
        painter.strokePath(edge, QPen(Assets::color(QStringLiteral("color-border-default")), 1));
    }

private:
    const ProposalCardFrame &m_frame;
};

QRegion roundedRegion(const QRect &area, double radius) {
    QPainterPath path;
    path.addRoundedRect(QRectF(area), radius, radius);
    return QRegion(path.toFillPolygon().toPolygon());
}

}  // namespace

ProposalCardFrame::ProposalCardFrame(ProposalCardState &state, QWidget *parent)
    : QWidget(parent),
      m_state(state),
      m_material(new BackgroundBlurView(BackgroundBlurView::Material::popover,
                                        BackgroundBlurView::BlendingMode::behindWindow, this)),
      m_layout(new QVBoxLayout(this)),
      m_edge(new CardEdge(*this)) {
    setObjectName(QStringLiteral("ProposalCardController"));
    setAccessibleName(QStringLiteral("ProposalCardController"));
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setAlignment(Qt::AlignHCenter);
    m_material->hide();
}

void ProposalCardFrame::setContent(QWidget *content, bool isMailSmartReply) {
    if (m_content) {
        // Out of the layout now; deleted once the event that replaced it has been handled.
        m_layout->removeWidget(m_content);
        m_content->hide();
        m_content->deleteLater();
    }
    m_content = content;
    m_layout->addWidget(content, 0, Qt::AlignHCenter);
    m_isMailSmartReply = isMailSmartReply;
    m_material->setVisible(isMailSmartReply);
    m_material->lower();
    m_edge->raise();
    fitToCorners();
    update();
}

void ProposalCardFrame::paintEvent(QPaintEvent *) {
    if (m_isMailSmartReply)
        return;  // the material draws the background
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), cornerRadius(), cornerRadius());
    painter.fillPath(path, Assets::color(QStringLiteral("color-bgnd-default")));
}

void ProposalCardFrame::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    m_material->setGeometry(rect());
    m_material->setMask(roundedRegion(rect(), 16));
    // An edge of its own: no desktop here draws a panel's shadow, and a card on a page of its own
    // colour would have no outline at all.
    m_edge->setGeometry(rect());
    fitToCorners();
}

void ProposalCardFrame::fitToCorners() {
    // Content that paints its own background stays inside the rounded corners.
    if (m_content && !m_isMailSmartReply)
        m_content->setMask(roundedRegion(rect(), cornerRadius()).translated(-m_content->pos()));
}

void ProposalCardFrame::enterEvent(QEnterEvent *event) {
    m_state.setCardHovered(true);
    QWidget::enterEvent(event);
}

void ProposalCardFrame::leaveEvent(QEvent *event) {
    m_state.setCardHovered(false);
    QWidget::leaveEvent(event);
}

ProposalCardView::ProposalCardView(ProposalCardState &state, QWidget *parent)
    : QWidget(parent), m_state(state), m_card(new ProposalCardFrame(state)), m_column(new QVBoxLayout(this)) {
    setObjectName(QStringLiteral("ProposalCard"));
    setAccessibleName(QStringLiteral("ProposalCard"));
    m_column->setContentsMargins(0, 0, 0, 0);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_card, 0, Qt::AlignVCenter);
    row->addStretch(1);
    m_column->addStretch(0);
    m_column->addLayout(row);
    m_column->addStretch(1);
    state.activeProposal.subscribe(this, [this](const ActiveProposal &value) { show(value); });
    state.alignTop.subscribe(this, [this](bool alignTop) { align(alignTop); });
}

void ProposalCardView::show(const ActiveProposal &value) {
    if (m_hasShown && sameContent(m_shown, value))
        return;
    m_hasShown = true;
    m_shown = value;
    m_card->setContent(ProposalCardContent::shared()->make(value),
                       value.kind() == ActiveProposal::Case::mailSmartReply);
}

void ProposalCardView::align(bool alignTop) {
    m_column->setStretch(0, alignTop ? 0 : 1);
    m_column->setStretch(2, alignTop ? 1 : 0);
}

}  // namespace Orthova

#include "moc_ProposalCardView.cpp"

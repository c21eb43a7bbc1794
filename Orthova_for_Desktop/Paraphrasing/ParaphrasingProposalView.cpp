#include "Orthova_for_Desktop/Paraphrasing/ParaphrasingProposalView.h"

#include "Orthova_for_Desktop/Assets/Assets.h"
#include "Orthova_for_Desktop/Assets/ImageSymbols.h"
#include "Orthova_for_Desktop/Paraphrasing/ParaphrasingCardState.h"
#include "Orthova_for_Desktop/ProposalCard/Card/CardIcon.h"
#include "Orthova_for_Desktop/ProposalCard/Card/CardText.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Orthova_for_Desktop/Seams/Tracker.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/UIKit/HoverButton.h"
#include "Orthova_for_Desktop/Utilities/Font.h"
#include "Orthova_for_Desktop/Utilities/SimpleDiff.h"
#include "Platform/Pasteboard/Pasteboard.h"

#include <QEnterEvent>
#include <QHBoxLayout>
#include <QPainter>

namespace Orthova {

namespace {
// A button without chrome: its children draw it, its whole rectangle takes the click.
class ProposalPlainButton : public HoverButton {
public:
    ProposalPlainButton() {
        setAttribute(Qt::WA_Hover);
        setFocusPolicy(Qt::NoFocus);
    }

    std::function<void(bool)> onHover;

protected:
    void paintEvent(QPaintEvent *) override {
        if (!isHovered() || !paintsHover)
            return;
        QPainter painter(this);
        painter.fillRect(rect(), Assets::color(QStringLiteral("color-brand-subtle")));
    }
    void hoverChanged(bool hovered) override {
        if (onHover)
            onHover(hovered);
    }
    QSize sizeHint() const override { return layout() ? layout()->sizeHint() : QAbstractButton::sizeHint(); }
    QSize minimumSizeHint() const override {
        return layout() ? layout()->minimumSize() : QAbstractButton::minimumSizeHint();
    }
    bool hasHeightForWidth() const override { return layout() && layout()->hasHeightForWidth(); }
    int heightForWidth(int width) const override { return layout()->totalHeightForWidth(width); }

public:
    bool paintsHover = false;
};

std::optional<QString> focusedAppID() {
    const auto focus = AXMonitor::shared()->focus.value();
    return focus ? std::optional(focus->app.appInfo.bundleID) : std::nullopt;
}
}  // namespace

ParaphrasingProposalView::ParaphrasingProposalView(std::shared_ptr<ParaphrasingController> controller,
                                                   const ParaphrasingCardState &cardState,
                                                   ParaphrasingProposal proposal, std::function<void()> applyAction,
                                                   QWidget *parent)
    : QWidget(parent),
      m_controller(std::move(controller)),
      m_cardState(cardState),
      m_proposal(std::move(proposal)),
      m_applyAction(std::move(applyAction)) {
    setObjectName(QStringLiteral("ParaphrasingProposalView"));
    setAttribute(Qt::WA_Hover);
    setAccessibleName(m_proposal.proposal);
    setFont(Font::regular12());

    auto *apply = new ProposalPlainButton;
    apply->setAccessibleName(m_proposal.proposal);
    QSizePolicy applyPolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    applyPolicy.setHeightForWidth(true);
    apply->setSizePolicy(applyPolicy);
    auto *applyLine = new QHBoxLayout(apply);
    applyLine->setContentsMargins(buttonPadding);
    const SimpleDiff::HighlightedText highlighted = SimpleDiff::highlightedText(
        m_proposal.text, m_proposal.proposal, Assets::color(QStringLiteral("color-text-selected")));
    m_text = new CardText(highlighted.text, {.font = Font::regular12(),
                                             .colorName = QStringLiteral("color-text-default"),
                                             .wraps = true,
                                             .maxLines = maxLines});
    m_text->setHighlights(highlighted.formats, QStringLiteral("color-text-selected"));
    applyLine->addWidget(m_text);
    m_applyButton = apply;

    auto *copy = new ProposalPlainButton;
    copy->paintsHover = true;
    copy->setToolTip(LocalizedText::ErrorCardTNCopy());
    copy->setAccessibleName(LocalizedText::ErrorCardTNCopy());
    copy->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    auto *copyLine = new QHBoxLayout(copy);
    copyLine->setContentsMargins(buttonPadding);
    copyLine->addWidget(new CardIcon(Images::iconCopy(), QStringLiteral("color-text-default"), copyIconSide), 0,
                        Qt::AlignLeft | Qt::AlignVCenter);
    copy->onHover = [this](bool hovering) { setHovering(!hovering, hovering); };
    m_copyButton = copy;

    auto *line = new QHBoxLayout(this);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0);
    line->addWidget(apply, 1);
    line->addWidget(copy);

    connect(apply, &QAbstractButton::clicked, this, &ParaphrasingProposalView::applyProposal);
    connect(copy, &QAbstractButton::clicked, this, &ParaphrasingProposalView::copyProposal);
}

QVariantMap ParaphrasingProposalView::applyEventProperties() const {
    const ParaphrasingMode filter = m_controller->filterByMode.value();
    const Platform::TextRange range = m_cardState.sentenceRange()->range;
    return {
        {QStringLiteral("action"), QStringLiteral("selected-sentence-from-beam")},
        {QStringLiteral("actionSource"), QStringLiteral("clicked-apply")},
        {QStringLiteral("submissionId"),
         m_proposal.submissionId ? m_proposal.submissionId->toString(QUuid::WithoutBraces) : QString()},
        {QStringLiteral("modelId"), 0},
        {QStringLiteral("mode"), filter.apiValue()},
        {QStringLiteral("strength"), filter.strength()},
        {QStringLiteral("sentenceStartIndex"), qint64(range.location)},
        {QStringLiteral("sentenceEndIndex"), qint64(range.location + range.length)},
        {QStringLiteral("selectedSentenceCount"), 1},
        {QStringLiteral("totalSentences"), int(Checker::shared()->sentenceRanges().value().size())},
    };
}

void ParaphrasingProposalView::applyProposal() {
    Tracker::shared()->trackAmplitudeEvent(TrackerEvent::pphr_interaction, TrackerContext::toolbox, false,
                                           Tracker::EventType::user, focusedAppID(), {}, applyEventProperties());
    if (m_applyAction)
        m_applyAction();
}

void ParaphrasingProposalView::copyProposal() {
    Platform::Pasteboard::general().setString(m_proposal.proposal);
    Tracker::shared()->trackAmplitudeEvent(TrackerEvent::copied_sentence_from_beams, TrackerContext::three_beam, false,
                                           Tracker::EventType::user, focusedAppID(), {}, {});
}

void ParaphrasingProposalView::paintEvent(QPaintEvent *) {
    if (!m_isHovering)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), Assets::color(QStringLiteral("color-brand-subtle")));
}

void ParaphrasingProposalView::enterEvent(QEnterEvent *event) {
    setHovering(!m_isCopyButtonHovering, m_isCopyButtonHovering);
    QWidget::enterEvent(event);
}

void ParaphrasingProposalView::leaveEvent(QEvent *event) {
    setHovering(false, false);
    QWidget::leaveEvent(event);
}

void ParaphrasingProposalView::setHovering(bool hovering, bool copyButtonHovering) {
    m_isHovering = hovering;
    m_isCopyButtonHovering = copyButtonHovering;
    update();
}

}  // namespace Orthova

#include "moc_ParaphrasingProposalView.cpp"

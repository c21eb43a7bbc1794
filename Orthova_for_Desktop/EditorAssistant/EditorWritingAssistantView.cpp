#include "Orthova_for_Desktop/EditorAssistant/EditorWritingAssistantView.h"

#include "Orthova_for_Desktop/AITools/SkeletonLoadingView.h"
#include "Orthova_for_Desktop/Assets/Assets.h"
#include "Orthova_for_Desktop/Assets/ImageSymbols.h"
#include "Orthova_for_Desktop/EditorAssistant/EditorAssistantFixAllButton.h"
#include "Orthova_for_Desktop/EditorAssistant/EditorAssistantProposalCard.h"
#include "Orthova_for_Desktop/EditorAssistant/EditorAssistantState.h"
#include "Orthova_for_Desktop/ProposalCard/Card/CardText.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/MatchNavigationHelper.h"
#include "Orthova_for_Desktop/Seams/ProposalCardController.h"
#include "Orthova_for_Desktop/Seams/ProposalCardState.h"
#include "Orthova_for_Desktop/Seams/Tracker.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/Utilities/Font.h"
#include "Platform/Tasks/MainActor.h"
#include "Platform/Tasks/Sleep.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace Orthova {

using namespace std::chrono_literals;

namespace {

constexpr int writingViewImageWidth = 120;

// Makes the positioned proposal of the match the active one, when the checker has it.
void showWritingViewCorrection(const EditorAssistantState::Neighbours &neighbours, const QString &id) {
    if (const std::optional<CorrectionProposal> proposal = neighbours.checker->correctionProposal(id))
        neighbours.cardState->showCorrection(*proposal);
}

QCoro::Task<void> selectWritingViewMatch(EditorAssistantState::Neighbours neighbours, OVCore::TextError match) {
    neighbours.card->hideCard(false);
    co_await neighbours.navigation->scrollToMatch(match, true);
    showWritingViewCorrection(neighbours, match.id);
    // Again once the host application has scrolled, for the positions found then.
    co_await Platform::pauseFor(500ms);
    showWritingViewCorrection(neighbours, match.id);
}

QWidget *writingViewPage(QWidget *content, int spacing) {
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(EditorWritingAssistantView::padding, EditorWritingAssistantView::padding,
                               EditorWritingAssistantView::padding, EditorWritingAssistantView::padding);
    column->setSpacing(spacing);
    if (content)
        column->addWidget(content);
    return page;
}

}  // namespace

EditorWritingAssistantView::EditorWritingAssistantView(EditorAssistantState &state, QWidget *parent)
    : QStackedWidget(parent), m_state(state), m_fixAllModel(new EditorAssistantFixAllButtonViewModel(this)) {
    m_skeleton = new SkeletonLoadingView({.elements = 3,
                                          .elementHeight = 89,
                                          .cornerRadius = 16,
                                          .shortLastElement = false,
                                          .animateHorizontally = true});
    QWidget *loading = writingViewPage(m_skeleton, 24);
    static_cast<QVBoxLayout *>(loading->layout())->addStretch(1);
    addWidget(loading);

    auto *listContent = new QWidget;
    m_listColumn = new QVBoxLayout(listContent);
    m_listColumn->setContentsMargins(padding, padding, padding, padding);
    m_listColumn->setSpacing(8);
    m_fixAll = new EditorAssistantFixAllButton(*m_fixAllModel);
    m_listColumn->addWidget(m_fixAll);
    m_listColumn->addStretch(1);
    m_scroll = new QScrollArea;
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidget(listContent);
    addWidget(m_scroll);

    m_emptyImage = new QLabel;
    m_emptyImage->setAlignment(Qt::AlignCenter);
    m_emptyText = new CardText({}, {.font = Font::semiBold16(),
                                    .colorName = QStringLiteral("color-text-default"),
                                    .wraps = true,
                                    .centred = true});
    QWidget *empty = writingViewPage(nullptr, 24);
    auto *emptyColumn = static_cast<QVBoxLayout *>(empty->layout());
    emptyColumn->addStretch(1);
    emptyColumn->addWidget(m_emptyImage, 0, Qt::AlignHCenter);
    emptyColumn->addWidget(m_emptyText);
    emptyColumn->addStretch(1);
    addWidget(empty);

    const std::shared_ptr<Checker> &checker = m_state.neighbours().checker;
    checker->status.subscribe(this, [this](const Checker::Status &) { redraw(); });
    checker->outcome().subscribe(this, [this](const CheckOutcome &) { redraw(); });
    state.selectedProposal.subscribe(this, [this](const std::optional<OVCore::TextError> &selected) {
        redraw();
        // Only a change of the selection moves the host application: not the current value, and
        // not the same selection set again, as the closed sidebar clears it at every focus.
        const std::optional<QString> id = selected ? std::optional(selected->id) : std::nullopt;
        const bool changed = std::exchange(m_selectedID, id) != id;
        if (!std::exchange(m_followsSelection, true) || !changed)
            return;
        if (m_form == Form::list)
            handleSelectedProposalChange(selected);
    });
}

EditorWritingAssistantView::~EditorWritingAssistantView() = default;

EditorWritingAssistantView::Form EditorWritingAssistantView::formFor(const Checker::Status &status, bool hasProposals) {
    if (status.value == Checker::Status::Case::checking && !hasProposals)
        return Form::loading;
    return hasProposals ? Form::list : Form::empty;
}

QList<EditorAssistantProposalCard *> EditorWritingAssistantView::cards() const { return m_order; }

QString EditorWritingAssistantView::emptyText() const { return m_emptyText->text(); }

void EditorWritingAssistantView::redraw() {
    const std::shared_ptr<Checker> &checker = m_state.neighbours().checker;
    m_form = formFor(checker->status.value(), !checker->outcome().value().correctionProposals.isEmpty());
    switch (m_form) {
    case Form::loading:
        setCurrentIndex(0);
        break;
    case Form::list:
        updateCards();
        setCurrentIndex(1);
        break;
    case Form::empty:
        updateEmpty();
        setCurrentIndex(2);
        break;
    }
}

void EditorWritingAssistantView::updateCards() {
    // Cards are kept by id, so their hover and chosen fix outlive a publish.
    const QList<OVCore::TextError> matches = m_state.neighbours().checker->outcome().value().coreProposals;
    QHash<QString, EditorAssistantProposalCard *> kept;
    QList<EditorAssistantProposalCard *> order;
    for (const OVCore::TextError &match : matches) {
        if (kept.contains(match.id))
            continue;
        EditorAssistantProposalCard *card = m_cards.take(match.id);
        if (card)
            card->setMatch(match);
        else
            card = new EditorAssistantProposalCard(m_state, match);
        kept.insert(match.id, card);
        order.append(card);
    }
    for (EditorAssistantProposalCard *gone : std::as_const(m_cards)) {
        m_listColumn->removeWidget(gone);
        gone->hide();
        gone->deleteLater();
    }
    m_cards = kept;
    if (order != m_order) {
        // After the bar, in the engine's order, before the closing stretch.
        for (EditorAssistantProposalCard *card : std::as_const(order))
            m_listColumn->removeWidget(card);
        for (qsizetype index = 0; index < order.size(); ++index)
            m_listColumn->insertWidget(int(index) + 1, order[index]);
        for (EditorAssistantProposalCard *card : std::as_const(order))
            card->show();
        m_order = order;
    }
}

void EditorWritingAssistantView::updateEmpty() {
    const bool noText = m_state.neighbours().checker->outcome().value().parsedTree.isEmpty();
    const ImageResource &image = noText ? Images::illustrationBinoculars() : Images::illustrationAllGood();
    m_emptyImage->setPixmap(
        Assets::pixmap(image, QSize(writingViewImageWidth, writingViewImageWidth), devicePixelRatioF()));
    m_emptyText->setText(noText ? LocalizedText::EditorAssistantStateNoText()
                                : LocalizedText::EditorAssistantStateAllGood());
}

void EditorWritingAssistantView::handleSelectedProposalChange(const std::optional<OVCore::TextError> &selected) {
    if (!selected) {
        m_state.neighbours().cardState->clearActiveProposal();
        return;
    }
    // Never cancelled: a quick second selection lets this one's late update run too.
    Platform::startOnMainActor(
        [neighbours = m_state.neighbours(), match = *selected] { return selectWritingViewMatch(neighbours, match); });
    const std::optional<AXMonitor::Focus> focus = m_state.neighbours().monitor->focus.value();
    Tracker::shared()->trackAmplitudeEvent(TrackerEvent::selected_floating_sidebar_match,
                                           TrackerContext::floating_sidebar, false, Tracker::EventType::user,
                                           focus ? std::optional(focus->app.appInfo.localizedName()) : std::nullopt);
}

}  // namespace Orthova

#include "moc_EditorWritingAssistantView.cpp"

#include "Orthova_for_Desktop/ProposalCard/Card/CorrectionCardActions.h"

#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/Assets/ImageSymbols.h"
#include "Orthova_for_Desktop/ProposalCard/Card/CorrectionActionButton.h"
#include "Orthova_for_Desktop/ProposalCard/Card/impl/CardInteraction.h"
#include "Orthova_for_Desktop/Proposals/CorrectionProposal.h"
#include "Orthova_for_Desktop/Seams/EditorAssistantController.h"
#include "Orthova_for_Desktop/Seams/ProposalCardController.h"
#include "Orthova_for_Desktop/TextAccess/CorrectionHelper.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Platform/Tasks/MainActor.h"

namespace Orthova {

void CorrectionCardActions::hideCard() const { m_neighbours.card->hideCard(false); }

void CorrectionCardActions::accept(CorrectionProposal proposal, QString replacement) const {
    Platform::startOnMainActor([neighbours = m_neighbours, proposal = std::move(proposal),
                                replacement = std::move(replacement)]() -> QCoro::Task<void> {
        neighbours.card->hideCard(false);
        co_await neighbours.helper->apply(proposal, replacement);
        recordCardInteraction(*neighbours.monitor, QStringLiteral("accepted"),
                              QStringLiteral("accept_individual_expanded"), proposal);
    });
}

void CorrectionCardActions::ignoreRule(const CorrectionProposal &proposal) const {
    hideCard();
    m_neighbours.helper->ignoreRule(proposal);
    recordCardInteraction(*m_neighbours.monitor, QStringLiteral("ignored"),
                          QStringLiteral("ignored_individual_expanded"), proposal);
}

void CorrectionCardActions::addToDictionary(const CorrectionProposal &proposal) const {
    hideCard();
    m_neighbours.helper->addToDictionary(proposal.text);
    recordCardInteraction(*m_neighbours.monitor, QStringLiteral("add-to-dictionary"),
                          QStringLiteral("clicked-add-to-dictionary"), proposal);
}

void CorrectionCardActions::disableRecommendations(const CorrectionProposal &proposal) const {
    hideCard();
    AppGroupDefaults::shared()->setShowPremiumRecommendations(false);
    Platform::startOnMainActor(
        [helper = m_neighbours.helper]() -> QCoro::Task<void> { co_await helper->recheckFocusedText(); });
    recordCardInteraction(*m_neighbours.monitor, QStringLiteral("disabled_recommendations"),
                          QStringLiteral("disabled_recommendations_individual_expanded"), proposal);
}

void CorrectionCardActions::showMoreInAssistant() const {
    Platform::startOnMainActor([assistant = m_neighbours.assistant]() -> QCoro::Task<void> {
        co_await assistant->showAssistant(EditorAssistantOpenSource::correctionCard);
    });
}

CorrectionActionButton *CorrectionCardActions::makeActionButton(
    const std::shared_ptr<const CorrectionCardActions> &actions, CorrectionAction action,
    const CorrectionProposal &proposal, const QString &iconTintName) {
    switch (action) {
    case CorrectionAction::ignore:
        return new CorrectionActionButton(
            LocalizedText::ErrorCardActionIgnore(), Images::iconBin(),
            [actions, proposal] { actions->ignoreRule(proposal); }, iconTintName);
    case CorrectionAction::addToDictionary:
        return new CorrectionActionButton(
            LocalizedText::ErrorCardActionDictionary(), Images::iconDictionary(),
            [actions, proposal] { actions->addToDictionary(proposal); }, iconTintName);
    case CorrectionAction::disableRecommendations:
        return new CorrectionActionButton(
            LocalizedText::ErrorCardActionDisableRecommendations(), Images::iconIgnore(),
            [actions, proposal] { actions->disableRecommendations(proposal); }, iconTintName);
    case CorrectionAction::more:
        break;
    }
    return new CorrectionActionButton(
        withBrand(LocalizedText::ErrorCardActionMore()), Images::iconLogo(),
        [actions] { actions->showMoreInAssistant(); }, iconTintName);
}

}  // namespace Orthova

#include "Orthova_for_Desktop/ProposalCard/Card/impl/CorrectionCardActions.h"

#include "Orthova_for_Desktop/Assets/ImageSymbols.h"
#include "Orthova_for_Desktop/ProposalCard/Card/CorrectionActionButton.h"
#include "Orthova_for_Desktop/ProposalCard/Card/impl/CardInteraction.h"
#include "Orthova_for_Desktop/ProposalCard/CorrectionProposal.h"
#include "Orthova_for_Desktop/Services/EditorAssistantController.h"
#include "Orthova_for_Desktop/Services/ProposalCardController.h"
#include "Orthova_for_Desktop/Settings/AppGroupDefaults.h"
#include "Orthova_for_Desktop/TextAccess/CorrectionHelper.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Platform/Tasks/MainActor.h"

namespace Orthova {

namespace {
void hideCorrectionCard() { ProposalCardController::shared()->hideCard(false); }
}  // namespace

void acceptCorrection(CorrectionProposal proposal, QString replacement) {
    Platform::startOnMainActor(
        [proposal = std::move(proposal), replacement = std::move(replacement)]() -> QCoro::Task<void> {
            hideCorrectionCard();
            const std::shared_ptr<CorrectionHelper> helper = CorrectionHelper::shared();
            co_await helper->apply(proposal, replacement);
            recordCardInteraction(QStringLiteral("accepted"), QStringLiteral("accept_individual_expanded"), proposal);
        });
}

void ignoreCorrectionRule(const CorrectionProposal &proposal) {
    hideCorrectionCard();
    CorrectionHelper::ignoreRule(proposal);
    recordCardInteraction(QStringLiteral("ignored"), QStringLiteral("ignored_individual_expanded"), proposal);
}

void addCorrectionToDictionary(const CorrectionProposal &proposal) {
    hideCorrectionCard();
    CorrectionHelper::addToDictionary(proposal.text);
    recordCardInteraction(QStringLiteral("add-to-dictionary"), QStringLiteral("clicked-add-to-dictionary"), proposal);
}

void disableRecommendations(const CorrectionProposal &proposal) {
    hideCorrectionCard();
    AppGroupDefaults::shared()->setShowPremiumRecommendations(false);
    Platform::startOnMainActor([]() -> QCoro::Task<void> { co_await CorrectionHelper::recheckFocusedText(); });
    recordCardInteraction(QStringLiteral("disabled_recommendations"),
                          QStringLiteral("disabled_recommendations_individual_expanded"), proposal);
}

void showMoreInAssistant() {
    Platform::startOnMainActor([]() -> QCoro::Task<void> {
        const std::shared_ptr<EditorAssistantController> assistant = EditorAssistantController::shared();
        co_await assistant->showAssistant(EditorAssistantOpenSource::correctionCard);
    });
}

CorrectionActionButton *makeActionButton(CorrectionAction action, const CorrectionProposal &proposal,
                                         const QString &iconTintName) {
    switch (action) {
    case CorrectionAction::ignore:
        return new CorrectionActionButton(
            LocalizedText::ErrorCardActionIgnore(), Images::iconBin(), [proposal] { ignoreCorrectionRule(proposal); },
            iconTintName);
    case CorrectionAction::addToDictionary:
        return new CorrectionActionButton(
            LocalizedText::ErrorCardActionDictionary(), Images::iconDictionary(),
            [proposal] { addCorrectionToDictionary(proposal); }, iconTintName);
    case CorrectionAction::disableRecommendations:
        return new CorrectionActionButton(
            LocalizedText::ErrorCardActionDisableRecommendations(), Images::iconIgnore(),
            [proposal] { disableRecommendations(proposal); }, iconTintName);
    case CorrectionAction::more:
        break;
    }
    return new CorrectionActionButton(withBrand(LocalizedText::ErrorCardActionMore()), Images::iconLogo(),
                                      showMoreInAssistant, iconTintName);
}

}  // namespace Orthova

#include "Orthova_for_Desktop/ProposalCard/Card/impl/CardInteraction.h"

#include "Orthova_for_Desktop/Proposals/CorrectionProposal.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/Tracker.h"

#include <QVariantMap>

namespace Orthova {

void recordCardInteraction(const AXMonitor &monitor, const QString &action, const QString &actionSource,
                           const CorrectionProposal &proposal) {
    const auto focus = monitor.focus.value();
    const auto &match = proposal.coreProposal;
    const QVariant editorId = focus && focus->id ? QVariant(*focus->id) : QVariant();
    const QVariantMap properties{
        {QStringLiteral("action"), action},
        {QStringLiteral("actionSource"), actionSource},
        {QStringLiteral("cardType"), QStringLiteral("inline-card")},
        {QStringLiteral("gcLanguage"), match ? QVariant(match->language.code) : QVariant()},
        {QStringLiteral("errorCategory"), match ? QVariant(match->shortDescription) : QVariant()},
        {QStringLiteral("suggestionId"), proposal.id()},
        {QStringLiteral("editorId"), editorId},
    };
    const std::optional<QString> appID = focus ? std::optional(focus->app.appInfo.bundleID) : std::nullopt;
    Tracker::shared()->trackAmplitudeEvent(TrackerEvent::card_interaction, TrackerContext::suggestion_card, false,
                                           Tracker::EventType::user, appID, {}, properties);
}

}  // namespace Orthova

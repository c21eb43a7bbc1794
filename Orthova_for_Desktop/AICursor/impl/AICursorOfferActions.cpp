#include "Orthova_for_Desktop/AICursor/impl/AICursorOfferActions.h"

#include "Orthova_for_Desktop/AICursor/impl/AICursorSubmissionID.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/ProposalCardState.h"
#include "Orthova_for_Desktop/Seams/SelectionMonitor.h"
#include "Orthova_for_Desktop/Seams/Tracker.h"
#include "Orthova_for_Desktop/TextAccess/UserSelectionHelper.h"

#include <QVariantMap>

namespace Orthova {

using namespace Platform;

namespace {
bool offerActionsCardOpen() {
    return ProposalCardState::shared()->activeProposal.value().kind() != ActiveProposal::Case::none;
}
}  // namespace

OfferSnapshot AICursorOfferActions::selectionSnapshot() {
    const std::shared_ptr<SelectionMonitor> selection = SelectionMonitor::shared();
    OfferSnapshot snapshot;
    snapshot.proposalCardOpen = offerActionsCardOpen();
    snapshot.isSettled = selection->isSettled();
    snapshot.settledRange = snapshot.isSettled ? selection->range() : std::nullopt;
    snapshot.overlappingIssueCount = overlappingIssueCount(snapshot.settledRange);
    snapshot.checkingFinished = isCheckingFinished(Checker::shared()->status.value());
    snapshot.hasLiveSelection = selection->range() && selection->range()->length > 0;
    return snapshot;
}

OfferSnapshot AICursorOfferActions::pasteSnapshot() {
    OfferSnapshot snapshot;
    snapshot.proposalCardOpen = offerActionsCardOpen();
    snapshot.checkingFinished = true;
    snapshot.isSettled = true;
    return snapshot;
}

std::optional<TextRange> AICursorOfferActions::lockedParsedSelection(AICursorCore &cursor) {
    const std::optional<TextRange> locked = cursor.lockedRange();
    const std::optional<TextRange> live = SelectionMonitor::shared()->range();
    if (!locked || !live || *locked != *live)
        return std::nullopt;
    return UserSelectionHelper::parsedRange(*locked);
}

void AICursorOfferActions::trackProactiveTap(const QString &action, const QString &actionSource, const QString &tool) {
    const std::optional<AXMonitor::Focus> focus = AXMonitor::shared()->focus.value();
    const QVariantMap properties{
        {QStringLiteral("action"), action},
        {QStringLiteral("actionSource"), actionSource},
        {QStringLiteral("tool"), tool},
        {QStringLiteral("submissionId"), aiCursorSubmissionID().toString(QUuid::WithoutBraces)}};
    Tracker::shared()->trackAmplitudeEvent(
        TrackerEvent::ai_cursor_interaction, TrackerContext::toolbox, false, Tracker::EventType::user,
        focus ? std::optional(focus->app.appInfo.bundleID) : std::nullopt, {}, properties);
}

}  // namespace Orthova

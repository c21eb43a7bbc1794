#include "Orthova_for_Desktop/TextAccess/CorrectionHelper.h"

#include "Orthova_for_Desktop/Services/AXMonitor.h"
#include "Orthova_for_Desktop/Services/Checker.h"
#include "Orthova_for_Desktop/Services/CheckerTasks.h"
#include "Orthova_for_Desktop/Services/KeyInputManager.h"
#include "Orthova_for_Desktop/Services/MatchNavigationHelper.h"
#include "Orthova_for_Desktop/Services/ProposalCardState.h"
#include "Orthova_for_Desktop/Services/Tracker.h"
#include "Orthova_for_Desktop/Settings/ElectronApps.h"
#include "Orthova_for_Desktop/TextAccess/impl/CorrectionHelperLog.h"
#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/Sleep.h"

#include <algorithm>

namespace Orthova {

using namespace Platform;
using namespace std::chrono_literals;

namespace {
constexpr const char *signature = "applyAllFixes(lastAppliedLocation:)";

// The last known match that starts before location, searched from the end; none when the
// first match does not start before it.
std::optional<OVCore::TextError> earlierMatch(const QList<OVCore::TextError> &matches, int64_t location) {
    if (matches.isEmpty() || matches.first().start >= location)
        return std::nullopt;
    for (auto match = matches.rbegin(); match != matches.rend(); ++match) {
        if (match->start < location)
            return *match;
    }
    return std::nullopt;
}
}  // namespace

QCoro::Task<void> CorrectionHelper::applyAllFixes(std::optional<int64_t> lastAppliedLocation) {
    const std::optional<FocusedField> field = focusedField();
    if (!field) {
        correctionHelperLog().error("🖍️🐕🦺%{public}s > No focus app or element", signature);
        co_return;
    }
    const AXUIElement element = field->element;
    const QString app = field->app;
    if (m_isApplyingInProgress) {
        correctionHelperLog().info("%{public}s > apply is already in progress > abort", signature);
        co_return;
    }
    const InProgress inProgress(m_isApplyingInProgress);
    m_neighbours.cardState->clearActiveProposal();

    const std::chrono::nanoseconds pause = electronApps.contains(app) ? 200ms : 16ms;
    const std::shared_ptr<Checker> checker = m_neighbours.checker;
    QList<CorrectionProposal> proposals = checker->outcome().value().correctionProposals;
    std::stable_sort(proposals.begin(), proposals.end(), [](const auto &a, const auto &b) {
        return a.absoluteElementLocation > b.absoluteElementLocation;
    });
    if (lastAppliedLocation) {
        proposals.removeIf([&](const CorrectionProposal &proposal) {
            return proposal.absoluteElementLocation >= *lastAppliedLocation;
        });
    }

    int64_t lastWrittenLocation = 0;
    if (proposals.isEmpty())
        correctionHelperLog().error("🖍️🐕🦺%{public}s > no proposals to fix", signature);
    for (const CorrectionProposal &proposal : proposals) {
        AXUIElement target = element;
        if ((app == u"com.microsoft.Word" || app == u"com.apple.iWork.Pages") && proposal.textPart &&
            proposal.textPart->elementRole() == u"AXTextArea")
            target = proposal.textPart->element();
        if (proposal.replacements.isEmpty() || !proposal.replacements.first().value)
            continue;
        const ReplacementResult result =
            co_await field->writer.replace(proposal, *proposal.replacements.first().value, target, app, true);
        lastWrittenLocation = proposal.parsedRange.location;
        if (result.succeeded()) {
            countAppliedSuggestion();
        } else {
            Tracker::shared()->reportAndLogError(
                ReplacerFailure(*result.failure), QStringLiteral("🖍️🐕🦺 Failed to replace for proposal"),
                std::nullopt, std::nullopt, Tracker::CallerLocation(QString::fromLatin1(signature)));
        }
        co_await pauseFor(pause);
    }

    co_await m_neighbours.tasks->checkText(app, true);
    if (const std::optional<OVCore::TextError> match =
            earlierMatch(checker->outcome().value().coreProposals, lastWrittenLocation)) {
        co_await m_neighbours.keys->pressPageUp();
        co_await m_neighbours.navigation->scrollToMatch(*match, false);
    }
}

}  // namespace Orthova

#include "Orthova_for_Desktop/TextAccess/CorrectionHelper.h"

#include "AccessibilityExtensions/AXUIElementAttributes.h"
#include "Orthova_for_Desktop/AXMonitoring/AXUIElementFocusRules.h"
#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/AppGroup/ElectronApps.h"
#include "Orthova_for_Desktop/RatingPrompt/RatingPromptSchedule.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/AccountController.h"
#include "Orthova_for_Desktop/Seams/Alerts.h"
#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Orthova_for_Desktop/Seams/CheckerTasks.h"
#include "Orthova_for_Desktop/Seams/KeyInputManager.h"
#include "Orthova_for_Desktop/Seams/MatchNavigationHelper.h"
#include "Orthova_for_Desktop/Seams/OVCoreTextFields.h"
#include "Orthova_for_Desktop/Seams/ProposalCardController.h"
#include "Orthova_for_Desktop/Seams/ProposalCardState.h"
#include "Orthova_for_Desktop/Seams/Tracker.h"
#include "Orthova_for_Desktop/TextAccess/AXTextReplacer.h"
#include "Orthova_for_Desktop/TextAccess/ElectronTextReplacer.h"
#include "Orthova_for_Desktop/TextAccess/TextPartRanges.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/JSActor.h"
#include "Platform/Tasks/MainActor.h"
#include "Platform/Tasks/Sleep.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace Orthova {

using namespace Platform;
namespace AX = AccessibilityExtensions;
using namespace std::chrono_literals;

const QStringList CorrectionHelper::textPartTargetApps{
    QStringLiteral("com.microsoft.Word"),
    QStringLiteral("com.apple.iWork.Pages"),
    QStringLiteral("notion.id"),
    QStringLiteral("com.apple.mail"),
};

namespace {
const Logger &correctionHelperLog() { return appLogger(u"CorrectionHelper"); }

const QString word = QStringLiteral("com.microsoft.Word");
const QString pages = QStringLiteral("com.apple.iWork.Pages");
const QString notionApp = QStringLiteral("notion.id");

constexpr const char *signature = "applyAllFixes(lastAppliedLocation:)";

// What the card says of a fix that was not written; nothing where it says nothing.
std::optional<QString> cardNoticeFor(ReplacerError error) {
    switch (error) {
    case ReplacerError::focusMoved:
        return QStringLiteral(
            "Another window came to the front before the correction was written, so nothing was typed.");
    case ReplacerError::textChanged:
    case ReplacerError::selectedTextValidationFailed:
        return QStringLiteral(
            "The text changed since this fix was offered, so nothing was written. "
            "It is being checked again.");
    case ReplacerError::rangeNotPlaced:
    case ReplacerError::writeFailed:
    case ReplacerError::keysAsked:
        return QStringLiteral("The fix could not be written here, so your text was left as it was.");
    case ReplacerError::writeUndone:
        return QStringLiteral("The fix did not come out as expected here, so it was undone.");
    case ReplacerError::writeNotUndone:
        return QStringLiteral(
            "The fix did not come out as expected here and could not be undone: the application's Undo puts "
            "your text back.");
    default:
        return std::nullopt;
    }
}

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

std::shared_ptr<CorrectionHelper> CorrectionHelper::makeStandIn() {
    const std::shared_ptr<KeyInputManager> keys = KeyInputManager::makeStandIn();
    const std::shared_ptr<TextWriter> writer = TextWriter::makeKeyEventWriter(keys);
    return std::make_shared<CorrectionHelper>(Neighbours{
        .electronTextReplacer = std::make_shared<ElectronTextReplacer>(keys, writer),
        .axTextReplacer = std::make_shared<AXTextReplacer>(writer, keys),
        .monitor = AXMonitor::makeStandIn(),
        .checker = Checker::makeStandIn(),
        .tasks = CheckerTasks::makeStandIn(),
        .cardState = ProposalCardState::makeStandIn(),
        .card = ProposalCardController::makeStandIn(),
        .keys = keys,
        .navigation = MatchNavigationHelper::makeStandIn(),
        .textFields = OVCoreTextFields::makeStandIn(),
        .account = AccountController::makeStandIn(),
        .alerts = Alerts::makeStandIn(),
    });
}

CorrectionHelper::CorrectionHelper(Neighbours neighbours) : m_neighbours(std::move(neighbours)) {}

std::optional<CorrectionHelper::FocusedField> CorrectionHelper::focusedField() const {
    const std::optional<AXMonitor::Focus> focus = m_neighbours.monitor->focus.value();
    if (!focus || !focus->element)
        return std::nullopt;
    const QString &app = focus->app.appInfo.bundleID;
    TextReplacer &writer =
        electronApps.contains(app) ? *m_neighbours.electronTextReplacer : *m_neighbours.axTextReplacer;
    return FocusedField{*focus->element, app, writer};
}

std::optional<QString> CorrectionHelper::focusedApp() const {
    const std::optional<AXMonitor::Focus> focus = m_neighbours.monitor->focus.value();
    return focus ? std::optional(focus->app.appInfo.bundleID) : std::nullopt;
}

std::optional<QString> CorrectionHelper::focusedInstanceID() const {
    const std::optional<FocusedField> field = focusedField();
    return field ? textFieldIdentifier(field->element, field->app) : std::nullopt;
}

void CorrectionHelper::runEngineThenRecheck(std::function<void(OVCoreTextFields &)> engineCall) {
    // The neighbours are copied: the task may outlive the helper.
    startOnMainActor([engineCall = std::move(engineCall), textFields = m_neighbours.textFields,
                      cardState = m_neighbours.cardState, tasks = m_neighbours.tasks,
                      app = focusedApp()]() -> QCoro::Task<void> {
        co_await JSActor::shared()->run([&engineCall, &textFields] { engineCall(*textFields); });
        cardState->clearActiveProposal();
        co_await tasks->checkText(app, true);
    });
}

void CorrectionHelper::countAppliedSuggestion() {
    AppGroupDefaults &defaults = *AppGroupDefaults::shared();
    defaults.setAppliedSuggestions(defaults.appliedSuggestions() + 1);
    RatingPromptSchedule::standard().recordFix();
}

QCoro::Task<void> CorrectionHelper::apply(CorrectionProposal correctionProposal, QString replacement) {
    static constexpr const char *signature = "apply(correctionProposal:replacement:)";
    const std::optional<FocusedField> field = focusedField();
    if (!field)
        co_return;
    if (m_isApplyingInProgress) {
        correctionHelperLog().info("%{public}s > apply is already in progress > abort", signature);
        co_return;
    }
    const InProgress inProgress(m_isApplyingInProgress);
    // The matches the proposal was shown for, taken before the write: a check that ends
    // during it holds other ones.
    QList<OVCore::TextError> applied;
    for (const OVCore::TextError &match : m_neighbours.checker->outcome().value().coreProposals) {
        if (match.id == correctionProposal.id())
            applied.append(match);
    }

    AXUIElement target = field->element;
    const std::optional<ContentParser::TextPart> &part = correctionProposal.textPart;
    if (part && part->elementRole() && textPartTargetApps.contains(field->app) &&
        (part->elementRole() == u"AXTextArea" || field->app == notionApp || part->elementRole() == u"AXStaticText"))
        target = part->element();
    const bool validateSelection = field->app != u"com.apple.iWork.Keynote" && field->app != u"com.microsoft.teams2";

    const ReplacementResult result =
        co_await field->writer.replace(correctionProposal, replacement, target, field->app, validateSelection);
    if (!result.succeeded()) {
        Tracker::shared()->reportAndLogError(ReplacerFailure(*result.failure),
                                             QStringLiteral("Failed to replace proposal"), std::nullopt, std::nullopt,
                                             Tracker::CallerLocation(QString::fromLatin1(signature)));
        // The card comes back and says what became of the text.
        if (const std::optional<QString> notice = cardNoticeFor(*result.failure)) {
            m_neighbours.cardState->correctionNotice.set(*notice);
            m_neighbours.card->showCorrectionCard(correctionProposal);
        }
        if (result.failure == ReplacerError::textChanged ||
            result.failure == ReplacerError::selectedTextValidationFailed)
            co_await m_neighbours.tasks->checkText(field->app, true);
        co_return;
    }
    co_await m_neighbours.tasks->checkAfterWrite(field->app, std::move(applied));
    countAppliedSuggestion();
    m_neighbours.cardState->clearActiveProposal();
}

QCoro::Task<void> CorrectionHelper::apply(QString proposalText, QString replacing, TextRange in) {
    static constexpr const char *signature = "apply(proposalText:replacing:in:)";
    const std::optional<FocusedField> field = focusedField();
    if (!field)
        throw CorrectionError::invalidFocus();
    if (m_isApplyingInProgress) {
        correctionHelperLog().info("%{public}s > apply is already in progress > abort", signature);
        throw CorrectionError::alreadyInProgress();
    }
    const InProgress inProgress(m_isApplyingInProgress);

    const std::optional<ElementRangeAndTextParts> mapped =
        elementRangeAndTextParts(in, m_neighbours.checker->outcome().value().parsedTree.allTextParts());
    // A range that starts or ends outside every part has no place in the element to write to.
    if (!mapped) {
        correctionHelperLog().error("%{public}s > parsed range %{public}s lies outside the text parts", signature,
                                    in.description());
        throw CorrectionError::textReplacementFailed(QStringLiteral("The range lies outside the parsed text"));
    }
    AXUIElement target = field->element;
    if ((field->app == word || field->app == pages) && !mapped->textParts.isEmpty() &&
        AX::role(mapped->textParts.first().element()) == u"AXTextArea")
        target = mapped->textParts.first().element();

    correctionHelperLog().debug("%{public}s > replacing in parsed: %{public}s element: %{public}s", signature,
                                in.description(), mapped->elementRange.description());
    const ReplacementResult result = co_await field->writer.replace(replacing, mapped->elementRange, proposalText,
                                                                    target, field->app, true, std::nullopt);
    if (!result.succeeded()) {
        Tracker::shared()->reportAndLogError(ReplacerFailure(*result.failure),
                                             QStringLiteral("Failed to replace for proposal"), std::nullopt,
                                             std::nullopt, Tracker::CallerLocation(QString::fromLatin1(signature)));
        throw CorrectionError::textReplacementFailed(description(*result.failure));
    }
    countAppliedSuggestion();
    m_neighbours.cardState->clearActiveProposal();
}

void CorrectionHelper::ignoreRule(const CorrectionProposal &proposal) {
    if (!proposal.ruleId)
        return;
    const std::optional<QString> instanceID = focusedInstanceID();
    if (!instanceID)
        return;
    runEngineThenRecheck([ruleID = *proposal.ruleId, phrase = proposal.text,
                          id = *instanceID](OVCoreTextFields &fields) { fields.ignoreRule(ruleID, phrase, id); });
}

void CorrectionHelper::addToDictionary(const QString &word) {
    if (!m_neighbours.account->isLoggedIn.value()) {
        m_neighbours.alerts->showLoginRequired(LoginRequiredReason::dictionary);
        return;
    }
    const std::optional<QString> instanceID = focusedInstanceID();
    if (!instanceID)
        return;
    runEngineThenRecheck([word, id = *instanceID](OVCoreTextFields &fields) { fields.addToDictionary(word, id); });
}

QCoro::Task<void> CorrectionHelper::recheckFocusedText() { co_await m_neighbours.tasks->checkText(focusedApp(), true); }

std::optional<CorrectionProposal> CorrectionHelper::correctionProposal(int64_t closestTo) const {
    std::optional<CorrectionProposal> nearest;
    for (const CorrectionProposal &proposal : m_neighbours.checker->outcome().value().correctionProposals) {
        if (!nearest || std::llabs(proposal.absoluteElementLocation - closestTo) <
                            std::llabs(nearest->absoluteElementLocation - closestTo))
            nearest = proposal;
    }
    return nearest;
}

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

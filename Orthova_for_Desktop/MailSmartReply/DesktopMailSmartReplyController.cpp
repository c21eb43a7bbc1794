#include "Orthova_for_Desktop/MailSmartReply/DesktopMailSmartReplyController.h"

#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/MailSmartReply/impl/SmartReplyLog.h"
#include "Orthova_for_Desktop/MailSmartReply/impl/SmartReplyRequestParts.h"
#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Orthova_for_Desktop/Seams/KeyInputManager.h"
#include "Orthova_for_Desktop/Seams/ProposalCardState.h"
#include "Orthova_for_Desktop/Seams/UserEventHandler.h"
#include "Orthova_for_Desktop/TextAccess/AXTextReplacer.h"
#include "Orthova_for_Desktop/TextAccess/TextWriter.h"
#include "Platform/Application/UserFullName.h"
#include "Platform/Configuration/ServiceAddress.h"
#include "Platform/Tasks/MainActor.h"
#include "Platform/ValueCoding/Sha256.h"
#include "TNNetworking/HTTPNetworking.h"
#include "TNServices/MailSmartReplyAnalyzeEndpoint.h"
#include "TNServices/MailSmartReplyGenerateEndpoint.h"
#include "TNServices/MailSmartReplyGenerateSentimentReplies.h"

#include <QLocale>

namespace Orthova {

using namespace Platform;

DesktopMailSmartReplyController::DesktopMailSmartReplyController(Neighbours neighbours,
                                                                 TNNetworking::Networking &networking,
                                                                 AvailabilityRule availabilityRule)
    : m_neighbours(std::move(neighbours)), m_networking(networking), m_availabilityRule(std::move(availabilityRule)) {
    submissionID.set(QUuid::createUuid());
}

TNNetworking::Networking &DesktopMailSmartReplyController::defaultNetworking() {
    return TNNetworking::HTTPNetworking::sharedCorrin();
}

bool DesktopMailSmartReplyController::answersLocally() const {
    const auto *client = dynamic_cast<const TNNetworking::HTTPNetworking *>(&m_networking);
    return client && ServiceAddress::isLocalBackend(client->baseURL());
}

void DesktopMailSmartReplyController::start() {
    if (m_started)
        return;
    m_started = true;
    followCard();
    followAvailability();
    followTeaser();
}

void DesktopMailSmartReplyController::followCard() {
    m_neighbours.cardState->activeProposal.subscribe(
        this,
        [this](const ActiveProposal &proposal) {
            if (proposal.kind() != ActiveProposal::Case::mailSmartReply) {
                setStatus(SmartReplyStatus::Case::initial);
                return;
            }
            const SmartReplyStatus current = status();
            if (current.value() == SmartReplyStatus::Case::initial)
                dispatchAnalyzeMailThread(false);
            else if (current.value() == SmartReplyStatus::Case::answerOptions && current.options().isEmpty())
                dispatchGenerateMultiQuestionsReply();
        },
        Delivery::Queued);
}

void DesktopMailSmartReplyController::followAvailability() {
    m_neighbours.monitor->focus.subscribe(
        this, [this](const std::optional<AXMonitor::Focus> &) { availabilitySignal(); }, Delivery::Queued);
    m_neighbours.checker->status.subscribe(
        this, [this](const Checker::Status &) { availabilitySignal(); }, Delivery::Queued);
}

void DesktopMailSmartReplyController::availabilitySignal() {
    const FeatureAvailability availability = m_availabilityRule();
    if (m_lastAvailabilitySignal == availability)
        return;
    m_lastAvailabilitySignal = availability;
    m_availabilityDebouncer.call([this, availability] { storeAvailability(availability); });
}

void DesktopMailSmartReplyController::storeAvailability(FeatureAvailability availability) {
    featureAvailability.set(availability);
    if (availability != FeatureAvailability::active)
        return;
    const std::optional<QString> thread = m_neighbours.checker->getFullText(mailBundleIdentifier());
    if (!thread)
        return;
    submissionID.set(QUuid::createUuid());
    m_emailThread = *thread;
    dispatchAnalyzeMailThread(false);
}

void DesktopMailSmartReplyController::followTeaser() {
    m_neighbours.geometry->focusDisplayGeometry.subscribe(
        this, [this](const std::optional<FocusDisplayGeometry> &) { updateTeaser(); }, Delivery::Queued);
    m_neighbours.userEvents->isDraggingWindow.subscribe(
        this,
        [this](bool dragging) {
            if (m_lastDragging == dragging)
                return;
            m_lastDragging = dragging;
            updateTeaser();
        },
        Delivery::Queued);
    featureAvailability.subscribe(
        this, [this](FeatureAvailability) { updateTeaser(); }, Delivery::Queued);
    publishedStatus.subscribe(
        this, [this](const SmartReplyStatus &) { updateTeaser(); }, Delivery::Queued);
}

void DesktopMailSmartReplyController::updateTeaser() {
    const std::shared_ptr<FocusElementGeometry> &geometry = m_neighbours.geometry;
    teaserViewState.set(teaserState(featureAvailability.value(), geometry->focusDisplayGeometry.value(),
                                    geometry->editorBounds.value(), m_neighbours.monitor->focus.value(),
                                    m_neighbours.userEvents->isDraggingWindow.value(), status()));
}

TeaserViewState DesktopMailSmartReplyController::teaserState(FeatureAvailability availability,
                                                             const std::optional<FocusDisplayGeometry> &display,
                                                             const std::optional<QRectF> &editorBounds,
                                                             const std::optional<AXMonitor::Focus> &focus,
                                                             bool isDraggingWindow, const SmartReplyStatus &status) {
    if (availability != FeatureAvailability::active || !display)
        return TeaserViewState::hidden();
    if (!focus || !focus->supportsChecking || focus->hasActivePlugin)
        return TeaserViewState::hidden();
    if (isDraggingWindow || status.value() == SmartReplyStatus::Case::generatedReply)
        return TeaserViewState::hidden();
    // Without the editor's frame there is no place to draw at.
    if (!editorBounds)
        return TeaserViewState::hidden();
    return TeaserViewState::visible(editorBounds->x(), editorBounds->y());
}

bool DesktopMailSmartReplyController::allQuestionsAnswered() const {
    const QHash<QUuid, QString> selected = selectedAnswers.value();
    const qsizetype questions = m_answerOptions ? m_answerOptions->size() : 0;
    return !selected.isEmpty() && selected.size() == questions;
}

void DesktopMailSmartReplyController::dispatchAnalyzeMailThread(bool skipCache) {
    m_analyzeTask.cancel();
    m_analyzeTask = CancellationSource();
    const CancellationToken token = m_analyzeTask.token();
    const std::shared_ptr<DesktopMailSmartReplyController> self = shared_from_this();
    startOnMainActor([self, skipCache, token] { return self->runAnalysis(skipCache, token); });
}

QCoro::Task<void> DesktopMailSmartReplyController::runAnalysis(bool skipCache, CancellationToken token) {
    const std::optional<AnswerOptions> options = co_await analyze(skipCache, token);
    if (!options) {
        smartReplyLog().info("%{public}s > answer options empty", "dispatchAnalyzeMailThread(skipCache:)");
        co_return;
    }
    if (options->size() == 1) {
        dispatchGenerateQuickReplies();
        co_return;
    }
    setStatus(SmartReplyStatus::answerOptions(*options));
}

QCoro::Task<std::optional<DesktopMailSmartReplyController::AnswerOptions>> DesktopMailSmartReplyController::analyze(
    bool sendToServer, CancellationToken token) {
    if (m_emailThread.isEmpty()) {
        setStatus(SmartReplyStatus::Case::error);
        co_return std::nullopt;
    }
    m_answerOptions.reset();
    selectedAnswers.set({});
    setStatus(SmartReplyStatus::Case::analyzingEmailThread);
    const std::optional<AXMonitor::Focus> focus = m_neighbours.monitor->focus.value();
    if (!focus || focus->app.appInfo.bundleID != mailBundleIdentifier()) {
        smartReplyLog().error("%{public}s can not load mail answer options, current app bundle ID is nil.",
                              "analyze(sendToServer:)");
        setStatus(SmartReplyStatus::Case::error);
        co_return std::nullopt;
    }
    if (token.isCancelled())
        co_return std::nullopt;
    const std::optional<QString> recipients = recipientsOf(*focus);
    const QString key = cacheKey(m_emailThread);
    if (!sendToServer) {
        if (const std::optional<AnalysisCacheItem> cached = m_analysisCache.firstWithID(key)) {
            m_answerOptions = cached->value;
            co_return cached->value;
        }
    }

    TNServices::MailSmartReplyAnalyzeEndpoint endpoint(
        {m_emailThread, {userFullName(), recipients, interfaceLanguageName()}, 10}, TNBase::PlatformType::desktop);
    std::optional<TNServices::MailSmartReplyAnalyzeMessages::Response> response;
    try {
        response = (co_await m_networking.perform(std::move(endpoint), false, token)).first;
    } catch (const TNNetworking::NetworkingError &error) {
        if (isCancelledRequest(error))
            co_return std::nullopt;
        Tracker::shared()->reportAndLogError(
            error, QStringLiteral("Smart Reply Analyze returned returned NetworkingError"), std::nullopt, std::nullopt,
            Tracker::CallerLocation(smartReplyLocation(), QStringLiteral("analyze(sendToServer:)"), __LINE__));
        setStatus(SmartReplyStatus::Case::error);
        co_return std::nullopt;
    }

    if (response->data) {
        AnswerOptions options;
        for (const auto &option : *response->data)
            options.append(TNServices::MailSmartReplyAnswerOptions::cleaned(QUuid::createUuid(), option.question,
                                                                            option.optionA, option.optionB));
        m_answerOptions = options;
        // A named item: GCC 12 destroys a braced temporary of a co_await expression twice.
        AnalysisCacheItem item{key, options};
        co_await m_analysisCache.add(std::move(item));
    } else {
        m_answerOptions.reset();
        co_await m_analysisCache.removeWithID(key);
    }
    smartReplyLog().error("LANGUAGECODE: %{public}s", QLocale::system().name());
    if (token.isCancelled())
        co_return std::nullopt;
    track(Tracker::EventType::system, {{QStringLiteral("action"), QStringLiteral("submitted-mail-thread")},
                                       {QStringLiteral("actionSource"), QStringLiteral("clicked-smart-reply")}});
    // A copy: GCC 12 moves from a member named by co_return.
    const std::optional<AnswerOptions> result = m_answerOptions;
    co_return result;
}

QString DesktopMailSmartReplyController::cacheKey(const QString &thread) { return sha256HexDigest(thread.toUtf8()); }

void DesktopMailSmartReplyController::track(Tracker::EventType type, QVariantMap properties) const {
    const std::optional<AXMonitor::Focus> focus = m_neighbours.monitor->focus.value();
    std::optional<QString> appID;
    if (focus)
        appID = focus->app.appInfo.bundleID;
    properties.insert(QStringLiteral("submissionId"), submissionID.value().toString(QUuid::WithoutBraces));
    Tracker::shared()->trackAmplitudeEvent(TrackerEvent::smart_reply_interaction, TrackerContext::smart_reply_card,
                                           false, type, appID, {}, std::move(properties));
}

// The reply flows of DesktopMailSmartReplyController: a reply to several questions, quick
// replies to a single one, and writing a reply into the message.
namespace {
const QString noRecipients = QStringLiteral("recipients could not be detected");

bool isMailFocus(const std::optional<AXMonitor::Focus> &focus) {
    return focus && focus->app.appInfo.bundleID == mailBundleIdentifier();
}

TNNetworking::NetworkingError emptySmartReplyResponse() {
    return TNNetworking::NetworkingError(TNNetworking::NetworkingErrorCategory::emptyResponse);
}
}  // namespace

QString DesktopMailSmartReplyController::answersText(const AnswerOptions &options,
                                                     const QHash<QUuid, QString> &selected) {
    QStringList blocks;
    for (const TNServices::MailSmartReplyAnswerOptions &option : options) {
        const auto answer = selected.constFind(option.id);
        if (answer != selected.constEnd())
            blocks.append(TNServices::MailSmartReplySelectedAnswer{option.question, *answer}.description());
    }
    return blocks.join(QStringLiteral("\n\n"));
}

void DesktopMailSmartReplyController::dispatchGenerateMultiQuestionsReply() {
    m_generateTask.cancel();
    m_generateTask = CancellationSource();
    const CancellationToken token = m_generateTask.token();
    const std::shared_ptr<DesktopMailSmartReplyController> self = shared_from_this();
    startOnMainActor([self, token] { return self->runMultiQuestionsReply(token); });
}

QCoro::Task<void> DesktopMailSmartReplyController::runMultiQuestionsReply(CancellationToken token) {
    const std::optional<QString> reply = co_await generateMultiQuestionsReply(token);
    if (token.isCancelled())
        co_return;
    if (!reply) {
        smartReplyLog().info("%{public}s > reply empty", "dispatchGenerateMultiQuestionsReply()");
        co_return;
    }
    setStatus(SmartReplyStatus::generatedReply(*reply));
    // Not kept in the slot: a later dispatch does not stop the insertion.
    const std::shared_ptr<DesktopMailSmartReplyController> self = shared_from_this();
    startOnMainActor([self, text = *reply] {
        return self->applySmartReply(text, QStringLiteral("clicked-submit-follow-up"), std::nullopt);
    });
}

QCoro::Task<std::optional<QString>> DesktopMailSmartReplyController::generateMultiQuestionsReply(
    CancellationToken token) {
    const std::optional<AXMonitor::Focus> focus = m_neighbours.monitor->focus.value();
    if (!isMailFocus(focus) || !m_answerOptions) {
        smartReplyLog().error("%{public}s can not generate mail reply, current app bundle ID is nil.",
                              "generateMultiQuestionsReply()");
        setStatus(SmartReplyStatus::Case::error);
        co_return std::nullopt;
    }
    const AnswerOptions options = *m_answerOptions;
    setStatus(options.isEmpty() ? SmartReplyStatus::Case::draftingDirectReply : SmartReplyStatus::Case::draftingReply);
    track(Tracker::EventType::system, {{QStringLiteral("action"), QStringLiteral("submitted-multiple-questions")},
                                       {QStringLiteral("actionSource"), QStringLiteral("multiple-questions-result")}});
    const std::optional<QString> recipients = recipientsOf(*focus);
    smartReplyLog().info("%{public}s > recipients: %s", "generateMultiQuestionsReply()",
                         recipients.value_or(noRecipients));
    const QHash<QUuid, QString> selected = selectedAnswers.value();
    if (!options.isEmpty()) {
        const auto answered = std::count_if(options.cbegin(), options.cend(),
                                            [&](const auto &option) { return selected.contains(option.id); });
        track(Tracker::EventType::user, {{QStringLiteral("action"), QStringLiteral("applied-smart-reply")},
                                         {QStringLiteral("actionSource"), QStringLiteral("clicked-submit-follow-up")},
                                         {QStringLiteral("followUpQuestions"), int(options.size())},
                                         {QStringLiteral("answeredQuestions"), int(answered)}});
    }

    TNServices::MailSmartReplyGenerateEndpoint endpoint(
        {{m_emailThread, answersText(options, selected), userFullName(), recipients, checkingLanguageName()}, 9},
        TNBase::PlatformType::desktop);
    std::optional<TNServices::MailSmartReplyResponse> reply;
    try {
        reply = (co_await m_networking.perform(std::move(endpoint), false, token)).first.data;
        if (!reply)
            throw emptySmartReplyResponse();
    } catch (const TNNetworking::NetworkingError &error) {
        if (isCancelledRequest(error))
            co_return std::nullopt;
        Tracker::shared()->reportAndLogError(
            error, QStringLiteral("Generate multi question Smart Reply failed with NetworkingError"), std::nullopt,
            std::nullopt,
            Tracker::CallerLocation(smartReplyLocation(), QStringLiteral("generateMultiQuestionsReply()"), __LINE__));
        setStatus(SmartReplyStatus::Case::error);
        co_return std::nullopt;
    }
    if (token.isCancelled())
        co_return std::nullopt;
    if (!reply->emailText.isEmpty())
        co_return reply->emailText;
    Tracker::shared()->reportAndLogErrorEvent(
        QStringLiteral("SmartReply Empty Response"),
        QStringLiteral("Generate multi question reply returned empty response"), std::nullopt,
        Tracker::CallerLocation(smartReplyLocation(), QStringLiteral("generateMultiQuestionsReply()"), __LINE__));
    setStatus(SmartReplyStatus::Case::error);
    co_return std::nullopt;
}

void DesktopMailSmartReplyController::dispatchGenerateQuickReplies() {
    m_generateTask.cancel();
    track(Tracker::EventType::system, {{QStringLiteral("action"), QStringLiteral("submitted-single-question")},
                                       {QStringLiteral("actionSource"), QStringLiteral("single-question-result")}});
    m_generateTask = CancellationSource();
    const CancellationToken token = m_generateTask.token();
    const std::shared_ptr<DesktopMailSmartReplyController> self = shared_from_this();
    startOnMainActor([self, token] { return self->runQuickReplies(token); });
}

QCoro::Task<void> DesktopMailSmartReplyController::runQuickReplies(CancellationToken token) {
    Replies replies = co_await generateQuickReplies(token);
    if (token.isCancelled())
        co_return;
    if (replies.isEmpty()) {
        smartReplyLog().info("%{public}s > replies empty", "dispatchGenerateQuickReplies()");
        co_return;
    }
    setStatus(SmartReplyStatus::quickReplies(std::move(replies)));
}

QCoro::Task<DesktopMailSmartReplyController::Replies> DesktopMailSmartReplyController::generateQuickReplies(
    CancellationToken token) {
    setStatus(SmartReplyStatus::Case::draftingReply);
    const std::optional<AXMonitor::Focus> focus = m_neighbours.monitor->focus.value();
    if (!isMailFocus(focus)) {
        smartReplyLog().error("%{public}s can not generate mail reply, current app bundle ID is nil.",
                              "generateQuickReplies()");
        setStatus(SmartReplyStatus::Case::error);
        co_return {};
    }
    const std::optional<QString> recipients = recipientsOf(*focus);
    smartReplyLog().info("%{public}s > recipients: %s", "generateQuickReplies()", recipients.value_or(noRecipients));

    // The request runs as a child of this task: cancelling this task cancels it.
    CancellationSource child;
    const CancellationRegistration followParent = token.onCancel([child]() mutable { child.cancel(); });
    QCoro::Task<Replies> request = requestQuickReplies(recipients, child.token());
    if (token.isCancelled()) {
        child.cancel();
        try {
            co_await request;
        } catch (...) {
            // Discarded with its result.
        }
        co_return {};
    }
    const auto location = [](int line) {
        return Tracker::CallerLocation(smartReplyLocation(), QStringLiteral("generateQuickReplies()"), line);
    };
    Replies replies;
    try {
        replies = co_await request;
    } catch (const TNNetworking::NetworkingError &error) {
        if (isCancelledRequest(error))
            co_return {};
        Tracker::shared()->reportAndLogError(
            error, QStringLiteral("Generate single question Smart Reply failed with NetworkingError"), std::nullopt,
            std::nullopt, location(__LINE__));
        setStatus(SmartReplyStatus::Case::error);
        co_return {};
    } catch (const std::exception &error) {
        Tracker::shared()->reportAndLogError(error,
                                             QStringLiteral("Generate single question Smart Reply returned Error"),
                                             std::nullopt, std::nullopt, location(__LINE__));
        setStatus(SmartReplyStatus::Case::error);
        co_return {};
    }
    if (replies.isEmpty()) {
        Tracker::shared()->reportAndLogErrorEvent(
            QStringLiteral("SmartReply Empty Response"),
            QStringLiteral("Generate single question Smart Reply returned empty response"), std::nullopt,
            location(__LINE__));
        setStatus(SmartReplyStatus::Case::error);
    }
    co_return replies;
}

QCoro::Task<DesktopMailSmartReplyController::Replies> DesktopMailSmartReplyController::requestQuickReplies(
    std::optional<QString> recipients, CancellationToken token) {
    TNServices::MailSmartReplyGenerateSentimentReplies endpoint(
        {{m_emailThread, userFullName(), std::move(recipients), interfaceLanguageName(), checkingLanguageName()}, 8},
        TNBase::PlatformType::desktop);
    const auto answer = co_await m_networking.perform(std::move(endpoint), false, token);
    if (!answer.first.data)
        throw emptySmartReplyResponse();
    co_return Replies(answer.first.data->cbegin(), answer.first.data->cend());
}

QCoro::Task<void> DesktopMailSmartReplyController::applySmartReply(QString text, QString actionSource,
                                                                   std::optional<int> optionIndex) {
    const std::optional<AXMonitor::Focus> focus = m_neighbours.monitor->focus.value();
    if (!focus || !focus->element) {
        smartReplyLog().error("%{public}s > no focus element", "applySmartReply(text:actionSource:optionIndex:)");
        co_return;
    }
    AXTextReplacer replacer(TextWriter::makeKeyEventWriter(m_neighbours.keys), m_neighbours.keys);
    const ReplacementResult result = co_await replacer.replace(QString(), TextRange{0, 0}, text, *focus->element,
                                                               focus->app.appInfo.bundleID, false, std::nullopt);
    if (!result.succeeded()) {
        Tracker::shared()->reportAndLogError(
            ReplacerFailure(*result.failure), QStringLiteral("Failed to apply email reply"), std::nullopt, std::nullopt,
            Tracker::CallerLocation(smartReplyLocation(),
                                    QStringLiteral("applySmartReply(text:actionSource:optionIndex:)"), __LINE__));
        co_return;
    }
    const std::shared_ptr<AppGroupDefaults> defaults = AppGroupDefaults::shared();
    defaults->setAppliedSuggestions(defaults->appliedSuggestions() + 1);
    m_neighbours.cardState->clearActiveProposal();
    track(Tracker::EventType::user,
          {{QStringLiteral("action"), QStringLiteral("inserted-smart-reply")},
           {QStringLiteral("actionSource"), actionSource},
           {QStringLiteral("optionIndex"), optionIndex ? QVariant(*optionIndex) : QVariant()}});
}

}  // namespace Orthova

#include "moc_DesktopMailSmartReplyController.cpp"

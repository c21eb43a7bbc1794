#include "Orthova_for_Desktop/AITools/AIToolCardState.h"

#include "Orthova_for_Desktop/AITools/CoreToolCardActions.h"

#include "Orthova_for_Desktop/Languages/LanguageDisplayName.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Orthova_for_Desktop/Seams/ProposalCardState.h"
#include "Orthova_for_Desktop/Seams/Tracker.h"
#include "Orthova_for_Desktop/TextAccess/UserSelectionHelper.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Platform/Tasks/MainActor.h"
#include "TNToolBox/CoreAITool.h"

#include <QPointer>

namespace Orthova {

namespace {
const Platform::Logger &aiToolCardLog() { return appLogger(u"AIToolCardState"); }

std::optional<QString> aiToolCardBundleID() {
    const std::optional<AXMonitor::Focus> focus = AXMonitor::shared()->focus.value();
    if (!focus)
        return std::nullopt;
    return focus->app.appInfo.bundleID;
}

QVariant aiToolCardNullable(const std::optional<QString> &value) { return value ? QVariant(*value) : QVariant(); }
}  // namespace

AIToolCardState::AIToolCardState() = default;

AIToolCardState::~AIToolCardState() {
    if (m_loadingTask)
        m_loadingTask->cancel();
    aiToolCardLog().info("%s", "deinit");
}

void AIToolCardState::start(ToolDefinition tool) {
    if (m_loadingTask)
        m_loadingTask->cancel();
    status.set(CoreToolStatus());
    submissionId = QUuid::createUuid();
    toolDefinition.set(std::move(tool));
    selectedSentenceRange.set(ProposalCardState::shared()->activeProposal.value().combinedSentenceRange());
    dispatchLoadAIToolResponse();
}

void AIToolCardState::cancelLoadingTask() {
    if (m_loadingTask)
        m_loadingTask->cancel();
    m_loadingTask.reset();
}

void AIToolCardState::dispatchLoadAIToolResponse() {
    if (const std::shared_ptr<SentenceRange> range = selectedSentenceRange.value();
        range && range->range.length > inputLimit) {
        status.set(CoreToolStatus::of(CoreToolStatus::Kind::aiToolsCharactersLimitReached));
        return;
    }
    status.set(CoreToolStatus());
    m_loadingTask = std::make_shared<Platform::CancellationSource>();
    Platform::startOnMainActor([self = QPointer(this), run = m_loadingTask]() -> QCoro::Task<void> {
        if (self)
            co_await self->load(run);
    });
}

QCoro::Task<void> AIToolCardState::load(std::shared_ptr<Platform::CancellationSource> run) {
    const QPointer<AIToolCardState> self(this);
    const Platform::CancellationToken token = run->token();
    const std::shared_ptr<TNToolBox::CoreAITool> tool =
        toolDefinition.value() ? toolDefinition.value()->aiTool : nullptr;
    std::optional<CoreToolStatus> failure;
    try {
        const auto [input, suggestion] = co_await loadAIToolResponse(token);
        if (!self || token.isCancelled())
            co_return;
        isLocalResult.set(tool && tool->answersLocally());
        status.set(CoreToolStatus::proposal(input, suggestion));
        co_return;
    } catch (const Platform::CancellationError &) {
        co_return;
    } catch (const CoreToolsError &error) {
        if (!self || token.isCancelled())
            co_return;
        aiToolCardLog().error("%s > %{public}@", "dispatchLoadAIToolResponse()", error.description());
        failure = error.kind() == CoreToolsError::Kind::unsupportedLanguage
                      ? CoreToolStatus::unsupportedLanguage(error.text().value_or(QString()))
                      : CoreToolStatus::of(CoreToolStatus::Kind::error);
    } catch (const std::exception &error) {
        if (!self || token.isCancelled())
            co_return;
        aiToolCardLog().error("%s > %{public}@", "dispatchLoadAIToolResponse()", error);
        failure = CoreToolStatus::of(CoreToolStatus::Kind::error);
    }
    isLocalResult.set(false);
    status.set(*failure);
}

QCoro::Task<std::pair<QString, QString>> AIToolCardState::loadAIToolResponse(Platform::CancellationToken token) {
    const char *function = "loadAIToolResponse()";
    const std::optional<ToolDefinition> definition = toolDefinition.value();
    if (!definition || !definition->aiTool) {
        aiToolCardLog().error("%s > No tool definition set", function);
        throw CoreToolsError::of(CoreToolsError::Kind::emptyResult);
    }
    const std::shared_ptr<SentenceRange> range = selectedSentenceRange.value();
    if (!range) {
        aiToolCardLog().error("%s > Did NOT send request: selected sentence is nil", function);
        throw CoreToolsError::of(CoreToolsError::Kind::noSentence);
    }
    const std::optional<QString> text = co_await Checker::shared()->text(*range);
    token.throwIfCancelled();
    if (!text) {
        aiToolCardLog().error("%s > Did NOT send request: selected sentence has no text", function);
        throw CoreToolsError::of(CoreToolsError::Kind::noSentence);
    }

    const LanguageDetector::DetectionResult detected = LanguageDetector::shared()->sourceLanguage.value();
    sourceLanguage = detected;
    if (detected.value == LanguageDetector::DetectionResult::Case::unsupported) {
        aiToolCardLog().error("%s > Did NOT send request: Language %s is not supported", function, detected.code);
        throw CoreToolsError::unsupportedLanguage(detected.code);
    }
    if (detected.value == LanguageDetector::DetectionResult::Case::failure || !detected.variant) {
        const Platform::PlatformError error =
            detected.error.value_or(Platform::PlatformError(QStringLiteral("Orthova.LanguageDetector"), 0));
        aiToolCardLog().error("%s > Did NOT send request: Language detection failed: %@", function,
                              error.description());
        throw CoreToolsError::languageDetectionFailed(error);
    }
    const QString code = detected.variant->languageCode();
    if (const std::optional<QStringList> codes = definition->aiTool->supportedLanguageCodes();
        codes && !codes->contains(code))
        throw CoreToolsError::unsupportedLanguage(code);

    const QString language =
        languageDisplayName(code, QStringLiteral("en-US")).value_or(detected.variant->localizedName());
    const QString answer = co_await definition->aiTool->run(definition->prompt, *text, language, token);
    co_return std::pair{*text, answer};
}

std::optional<QString> AIToolCardState::sourceLanguageCode() const {
    if (sourceLanguage && sourceLanguage->value == LanguageDetector::DetectionResult::Case::variant &&
        sourceLanguage->variant)
        return sourceLanguage->variant->languageCode();
    if (sourceLanguage && sourceLanguage->value == LanguageDetector::DetectionResult::Case::unsupported)
        return sourceLanguage->code;
    return std::nullopt;
}

void AIToolCardState::trackAppliedResult() {
    const SentenceRangeList sentences = toolCardSentences();
    const std::optional<Platform::TextRange> combined = combinedRange(sentences);
    const std::optional<QString> language = sourceLanguageCode();
    const std::optional<ToolDefinition> definition = toolDefinition.value();
    const QVariantMap properties{
        {QStringLiteral("action"), QStringLiteral("selected-ai-tool-result")},
        {QStringLiteral("actionSource"), QStringLiteral("clicked-apply")},
        {QStringLiteral("submissionId"), submissionId.toString(QUuid::WithoutBraces)},
        {QStringLiteral("aiToolId"), aiToolCardNullable(definition ? std::optional(definition->id) : std::nullopt)},
        {QStringLiteral("modelId"), 0},
        {QStringLiteral("sourceLanguage"), aiToolCardNullable(language)},
        {QStringLiteral("sentenceStartIndex"), combined ? QVariant(qlonglong(combined->location)) : QVariant()},
        {QStringLiteral("sentenceEndIndex"),
         combined ? QVariant(qlonglong(combined->location + combined->length)) : QVariant()},
        {QStringLiteral("selectedSentenceCount"), int(sentences.size())},
        {QStringLiteral("totalSentences"), int(Checker::shared()->sentenceRanges().value().size())},
    };
    Tracker::shared()->trackAmplitudeEvent(TrackerEvent::ai_tool_interaction, TrackerContext::toolbox, false,
                                           Tracker::EventType::user, aiToolCardBundleID(), {}, properties);
}

void AIToolCardState::trackCopiedResult() {
    const std::optional<ToolDefinition> definition = toolDefinition.value();
    const QVariantMap properties{
        {QStringLiteral("action"), QStringLiteral("copy-ai-tool-result")},
        {QStringLiteral("actionSource"), QStringLiteral("clicked-copy")},
        {QStringLiteral("aiToolId"), aiToolCardNullable(definition ? std::optional(definition->id) : std::nullopt)},
        {QStringLiteral("submissionId"), submissionId.toString(QUuid::WithoutBraces)},
    };
    Tracker::shared()->trackAmplitudeEvent(TrackerEvent::ai_tool_interaction, TrackerContext::toolbox, false,
                                           Tracker::EventType::user, aiToolCardBundleID(), {}, properties);
}

}  // namespace Orthova

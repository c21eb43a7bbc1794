#pragma once

#include "Orthova_for_Desktop/AITools/CoreToolCardState.h"
#include "Orthova_for_Desktop/Seams/LanguageDetector.h"
#include "Orthova_for_Desktop/Seams/SentenceRange.h"
#include "Orthova_for_Desktop/Seams/ToolDefinition.h"
#include "Platform/Tasks/Cancellation.h"

#include <QUuid>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>
#include <utility>

namespace Orthova {

// The state behind the AI tool card: runs one tool definition on the sentences the proposal
// card holds and publishes the outcome.
class AIToolCardState final : public CoreToolCardState {
public:
    // The longest selection, in UTF-16 units, that is sent.
    static constexpr qsizetype inputLimit = 1000;

    AIToolCardState();
    ~AIToolCardState() override;

    Platform::Published<std::optional<ToolDefinition>> toolDefinition{std::nullopt};
    Platform::Published<std::shared_ptr<SentenceRange>> selectedSentenceRange{nullptr};
    // The detection result the last request used.
    std::optional<LanguageDetector::DetectionResult> sourceLanguage;
    QUuid submissionId = QUuid::createUuid();

    // Cancels the running load and runs tool on the card's sentences.
    void start(ToolDefinition tool);
    void dispatchLoadAIToolResponse();
    // The text sent and the tool's answer.
    QCoro::Task<std::pair<QString, QString>> loadAIToolResponse(Platform::CancellationToken token = {});

    // The language code of the detection the last request used, the code of an unsupported
    // detection, nothing otherwise.
    std::optional<QString> sourceLanguageCode() const;

    void trackAppliedResult();
    void trackCopiedResult();
    void trackAppliedSuggestion() override { trackAppliedResult(); }
    void trackCopiedSuggestion() override { trackCopiedResult(); }
    // Ends the running load; its outcome is never shown.
    void cancelLoadingTask();

private:
    QCoro::Task<void> load(std::shared_ptr<Platform::CancellationSource> run);

    std::shared_ptr<Platform::CancellationSource> m_loadingTask;
};

}  // namespace Orthova

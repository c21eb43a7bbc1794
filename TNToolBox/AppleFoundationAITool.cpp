#include "TNToolBox/AppleFoundationAITool.h"

#include "Platform/Tasks/Cancellation.h"
#include "TNToolBox/ToolBoxError.h"

#include <utility>

namespace TNToolBox {

const QString AppleFoundationAITool::promptStructureInstruction = QStringLiteral(
    "\nFollow the instructions provided within the triple backticks following the [Prompt:] tag. Apply these "
    "instructions to the content provided after the [Text:] tag.\n");

AppleFoundationAITool::AppleFoundationAITool(std::optional<double> temperature, const QString &systemPrompt,
                                             Platform::SystemLanguageModel model)
    : m_model(std::move(model)),
      m_systemPrompt(systemPrompt + promptStructureInstruction),
      m_temperature(temperature) {}

QCoro::Task<QString> AppleFoundationAITool::run(QString prompt, QString text, QString language,
                                                Platform::CancellationToken token) {
    if (prompt.isEmpty())
        throw ToolBoxError::llmFailure(QStringLiteral("[Foundation Model] Prompt can not be empty."));
    const Platform::SystemLanguageModel::Availability availability = m_model.availability();
    if (!availability.isAvailable)
        throw ToolBoxError::llmFailure(QStringLiteral("Foundation Model is not available for the system:\n") +
                                       Platform::availabilityDescription(availability));

    Platform::LanguageModelSession session(m_model,
                                           {m_systemPrompt, QStringLiteral("You MUST respond in ") + language + u'.'});
    const QString userPrompt = QStringLiteral("[Prompt:]\n```") + prompt + QStringLiteral("```\n\n[Text:]\n") + text;
    Platform::GenerationOptions options;
    options.temperature = m_temperature;
    try {
        co_return co_await session.respond(userPrompt, options, token);
    } catch (const Platform::CancellationError &) {
        throw;
    } catch (const std::exception &error) {
        throw ToolBoxError::llmFailure(QStringLiteral("[Foundation Model] ERROR: ") + QString::fromUtf8(error.what()));
    }
}

}  // namespace TNToolBox

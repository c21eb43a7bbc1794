#include "TNToolBox/CorrinAITool.h"

#include "Platform/Configuration/ServiceAddress.h"
#include "TNBase/PlatformType.h"
#include "TNNetworking/NetworkingError.h"
#include "TNServices/CorrinGenericAIToolEndpoint.h"
#include "TNToolBox/ToolBoxError.h"

#include <array>
#include <utility>

namespace TNToolBox {

namespace {
constexpr std::array<const char16_t *, CorrinAITool::ModelName::caseCount> corrinModelRawValues{
    u"gemini-2.5-flash-lite",
    u"gemini-2.5-flash",
    u"gemini-2.5-pro",
    u"gpt-5-nano",
    u"gpt-5-mini",
    u"gpt-5",
    u"gpt-4.1",
    u"gpt-4.1-mini",
    u"gpt-4.1-nano",
    u"gpt-3.5-turbo",
    u"gpt-4o",
    u"o4-mini",
    u"us.amazon.nova.pro-v1:0",
    u"us.amazon.nova.premier-v1:0",
    u"us.amazon.nova.micro-v1:0",
    u"us.amazon.nova.lite-v1:0",
};
}  // namespace

QStringView CorrinAITool::ModelName::rawValueOf(Case value) { return QStringView(corrinModelRawValues.at(value)); }

CorrinAITool::CorrinAITool(ModelName modelName, double temperature, QString systemPrompt,
                           TNNetworking::HTTPNetworking &client)
    : m_systemPrompt(std::move(systemPrompt)), m_temperature(temperature), m_modelName(modelName), m_client(client) {}

bool CorrinAITool::answersLocally() const { return Platform::ServiceAddress::isLocalBackend(m_client.baseURL()); }

QString CorrinAITool::requestPrompt(const QString &prompt, const QString &text, const QString &language) const {
    const QString instruction = QStringLiteral("You MUST respond in ") + language + u'.';
    return m_systemPrompt + u'\n' + instruction + QStringLiteral("\n\n") + prompt + QStringLiteral("\n\n") + text;
}

QCoro::Task<QString> CorrinAITool::run(QString prompt, QString text, QString language,
                                       Platform::CancellationToken token) {
    if (prompt.isEmpty())
        throw ToolBoxError::llmFailure(QStringLiteral("[Corrin Model] Prompt can not be empty"));
    TNServices::CorrinGenericAIToolEndpoint endpoint(
        {requestPrompt(prompt, text, language), {m_modelName.rawValue(), float(m_temperature.value_or(1.0))}},
        TNBase::PlatformType::desktop);
    auto [answer, headers] = co_await m_client.perform(std::move(endpoint), true, token);
    if (!answer.data)
        throw TNNetworking::NetworkingError(TNNetworking::NetworkingError::Category::emptyResponse);
    co_return std::move(*answer.data);
}

}  // namespace TNToolBox

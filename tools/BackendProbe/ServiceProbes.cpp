#include "ServiceProbes.h"

#include "Orthova_for_Desktop/AITools/ToolDefinitions.h"
#include "Orthova_for_Desktop/API/API.h"
#include "Orthova_for_Desktop/API/TNBackendService.h"
#include "Platform/Configuration/ServiceAddress.h"
#include "ProbeOutput.h"
#include "TNNetworking/GenAIQuotaCheckEndpoint.h"
#include "TNNetworking/HTTPNetworking.h"
#include "TNServices/CorrinGenericAIToolEndpoint.h"
#include "TNServices/LanguageDetectionEndpoint.h"
#include "TNServices/MailSmartReplyAnalyzeEndpoint.h"
#include "TNToolBox/CoreAITool.h"

#include <stdexcept>

using namespace TNNetworking;
using namespace TNServices;

namespace {

const TNBase::PlatformType desktop = TNBase::PlatformType::desktop;

}  // namespace

QCoro::Task<void> probeDetect(ProbeOptions options) {
    const LanguageDetectionEndpoint endpoint({options.text}, desktop);
    const auto answer = co_await HTTPNetworking::sharedAPI().perform(endpoint);
    print(answer.first.data.language);
}

QCoro::Task<void> probeTranslate(ProbeOptions options) {
    // The options were checked to name translation languages.
    const auto from = *Orthova::TranslationLanguage::fromRawValue(options.from);
    const auto to = *Orthova::TranslationLanguage::fromRawValue(options.to);
    QStringList texts{options.text};
    const std::vector<TranslatedText> translations =
        co_await Orthova::TNBackendService::translate(std::move(texts), from, to);
    for (const TranslatedText &sentence : translations)
        print(sentence.translation);
    if (Platform::ServiceAddress::isLocalBackend(HTTPNetworking::sharedAPI().baseURL()))
        print(QStringLiteral("(local result)"));
}

QCoro::Task<void> probeAI(ProbeOptions options) {
    const CorrinGenericAIToolEndpoint endpoint({options.text, {options.model, options.temperature}}, desktop);
    const auto answer = co_await HTTPNetworking::sharedCorrin().perform(endpoint, true);
    print(answer.first.data.value_or(QStringLiteral("(no data) ") + answer.first.message));
}

QCoro::Task<void> probeAITool(ProbeOptions options) {
    // The only tool so far: the options accept "fix-grammar" alone.
    const Orthova::ToolDefinition &tool = Orthova::fixGrammarCorrin();
    print(co_await tool.aiTool->run(tool.prompt, options.text, options.language));
    if (tool.aiTool->answersLocally())
        print(QStringLiteral("(local result)"));
}

QCoro::Task<void> probeMailAnalyze(ProbeOptions options) {
    const MailSmartReplyAnalyzeEndpoint endpoint({options.text, {}}, desktop);
    const auto answer = co_await HTTPNetworking::sharedCorrin().perform(endpoint, true);
    if (!answer.first.data) {
        print(QStringLiteral("(no data) ") + answer.first.message);
        co_return;
    }
    for (const auto &option : *answer.first.data)
        print(QStringLiteral("%1\n  A: %2\n  B: %3").arg(option.question, option.optionA, option.optionB));
}

QCoro::Task<void> probeQuota(ProbeOptions options) {
    const GenAIQuotaCheckEndpoint endpoint(*options.idToken, desktop);
    const auto answer = co_await HTTPNetworking::sharedAPI().perform(endpoint);
    print(QStringLiteral("daily: %1").arg(answer.first.data.remaining.daily));
}

QCoro::Task<void> probeGeoIp() {
    // A failure is reported (and logged) by the lookup itself.
    const std::optional<Orthova::GeoIpResponse> answer = co_await Orthova::getGeoIpInfo();
    if (!answer)
        throw std::runtime_error("no geo-IP answer");
    const QString languages = answer->geoIpLanguages.value_or(QStringList()).join(QStringLiteral(", "));
    print(QStringLiteral("languages: %1").arg(languages.isEmpty() ? QStringLiteral("-") : languages));
    print(QStringLiteral("country: %1").arg(answer->geoIpCountry.value_or(QStringLiteral("-"))));
}

#include "Orthova_for_Desktop/API/TNBackendService.h"

#include "TNBase/PlatformType.h"
#include "TNServices/TranslationEndpoint.h"

#include <QUuid>

namespace Orthova {

QCoro::Task<std::vector<TNServices::TranslatedText>> TNBackendService::translate(QStringList texts,
                                                                                 TranslationLanguage from,
                                                                                 TranslationLanguage to,
                                                                                 TNNetworking::Networking &client) {
    TNServices::TranslationEndpoint endpoint(
        {from.rawValue(), to.rawValue(), std::nullopt, std::nullopt, std::move(texts)}, TNBase::PlatformType::desktop);
    const auto answer = co_await client.perform(std::move(endpoint));
    const QUuid submissionId = QUuid::createUuid();
    std::vector<TNServices::TranslatedText> translations;
    translations.reserve(answer.first.translatedPayload.size());
    for (const auto &sentence : answer.first.translatedPayload)
        translations.emplace_back(sentence.text, sentence.translation, submissionId);
    co_return translations;
}

}  // namespace Orthova

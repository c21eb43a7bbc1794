#include "Orthova_for_Desktop/Paraphrasing/TavrinParaphraserClient.h"

#include "Orthova_for_Desktop/Paraphrasing/TavrinParaphraser.h"

namespace Orthova {

QCoro::Task<std::optional<QString>> TavrinParaphraserClient::paraphrase(QString text, ParaphrasingMode mode,
                                                                        SupportedLanguageVariant variant,
                                                                        bool isAccountPremium,
                                                                        Platform::CancellationToken token) {
    const ParaphraserCore::ParaphraseResult result = co_await TavrinParaphraser::getParaphrasingFor(
        std::move(text), std::move(mode), variant, isAccountPremium, 0, std::move(token));
    co_return result.beam;
}

}  // namespace Orthova

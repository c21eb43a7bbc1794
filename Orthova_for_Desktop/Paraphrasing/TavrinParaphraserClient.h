#pragma once

#include "Orthova_for_Desktop/Seams/ParaphraserClient.h"

namespace Orthova {

// The installed paraphraser client: one request to TavrinParaphraser, its first beam.
class TavrinParaphraserClient final : public ParaphraserClient {
public:
    QCoro::Task<std::optional<QString>> paraphrase(QString text, ParaphrasingMode mode,
                                                   SupportedLanguageVariant variant, bool isAccountPremium,
                                                   Platform::CancellationToken token) override;
};

}  // namespace Orthova

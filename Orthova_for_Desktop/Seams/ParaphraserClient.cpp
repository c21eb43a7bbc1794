#include "Orthova_for_Desktop/Seams/ParaphraserClient.h"

#include "Orthova_for_Desktop/Seams/NotBuiltYet.h"

namespace Orthova {

namespace {
class StandInParaphraserClient final : public ParaphraserClient {
public:
    QCoro::Task<std::optional<QString>> paraphrase(QString, ParaphrasingMode, SupportedLanguageVariant, bool,
                                                   Platform::CancellationToken) override {
        m_notBuiltYet("paraphrase(text:mode:variant:isAccountPremium:)");
        co_return std::nullopt;
    }

private:
    NotBuiltYet m_notBuiltYet{QStringLiteral("ParaphraserClient")};
};
}  // namespace

std::shared_ptr<ParaphraserClient> ParaphraserClient::makeStandIn() {
    return std::make_shared<StandInParaphraserClient>();
}

}  // namespace Orthova

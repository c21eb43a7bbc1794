#include "Platform/LanguageModel/SystemLanguageModel.h"

#include <stdexcept>
#include <utility>

namespace Platform {

namespace {

// The model of a platform without one.
class UnavailableLanguageModel final : public LanguageModelBackend {
public:
    Availability availability() const override { return {false, UnavailableReason::deviceNotEligible}; }
    QStringList supportedLanguageCodes() const override { return {}; }
    QCoro::Task<QString> respond(QStringList, QString, GenerationOptions, CancellationToken) override {
        throw std::runtime_error("no on-device language model on this system");
        co_return QString();
    }
};

QString unavailableReasonName(SystemLanguageModel::UnavailableReason reason) {
    switch (reason) {
    case SystemLanguageModel::UnavailableReason::deviceNotEligible:
        return QStringLiteral("deviceNotEligible");
    case SystemLanguageModel::UnavailableReason::appleIntelligenceNotEnabled:
        return QStringLiteral("appleIntelligenceNotEnabled");
    case SystemLanguageModel::UnavailableReason::modelNotReady:
        return QStringLiteral("modelNotReady");
    case SystemLanguageModel::UnavailableReason::other:
        break;
    }
    return QStringLiteral("other");
}

}  // namespace

SystemLanguageModel SystemLanguageModel::defaultModel() {
    return SystemLanguageModel(std::make_shared<UnavailableLanguageModel>());
}

SystemLanguageModel::SystemLanguageModel(std::shared_ptr<LanguageModelBackend> backend)
    : m_backend(std::move(backend)) {}

SystemLanguageModel::Availability SystemLanguageModel::availability() const { return m_backend->availability(); }

QStringList SystemLanguageModel::supportedLanguageCodes() const { return m_backend->supportedLanguageCodes(); }

QString availabilityDescription(const SystemLanguageModel::Availability &availability) {
    if (availability.isAvailable)
        return QStringLiteral("available");
    return QStringLiteral("unavailable(%1)")
        .arg(unavailableReasonName(availability.reason.value_or(SystemLanguageModel::UnavailableReason::other)));
}

LanguageModelSession::LanguageModelSession(SystemLanguageModel model, QStringList instructions)
    : m_model(std::move(model)), m_instructions(std::move(instructions)) {}

QCoro::Task<QString> LanguageModelSession::respond(QString prompt, GenerationOptions options, CancellationToken token) {
    co_return co_await m_model.backend()->respond(m_instructions, std::move(prompt), options, token);
}

}  // namespace Platform

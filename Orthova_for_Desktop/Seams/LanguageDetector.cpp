#include "Orthova_for_Desktop/Seams/LanguageDetector.h"

#include "Orthova_for_Desktop/Seams/NotBuiltYet.h"
#include "Platform/Json/Json.h"

namespace Orthova {

using namespace Platform;

namespace {

const QString errorDomain = QStringLiteral("Orthova.LanguageDetector");

PlatformError detectorError(std::int64_t code, const char *text) {
    return PlatformError(errorDomain, code,
                         {{QString::fromLatin1(PlatformError::localizedDescriptionKey), nlohmann::json(text)}});
}

// Detects nothing.
class StandInLanguageDetector final : public LanguageDetector {
public:
    QCoro::Task<DetectionResult> detect(QString) override {
        m_notBuiltYet("detect(_:)");
        co_return DetectionResult::failure(nothingDetectedYet());
    }
    QCoro::Task<void> update(QString) override {
        m_notBuiltYet("update(_:)");
        co_return;
    }

private:
    NotBuiltYet m_notBuiltYet{QStringLiteral("LanguageDetector")};
};

}  // namespace

LanguageDetector::DetectionResult LanguageDetector::DetectionResult::detected(SupportedLanguageVariant variant) {
    return {Case::variant, variant, {}, std::nullopt};
}

LanguageDetector::DetectionResult LanguageDetector::DetectionResult::unsupported(QString code) {
    return {Case::unsupported, std::nullopt, std::move(code), std::nullopt};
}

LanguageDetector::DetectionResult LanguageDetector::DetectionResult::failure(PlatformError error) {
    return {Case::failure, std::nullopt, {}, std::move(error)};
}

QString LanguageDetector::DetectionResult::description() const {
    switch (value) {
    case Case::variant:
        return QStringLiteral("variant(%1)").arg(variant ? variant->rawValue() : QString());
    case Case::unsupported:
        return QStringLiteral("unsupported(%1)").arg(code);
    case Case::failure:
        return QStringLiteral("failure(%1)").arg(error ? error->description() : QString());
    }
    return {};
}

PlatformError LanguageDetector::nothingDetectedYet() { return detectorError(0, "No language detected yet"); }

PlatformError LanguageDetector::noLanguageInAnswer() { return detectorError(1, "The answer names no language"); }

LanguageDetector::LanguageDetector() : sourceLanguage(DetectionResult::failure(nothingDetectedYet())) {}

LanguageDetector::~LanguageDetector() = default;

std::shared_ptr<LanguageDetector> LanguageDetector::makeStandIn() {
    return std::make_shared<StandInLanguageDetector>();
}

}  // namespace Orthova

#include "moc_LanguageDetector.cpp"

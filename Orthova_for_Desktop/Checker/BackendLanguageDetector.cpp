#include "Orthova_for_Desktop/Checker/BackendLanguageDetector.h"

#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Platform/Errors/PlatformErrorBridge.h"
#include "TNBase/PlatformType.h"
#include "TNNetworking/HTTPNetworking.h"
#include "TNNetworking/NetworkingError.h"
#include "TNServices/LanguageDetectionEndpoint.h"

namespace Orthova {

using namespace Platform;

namespace {
const Logger &backendLanguageDetectorLog() { return appLogger(u"LanguageDetector"); }
}  // namespace

BackendLanguageDetector::BackendLanguageDetector(TNNetworking::Networking &networking) : m_networking(networking) {}

TNNetworking::Networking &BackendLanguageDetector::defaultNetworking() {
    return TNNetworking::HTTPNetworking::sharedAPI();
}

QCoro::Task<LanguageDetector::DetectionResult> BackendLanguageDetector::detect(QString text) {
    co_return co_await detect(std::move(text), CancellationToken());
}

QCoro::Task<LanguageDetector::DetectionResult> BackendLanguageDetector::detect(QString text, CancellationToken token) {
    TNServices::LanguageDetectionEndpoint endpoint({std::move(text)}, TNBase::PlatformType::desktop);
    QString code;
    try {
        const auto answer = co_await m_networking.perform(std::move(endpoint), false, token);
        code = answer.first.data.language;
    } catch (const TNNetworking::NetworkingError &error) {
        if (!token.isCancelled())
            backendLanguageDetectorLog().error("❌🗯️ %s > language detection failed: %{public}s", "detect(_:)",
                                               error.description());
        co_return DetectionResult::failure(bridgedPlatformError(std::current_exception()));
    }
    // closestTo("") would name the first variant.
    if (code.isEmpty())
        co_return DetectionResult::failure(noLanguageInAnswer());
    if (const std::optional<SupportedLanguageVariant> variant = SupportedLanguageVariant::closestTo(code))
        co_return DetectionResult::detected(*variant);
    co_return DetectionResult::unsupported(code);
}

QCoro::Task<void> BackendLanguageDetector::update(QString text) {
    m_runningUpdate.cancel();
    m_runningUpdate = CancellationSource();
    const CancellationToken token = m_runningUpdate.token();
    std::optional<DetectionResult> result;
    try {
        result = co_await detect(std::move(text), token);
    } catch (const CancellationError &) {
        // Superseded: the newer update publishes.
    }
    if (result && !token.isCancelled())
        sourceLanguage.set(*result);
}

}  // namespace Orthova

#include "moc_BackendLanguageDetector.cpp"

#include "ParaphraserCore/ParaphraserCoreError.h"

#include "OVCore/EngineErrorDefinitions.h"

template class OVCore::EngineError<ParaphraserCore::ParaphraserCoreErrorVocabulary>;

namespace ParaphraserCore {

[[maybe_unused]] const bool paraphraserCoreErrorBridged = Platform::registerPlatformErrorBridge<ParaphraserCoreError>(
    "ParaphraserCore.ParaphraserCoreError",
    [](const ParaphraserCoreError &error) { return std::int64_t(error.category()); });

std::optional<ParaphraserCoreErrorCategory> ParaphraserCoreErrorVocabulary::categoryOfOwnName(const QString &name) {
    if (name == QLatin1StringView("AccessDenied"))
        return Category::premiumRequired;
    return std::nullopt;
}

QString ParaphraserCoreErrorVocabulary::ownCategoryText(Category category) {
    return category == Category::premiumRequired ? QStringLiteral("Premium account required")
                                                 : QStringLiteral("Mode is not supported for the selected language");
}

}  // namespace ParaphraserCore

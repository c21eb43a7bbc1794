#include "OVCore/TextFieldError.h"

#include "OVCore/EngineErrorDefinitions.h"

namespace OVCore {

template class EngineError<TextFieldErrorVocabulary>;

[[maybe_unused]] const bool textFieldErrorBridged = Platform::registerPlatformErrorBridge<TextFieldError>(
    "OVCore.TextFieldError", [](const TextFieldError &error) { return std::int64_t(error.category()); });

std::optional<TextFieldErrorCategory> TextFieldErrorVocabulary::categoryOfOwnName(const QString &name) {
    static constexpr std::array<std::pair<const char *, Category>, 3> names{{
        {"TooManyErrors", Category::tooManyMistakes},
        {"AccessDenied", Category::invalidCredentials},
        {"NoopLanguage", Category::languageNotSupported},
    }};
    return engine_error::lookUp(names, name);
}

QString TextFieldErrorVocabulary::ownCategoryText(Category category) {
    return category == Category::premiumNeeded ? QStringLiteral("Premium account required")
                                               : QStringLiteral("Too many grammar or spelling mistakes in the input");
}

}  // namespace OVCore

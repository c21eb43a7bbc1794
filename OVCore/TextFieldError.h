#pragma once

#include "OVCore/EngineError.h"

#include <QString>

#include <optional>

namespace OVCore {

enum class TextFieldErrorCategory {
    invalidJSContext,
    invalidInput,
    invalidRequest,
    invalidResponse,
    invalidCredentials,
    premiumNeeded,
    tooManyMistakes,
    inputTooLong,
    languageNotSupported,
    runtimeError,
    cancelled,
    connectionError,
    tooManyRequests,
    sessionLimitExceeded,
    invalidSession,
    unspecific,
};

// What the checking engine says beyond what every core says.
struct TextFieldErrorVocabulary {
    using Category = TextFieldErrorCategory;
    static std::optional<Category> categoryOfOwnName(const QString &name);
    static QString ownCategoryText(Category category);
};

// The error every text-field operation throws.
using TextFieldError = EngineError<TextFieldErrorVocabulary>;
extern template class EngineError<TextFieldErrorVocabulary>;

}  // namespace OVCore

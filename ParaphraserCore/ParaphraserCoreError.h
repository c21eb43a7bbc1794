#pragma once

#include "OVCore/EngineError.h"

#include <QString>

#include <optional>

namespace ParaphraserCore {

enum class ParaphraserCoreErrorCategory {
    invalidJSContext,
    invalidInput,
    invalidRequest,
    invalidResponse,
    invalidCredentials,
    premiumRequired,
    inputTooLong,
    languageNotSupported,
    modeNotSupportedForLanguage,
    runtimeError,
    cancelled,
    connectionError,
    tooManyRequests,
    sessionLimitExceeded,
    invalidSession,
    unspecific,
};

// What the paraphrasing core says beyond what every core says.
struct ParaphraserCoreErrorVocabulary {
    using Category = ParaphraserCoreErrorCategory;
    static std::optional<Category> categoryOfOwnName(const QString &name);
    static QString ownCategoryText(Category category);
};

// The error of every paraphrase request.
using ParaphraserCoreError = OVCore::EngineError<ParaphraserCoreErrorVocabulary>;

}  // namespace ParaphraserCore

extern template class OVCore::EngineError<ParaphraserCore::ParaphraserCoreErrorVocabulary>;

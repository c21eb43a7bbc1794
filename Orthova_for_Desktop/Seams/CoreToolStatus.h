#pragma once

#include "Platform/Errors/PlatformError.h"

#include <QString>

#include <exception>
#include <optional>
#include <string>
#include <variant>

namespace Orthova {

// What a tool card shows.
struct CoreToolStatus {
    enum class Kind {
        proposal,
        unsupportedLanguage,
        error,
        loading,
        tooManyRequests,
        premiumTeaser,
        freeUserCharactersLimitReached,
        premiumCharactersLimitReached,
        aiToolsCharactersLimitReached,
    };

    Kind kind = Kind::loading;
    // proposal: the text sent.
    QString inputText;
    // proposal: the tool's answer; unsupportedLanguage: the language as reported.
    QString suggestion;

    static CoreToolStatus proposal(QString inputText, QString suggestion) {
        return {Kind::proposal, std::move(inputText), std::move(suggestion)};
    }
    static CoreToolStatus unsupportedLanguage(QString language) {
        return {Kind::unsupportedLanguage, {}, std::move(language)};
    }
    static CoreToolStatus of(Kind kind) { return {kind, {}, {}}; }

    // The unsupported language of an unsupportedLanguage status.
    const QString &language() const { return suggestion; }

    // For logs.
    QString description() const;

    bool operator==(const CoreToolStatus &) const = default;
};

// Why a tool card sent no request.
class CoreToolsError final : public std::exception {
public:
    enum class Kind {
        failedToDetectLanguageOfSource,
        undefinedFocusElement,
        unsupportedLanguage,
        languageDetectionFailed,
        emptySource,
        emptyResult,
        noSentence,
        noActiveApp,
    };

    static CoreToolsError failedToDetectLanguageOfSource(std::optional<Platform::PlatformError> underlyingError,
                                                         std::optional<QString> context);
    static CoreToolsError undefinedFocusElement(QString message);
    static CoreToolsError unsupportedLanguage(QString language);
    static CoreToolsError languageDetectionFailed(Platform::PlatformError error);
    static CoreToolsError of(Kind kind);

    Kind kind() const { return m_kind; }
    // failedToDetectLanguageOfSource's underlying error, languageDetectionFailed's error.
    const std::optional<Platform::PlatformError> &underlyingError() const { return m_underlyingError; }
    // failedToDetectLanguageOfSource's context, undefinedFocusElement's message,
    // unsupportedLanguage's language.
    const std::optional<QString> &text() const { return m_text; }

    // The case and its payload, as logs print it.
    QString description() const;
    const char *what() const noexcept override { return m_what.c_str(); }

private:
    CoreToolsError(Kind kind, std::optional<Platform::PlatformError> underlyingError, std::optional<QString> text);

    Kind m_kind;
    std::optional<Platform::PlatformError> m_underlyingError;
    std::optional<QString> m_text;
    std::string m_what;
};

}  // namespace Orthova

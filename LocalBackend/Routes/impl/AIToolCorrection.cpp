#include "LocalBackend/Routes/impl/AIToolCorrection.h"

#include "LocalBackend/Checking/Corrections.h"
#include "LocalBackend/Checking/LanguageVariants.h"
#include "LocalBackend/Checking/TextCheck.h"
#include "LocalBackend/Checking/Utf8Text.h"

#include <QRegularExpression>

#include <unicode/locid.h>

namespace LocalBackend {

namespace {

struct AIToolPrompt {
    QString languageName;
    QString userText;
};

std::optional<AIToolPrompt> aiToolPromptIn(const QString &prompt) {
    // The language line, its empty line, the task's paragraph and the empty line after it.
    static const QRegularExpression layout(
        QStringLiteral("(?:^|\\n)You MUST respond in ([^\\n]+)\\.\\n\\n(?:[^\\n]|\\n(?!\\n))*\\n\\n"));
    const QRegularExpressionMatch match = layout.match(prompt);
    if (!match.hasMatch())
        return std::nullopt;
    return AIToolPrompt{match.captured(1), prompt.mid(match.capturedEnd())};
}

std::string variantCodeNamed(const QString &languageName) {
    const std::string wanted = languageName.toStdString();
    const icu::Locale english("en", "US");
    for (const LanguageVariant *variant : LanguageVariants::installed()) {
        UErrorCode status = U_ZERO_ERROR;
        const icu::Locale locale = icu::Locale::forLanguageTag(variant->code, status);
        icu::UnicodeString displayName;
        std::string name;
        if (U_SUCCESS(status) && locale.getDisplayLanguage(english, displayName).toUTF8String(name) == wanted)
            return variant->code;
    }
    return "auto";
}

}  // namespace

std::optional<std::string> locallyCorrectedText(const QString &prompt,
                                                const std::shared_ptr<const GrammarEngine> &grammar) {
    const std::optional<AIToolPrompt> parsed = aiToolPromptIn(prompt);
    if (!parsed)
        return std::nullopt;
    CheckRequest request;
    request.text = icu::UnicodeString::fromUTF8(parsed->userText.toStdString());
    request.language.language = variantCodeNamed(parsed->languageName);
    request.grammar = grammar;
    const std::optional<CheckResult> checked = checkText(request);
    if (!checked)
        return parsed->userText.toStdString();
    return utf8(withCorrectionsApplied(request.text, checked->matches));
}

}  // namespace LocalBackend

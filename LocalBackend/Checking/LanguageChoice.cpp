#include "LocalBackend/Checking/LanguageChoice.h"

#include <algorithm>

namespace LocalBackend {

namespace {
const LanguageVariant *installedVariant(const std::string &code) {
    const LanguageVariant *variant = LanguageVariants::named(code);
    return variant && LanguageVariants::isInstalled(*variant) ? variant : nullptr;
}

LanguageChoice variantOfLanguage(const LanguageRequest &request, const std::string &language) {
    if (const auto chosen = request.languageVariants.find(language); chosen != request.languageVariants.end())
        return {chosen->second, installedVariant(chosen->second)};
    for (const LanguageVariant &variant : LanguageVariants::all()) {
        if (variant.code == language || variant.code.starts_with(language + "-"))
            return {variant.code, installedVariant(variant.code)};
    }
    return {language, nullptr};
}

bool isLanguage(const std::string &code) { return !code.empty() && code != "none" && code != "un"; }
}  // namespace

LanguageChoice chooseLanguage(const LanguageRequest &request, const LanguageGuess &guess) {
    if (request.language != "auto")
        return {request.language, installedVariant(request.language)};
    const auto &preferred = request.preferredLanguages;
    const bool limited = request.forcePreferredLanguages && !preferred.empty();
    if (guess.reliable) {
        for (const std::string &code : guess.codes) {
            if (!limited || std::find(preferred.begin(), preferred.end(), code) != preferred.end())
                return variantOfLanguage(request, code);
        }
    }
    if (isLanguage(request.motherTongue))
        return variantOfLanguage(request, request.motherTongue);
    if (!preferred.empty())
        return variantOfLanguage(request, preferred.front());
    return {"und", nullptr};
}

}  // namespace LocalBackend

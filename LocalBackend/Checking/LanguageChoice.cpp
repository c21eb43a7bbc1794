#include "LocalBackend/Checking/LanguageChoice.h"

#include <algorithm>

namespace LocalBackend {

namespace {
const LanguageVariant *installedVariant(const std::string &code) {
    const LanguageVariant *variant = LanguageVariants::named(code);
    return variant && LanguageVariants::isInstalled(*variant) ? variant : nullptr;
}

const LanguageVariant *variantOfLanguage(const LanguageRequest &request, const std::string &language) {
    if (const auto chosen = request.languageVariants.find(language); chosen != request.languageVariants.end())
        return installedVariant(chosen->second);
    for (const LanguageVariant &variant : LanguageVariants::all()) {
        if (variant.code == language || variant.code.starts_with(language + "-"))
            return installedVariant(variant.code);
    }
    return nullptr;
}

bool isLanguage(const std::string &code) { return !code.empty() && code != "none" && code != "un"; }
}  // namespace

const LanguageVariant *chooseVariant(const LanguageRequest &request, const LanguageGuess &guess) {
    if (request.language != "auto")
        return installedVariant(request.language);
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
    return nullptr;
}

}  // namespace LocalBackend

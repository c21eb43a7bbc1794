#pragma once

#include "LocalBackend/Checking/LanguageVariants.h"
#include "LocalBackend/LanguageDetection.h"

#include <map>
#include <string>
#include <vector>

namespace LocalBackend {

// The language members of a check request.
struct LanguageRequest {
    std::string language;  // "auto" or a variant code
    std::vector<std::string> preferredLanguages;
    bool forcePreferredLanguages = false;
    std::map<std::string, std::string> languageVariants;  // language code -> variant code
    std::string motherTongue;                             // a language code, "none" or empty
};

struct LanguageChoice {
    std::string code;                          // "en-US", "th"; "und" when "auto" found none
    const LanguageVariant *variant = nullptr;  // its installed variant, if any
};

// The language to check in: the requested one, or for "auto" the guessed language (among the
// preferred ones when forced), else the mother tongue, else the first preferred language, each
// mapped through languageVariants or to its first variant. No variant when that variant has no
// installed dictionary.
LanguageChoice chooseLanguage(const LanguageRequest &request, const LanguageGuess &guess);

inline const LanguageVariant *chooseVariant(const LanguageRequest &request, const LanguageGuess &guess) {
    return chooseLanguage(request, guess).variant;
}

}  // namespace LocalBackend

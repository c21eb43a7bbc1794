#pragma once

#include "LocalBackend/Checking/CheckMatch.h"
#include "LocalBackend/Checking/LanguageChoice.h"
#include "LocalBackend/Checking/TextSegmentation.h"

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace LocalBackend {

class GrammarEngine;

struct CheckRequest {
    icu::UnicodeString text;
    LanguageRequest language;
    std::vector<std::string> dictionary;  // the user's own words
    std::set<std::string> disabledRules;
    // English grammar, when the route has it.
    std::shared_ptr<const GrammarEngine> grammar;
};

struct CheckResult {
    // The language checked in; for "auto" the text's language even where no dictionary serves
    // it, and then without variant or matches.
    std::string languageCode;
    std::string languageName;
    const LanguageVariant *variant = nullptr;
    std::vector<TextRange> sentences;
    std::vector<CheckMatch> matches;  // in the answer's order
};

// Checks the text in the chosen variant: spelling, every rule and, for English with a ready
// grammar engine, Harper's grammar (waiting for it at most its lint time-out). Nothing when
// no installed dictionary serves the requested language; for "auto", only the sentences of a
// text in a language without one. From any thread but the JSActor's.
std::optional<CheckResult> checkText(const CheckRequest &request);

}  // namespace LocalBackend

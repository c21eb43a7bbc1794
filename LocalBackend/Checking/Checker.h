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
    const LanguageVariant *language = nullptr;
    std::vector<TextRange> sentences;
    std::vector<CheckMatch> matches;  // in the answer's order
};

// Checks the text in the chosen variant: spelling, every rule and, for English with a ready
// grammar engine, Harper's grammar (waiting for it at most its lint time-out). Nothing when
// no installed dictionary serves the language. From any thread but the JSActor's.
std::optional<CheckResult> checkText(const CheckRequest &request);

}  // namespace LocalBackend

#pragma once

#include "LocalBackend/Checking/CheckMatch.h"
#include "LocalBackend/Checking/LanguageChoice.h"
#include "LocalBackend/Checking/TextSegmentation.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace LocalBackend {

struct CheckRequest {
    icu::UnicodeString text;
    LanguageRequest language;
    std::vector<std::string> dictionary;  // the user's own words
    std::set<std::string> disabledRules;
};

struct CheckResult {
    const LanguageVariant *language = nullptr;
    std::vector<TextRange> sentences;
    std::vector<CheckMatch> matches;  // in the answer's order
};

// Checks the text in the chosen variant: spelling and every rule. Nothing when no installed
// dictionary serves the language. From any thread.
std::optional<CheckResult> checkText(const CheckRequest &request);

}  // namespace LocalBackend

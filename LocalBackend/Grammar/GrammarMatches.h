#pragma once

#include "LocalBackend/Checking/CheckMatch.h"
#include "LocalBackend/Checking/TextSegmentation.h"
#include "LocalBackend/Grammar/GrammarLint.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace LocalBackend {

// Harper's dialect for an English variant code ("en-US", "en-GB", "en-AU", "en-CA").
std::optional<HarperDialect> harperDialect(const std::string &variantCode);

// What Harper's lints are filtered by.
struct GrammarFilter {
    const icu::UnicodeString &text;
    const std::vector<TextRange> &words;
    const std::vector<std::string> &dictionary;  // the user's own words
    const std::set<std::string> &disabledRules;
};

// The matches of Harper's lints. Spelling lints are left to the spell checker; a lint whose
// span leaves the text is dropped (logged), and so is one over a word of the user's
// dictionary or of a disabled rule. At most five replacements each, the best first.
std::vector<CheckMatch> grammarMatches(const std::vector<GrammarLint> &lints, const GrammarFilter &filter);

// Whether a lint of Harper's kind and rule is a hint for text that is not wrong, shown only at
// the picky level: style, readability, wordiness, redundancy, enhancements, another dialect's
// word, the list comma, the comma after a discourse marker, typographic preferences.
bool isLintPicky(const std::string &kind, const std::string &rule);

// "HARPER_" + the kind and the rule in upper snake case: "HARPER_WORD_CHOICE_MODAL_OF".
std::string harperRuleId(const std::string &kind, const std::string &rule);

}  // namespace LocalBackend

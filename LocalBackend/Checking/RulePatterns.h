#pragma once

#include <unicode/regex.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace LocalBackend {

// A pattern of our rules (ICU syntax) and, for one that opens with a look-behind, the places
// where its matches can start: ICU tries such a pattern at every place of the text, which cost
// a check of 2,000 characters over a millisecond a rule.
struct RulePattern {
    RulePattern(std::string pattern, uint32_t flags = 0, std::string starts = {})
        : pattern(std::move(pattern)), flags(flags), starts(std::move(starts)) {}

    std::string pattern;
    uint32_t flags = 0;  // ICU's URegexpFlag bits
    // A pattern that matches, with the same flags, wherever `pattern` has a match starting (it
    // without the look-behind, or a part of it); empty: every place is tried.
    std::string starts;
};

// Calls found with each match of rule in text, left to right, as ICU's own search of the whole
// text finds them. Nothing when a pattern does not compile.
void forEachMatch(const RulePattern &rule, const icu::UnicodeString &text,
                  const std::function<void(const icu::RegexMatcher &)> &found);

}  // namespace LocalBackend

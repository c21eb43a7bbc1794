#pragma once

#include "LocalBackend/Checking/Checker.h"

#include <optional>

namespace LocalBackend {

// A rewrite of a sentence: the checker's first replacement applied at each match that has
// one (earlier matches win where they overlap), with how much of the sentence it kept.
struct Rewrite {
    icu::UnicodeString text;
    int similarity = 100;  // percent of UTF-16 units left as they were
};

// Nothing when the checker has no replacement for the sentence.
std::optional<Rewrite> rewriteSentence(const icu::UnicodeString &sentence, const CheckResult &checked);

// The text with its English contractions written out ("It's" gives "It is", "can't"
// "cannot"); nothing when it holds none.
std::optional<icu::UnicodeString> withContractionsWrittenOut(const icu::UnicodeString &text);

}  // namespace LocalBackend

#pragma once

#include "LocalBackend/Checking/CheckMatch.h"
#include "LocalBackend/Checking/TextSegmentation.h"

#include <set>
#include <string>
#include <vector>

namespace LocalBackend {

// What the rules look at: the text with its sentences and words.
struct CheckedText {
    const icu::UnicodeString &text;
    const std::vector<TextRange> &sentences;
    const std::vector<TextRange> &words;
    std::string language;  // the variant code
};

// Sentences of more words than this are marked (picky).
inline constexpr std::size_t longSentenceWords = 40;

// The matches of every rule but spelling whose id is not in disabledRules: repeated words,
// double spaces, spaces before punctuation, lower-case sentence starts, repeated punctuation,
// wordy phrases (English, premium and picky), learner errors (English: "more better", "a
// informations", "he don't", "I am agree", "didn't see nobody", "everybody have", "she can
// sings") and over-long sentences (picky).
std::vector<CheckMatch> ruleMatches(const CheckedText &checked, const std::set<std::string> &disabledRules);

}  // namespace LocalBackend

#pragma once

#include <string>
#include <vector>

namespace LocalBackend {

class SuggestionLexicon;

// Hunspell's suggestions for typed, the likeliest first by suggestionScore with the counts of
// the lexicon (a phrase counts as its rarest word), ties in Hunspell's order. Without a
// lexicon, Hunspell's order is kept.
std::vector<std::string> rankSuggestions(const std::string &typed, const std::vector<std::string> &suggestions,
                                         const SuggestionLexicon *lexicon);

}  // namespace LocalBackend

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

struct ScoredSuggestion {
    std::string spelling;
    double score = 0;  // lower is likelier
    // Among the first three of Hunspell's own order, which has its own evidence.
    bool hunspellsFirst = false;
};

// The suggestions' spellings by score, ties in their order, each once (spellings that differ in
// case only are one), except that one of Hunspell's first three stays within the first `shown`
// unless its score is worse than the one it would give way to by more than a clear margin.
std::vector<std::string> rankedSpellings(std::vector<ScoredSuggestion> suggestions, std::size_t shown);

}  // namespace LocalBackend

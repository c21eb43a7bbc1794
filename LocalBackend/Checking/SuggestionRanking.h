#pragma once

#include <string>
#include <vector>

namespace LocalBackend {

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

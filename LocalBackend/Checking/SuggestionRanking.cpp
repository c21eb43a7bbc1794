#include "LocalBackend/Checking/SuggestionRanking.h"

#include "LocalBackend/Checking/SuggestionLexicon.h"

#include <algorithm>

namespace LocalBackend {

std::vector<std::string> rankSuggestions(const std::string &typed, const std::vector<std::string> &suggestions,
                                         const SuggestionLexicon *lexicon) {
    if (!lexicon)
        return suggestions;
    struct Candidate {
        double score;
        std::size_t order;
    };
    std::vector<Candidate> candidates;
    candidates.reserve(suggestions.size());
    for (std::size_t index = 0; index < suggestions.size(); ++index) {
        const std::string &suggestion = suggestions[index];
        candidates.push_back({suggestionScore(typed, suggestion, lexicon->phraseCount(suggestion)), index});
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate &left, const Candidate &right) { return left.score < right.score; });
    std::vector<std::string> ranked;
    ranked.reserve(candidates.size());
    for (const Candidate &candidate : candidates)
        ranked.push_back(suggestions[candidate.order]);
    return ranked;
}

}  // namespace LocalBackend

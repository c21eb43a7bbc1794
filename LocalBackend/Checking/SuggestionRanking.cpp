#include "LocalBackend/Checking/SuggestionRanking.h"

#include "LocalBackend/Checking/SuggestionLexicon.h"

#include <algorithm>
#include <limits>

namespace LocalBackend {

namespace {

// How often the rarest word of suggestion is used.
std::int64_t rarestCount(const SuggestionLexicon &lexicon, const std::string &suggestion) {
    std::int64_t rarest = std::numeric_limits<std::int64_t>::max();
    std::size_t start = 0;
    while (start < suggestion.size()) {
        const std::size_t end = std::min(suggestion.find(' ', start), suggestion.size());
        if (end > start) {
            std::string word = suggestion.substr(start, end - start);
            std::transform(word.begin(), word.end(), word.begin(),
                           [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
            rarest = std::min(rarest, lexicon.count(word));
        }
        start = end + 1;
    }
    return rarest == std::numeric_limits<std::int64_t>::max() ? 0 : rarest;
}

}  // namespace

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
        candidates.push_back({suggestionScore(typed, suggestion, rarestCount(*lexicon, suggestion)), index});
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

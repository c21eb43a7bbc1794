#include "LocalBackend/Checking/SuggestionRanking.h"

#include <algorithm>

namespace LocalBackend {

namespace {
// A score this much worse (about tenfold less likely) is clear evidence against a suggestion.
constexpr double clearMargin = 1.0;

std::string foldedCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
    return text;
}
}  // namespace

std::vector<std::string> rankedSpellings(std::vector<ScoredSuggestion> suggestions, std::size_t shown) {
    std::stable_sort(suggestions.begin(), suggestions.end(),
                     [](const auto &left, const auto &right) { return left.score < right.score; });
    std::vector<ScoredSuggestion> distinct;
    for (ScoredSuggestion &suggestion : suggestions) {
        const std::string lower = foldedCase(suggestion.spelling);
        const auto same = std::find_if(distinct.begin(), distinct.end(),
                                       [&](const auto &kept) { return foldedCase(kept.spelling) == lower; });
        if (same == distinct.end())
            distinct.push_back(std::move(suggestion));
        else
            same->hunspellsFirst = same->hunspellsFirst || suggestion.hunspellsFirst;
    }
    // Each of Hunspell's first three below the shown ones, close enough, changes places with the
    // least likely shown one that is not one of them; each part then goes by score.
    const std::size_t shownCount = std::min(shown, distinct.size());
    for (std::size_t index = shownCount; index < distinct.size(); ++index) {
        if (!distinct[index].hunspellsFirst)
            continue;
        std::size_t place = shownCount;
        while (place > 0 && distinct[place - 1].hunspellsFirst)
            --place;
        if (place > 0 && distinct[index].score - distinct[place - 1].score <= clearMargin)
            std::swap(distinct[place - 1], distinct[index]);
    }
    const auto byScore = [](const auto &left, const auto &right) { return left.score < right.score; };
    const auto firstHidden = distinct.begin() + std::ptrdiff_t(shownCount);
    std::stable_sort(distinct.begin(), firstHidden, byScore);
    std::stable_sort(firstHidden, distinct.end(), byScore);
    std::vector<std::string> spellings;
    spellings.reserve(distinct.size());
    for (ScoredSuggestion &suggestion : distinct)
        spellings.push_back(std::move(suggestion.spelling));
    return spellings;
}

}  // namespace LocalBackend

#include "LocalBackend/Checking/SpellChecker.h"

#include "LocalBackend/Checking/CheckMatch.h"
#include "LocalBackend/Checking/SuggestionLexicon.h"
#include "LocalBackend/Checking/SuggestionRanking.h"
#include "LocalBackend/Checking/WordFrequencies.h"

#include <hunspell/hunspell.hxx>

#include <QString>

#include <malloc.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <unordered_map>

namespace LocalBackend {

namespace {
// Bounds the cache of a long-running server; a full cache starts over.
constexpr std::size_t maximumCachedWords = 20000;
// Longer words are no slip of a known word, and Hunspell's search on them takes long.
constexpr std::size_t maximumSuggestedWordBytes = 60;
// Lexicon candidates weighed against the dictionary for one misspelling.
constexpr std::size_t checkedCandidates = 16;
// Added to the score of a name ("Leo") the dictionary knows only capitalised, when the
// misspelling was typed in lower case: people seldom type a name without its capital.
constexpr double nameInLowerCaseCost = 0.6;

// Whether word is written in Latin letters (marks, digits and punctuation aside): an English
// dictionary has nothing to suggest for other scripts, and Hunspell takes long to find that.
bool isLatin(const std::string &word) {
    const QString text = QString::fromStdString(word);
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        const QChar::Script script = c.script();
        return script == QChar::Script_Latin || script == QChar::Script_Common || script == QChar::Script_Inherited;
    });
}

std::string withCapital(std::string word) {
    if (!word.empty() && word[0] >= 'a' && word[0] <= 'z')
        word[0] = char(word[0] - 'a' + 'A');
    return word;
}

}  // namespace

struct SpellChecker::State {
    // Hunspell is not thread-safe.
    mutable std::mutex mutex;
    Hunspell hunspell;
    // Holds the frequencies' counts of its words: the list itself is not kept.
    std::unique_ptr<const SuggestionLexicon> lexicon;
    mutable std::unordered_map<std::string, std::vector<std::string>> cache;

    State(const LanguageVariant &variant, const WordFrequencies *frequencies)
        : hunspell(LanguageVariants::dictionaryFile(variant, ".aff").c_str(),
                   LanguageVariants::dictionaryFile(variant, ".dic").c_str()),
          lexicon(frequencies
                      ? SuggestionLexicon::ofDictionary(LanguageVariants::dictionaryFile(variant, ".dic"), *frequencies)
                      : nullptr) {}

    // How the dictionary spells candidate (lower case, words split by a space): as it is or
    // capitalised; empty when it knows neither.
    std::string dictionarySpelling(const std::string &candidate) {
        std::string spelled;
        std::size_t start = 0;
        while (start <= candidate.size()) {
            const std::size_t end = std::min(candidate.find(' ', start), candidate.size());
            std::string part = candidate.substr(start, end - start);
            if (!hunspell.spell(part)) {
                part = withCapital(part);
                if (!hunspell.spell(part))
                    return {};
            }
            spelled += (spelled.empty() ? "" : " ") + part;
            start = end + 1;
        }
        return spelled;
    }

    // The likeliest known words for word, in the case it was typed in. Called locked.
    std::vector<std::string> rankedWords(const std::string &word) {
        if (word.size() > maximumSuggestedWordBytes)
            return {};
        if (!lexicon)
            return hunspell.suggest(word);
        const bool upper = !word.empty() && word[0] >= 'A' && word[0] <= 'Z';
        std::vector<SuggestionLexicon::Candidate> known;
        for (SuggestionLexicon::Candidate &candidate : lexicon->candidates(word, checkedCandidates)) {
            std::string spelled = dictionarySpelling(candidate.spelling);
            if (spelled.empty())
                continue;
            if (!upper && spelled != candidate.spelling)
                candidate.score += nameInLowerCaseCost;
            known.push_back({upper ? withCapital(std::move(spelled)) : std::move(spelled), candidate.score});
        }
        if (known.empty() && isLatin(word))
            return rankSuggestions(word, hunspell.suggest(word), lexicon.get());
        std::stable_sort(known.begin(), known.end(),
                         [](const auto &left, const auto &right) { return left.score < right.score; });
        std::vector<std::string> found;
        for (SuggestionLexicon::Candidate &candidate : known)
            found.push_back(std::move(candidate.spelling));
        return found;
    }
};

std::shared_ptr<SpellChecker> SpellChecker::forVariant(const LanguageVariant &variant) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<SpellChecker>> checkers;
    const std::lock_guard lock(mutex);
    std::shared_ptr<SpellChecker> &checker = checkers[variant.code];
    if (!checker) {
        checker = std::make_shared<SpellChecker>(
            variant, variant.code.starts_with("en-") ? WordFrequencies::english() : nullptr);
        // The list, read and dropped, and the index's build leave tens of MiB free in the C
        // allocator.
        malloc_trim(0);
    }
    return checker;
}

SpellChecker::SpellChecker(const LanguageVariant &variant, std::shared_ptr<const WordFrequencies> frequencies)
    : d(std::make_unique<State>(variant, frequencies.get())) {}

SpellChecker::~SpellChecker() = default;

bool SpellChecker::isCorrect(const std::string &word) const {
    const std::lock_guard lock(d->mutex);
    return d->hunspell.spell(word);
}

std::vector<std::string> SpellChecker::suggestions(const std::string &word) const {
    const std::lock_guard lock(d->mutex);
    if (const auto cached = d->cache.find(word); cached != d->cache.end())
        return cached->second;
    const std::vector<std::string> ranked = distinctReplacements(d->rankedWords(word), maximumSuggestions);
    if (d->cache.size() >= maximumCachedWords)
        d->cache.clear();
    d->cache.emplace(word, ranked);
    return ranked;
}

}  // namespace LocalBackend

#include "LocalBackend/Checking/SpellChecker.h"

#include "LocalBackend/Checking/CheckMatch.h"
#include "LocalBackend/Checking/LexiconImage.h"
#include "LocalBackend/Checking/SuggestionLexicon.h"
#include "LocalBackend/Checking/SuggestionRanking.h"
#include "LocalBackend/Checking/TypingErrors.h"
#include "LocalBackend/Checking/WordFrequencies.h"
#include "LocalBackend/Checking/impl/AspellSuggestions.h"
#include "LocalBackend/LocalBackendAssets.h"

#include <hunspell/hunspell.hxx>

#include <QFile>
#include <QString>

#include <malloc.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>
#include <optional>
#include <string_view>
#include <unordered_map>

namespace LocalBackend {

namespace {
// Bounds the cache of a long-running server; a full cache starts over.
constexpr std::size_t maximumCachedWords = 20000;
// Longer words are no slip of a known word, and Hunspell's search on them takes long.
constexpr std::size_t maximumSuggestedWordBytes = 60;
// Lexicon candidates weighed against the dictionary for one misspelling.
constexpr std::size_t checkedCandidates = 16;
// Aspell's suggestions weighed beside the lexicon's for one misspelling.
constexpr std::size_t checkedAspellSuggestions = 10;
// Within this error cost (one slip of the finger) a candidate of the lexicon's is seldom beaten
// by a sound-alike of Aspell's, whose search takes about half a millisecond.
constexpr double oneSlipCost = 1.3;
// Past this error cost (about two slips and a half) no candidate of the lexicon's or Aspell's is
// likely what was meant, and Hunspell's slow search is asked too.
constexpr double doubtfulCost = 2.5;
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

// A word the frequency list holds this often is written so on purpose, whatever the dictionary
// says.
constexpr std::int64_t usedOnPurposeCount = 50;

bool isInterjection(const std::string &lower) {
    static constexpr std::string_view interjections[] = {
        "aha",  "argh", "aww", "duh", "eh", "er",  "erm", "hmm", "huh",  "meh", "mhm", "mm",   "nah", "ok", "ooh",
        "oops", "psst", "shh", "ugh", "uh", "uhm", "um",  "umm", "whoa", "wow", "yay", "yeah", "yep", "yup"};
    return std::find(std::begin(interjections), std::end(interjections), lower) != std::end(interjections);
}

bool hasLetterThriceOver(const std::string &word) {
    for (std::size_t i = 2; i < word.size(); ++i) {
        if (std::isalpha(static_cast<unsigned char>(word[i])) && word[i] == word[i - 1] && word[i] == word[i - 2])
            return true;
    }
    return false;
}

std::string asciiLower(std::string word) {
    std::transform(word.begin(), word.end(), word.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
    return word;
}

std::string asciiUpper(std::string word) {
    std::transform(word.begin(), word.end(), word.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; });
    return word;
}

std::string withCapital(std::string word) {
    if (!word.empty() && word[0] >= 'a' && word[0] <= 'z')
        word[0] = char(word[0] - 'a' + 'A');
    return word;
}

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Whether word is three letters or more with at most apostrophes between them: Hunspell's search
// takes tens of milliseconds, longest on hyphens and stray quotes, which it cannot mend anyway.
bool isPlainWord(const std::string &word) {
    return word.size() >= 3 && isAsciiLetter(word.front()) && isAsciiLetter(word.back()) &&
           std::all_of(word.begin(), word.end(), [](char c) { return isAsciiLetter(c) || c == '\''; });
}

// Whether Aspell's suggestion (lower case) may join the lexicon's: one word, not two joined by a
// hyphen (the lexicon weighs missed spaces itself), and a possessive only of a word in use, as
// Aspell makes one of every noun.
bool isAspellCandidate(const std::string &lower, const SuggestionLexicon &lexicon) {
    if (lower.find_first_of(" -") != std::string::npos)
        return false;
    return lower.find('\'') == std::string::npos || lexicon.count(lower) > 0;
}

}  // namespace

struct SpellChecker::State {
    // Hunspell is not thread-safe.
    mutable std::mutex mutex;
    Hunspell hunspell;
    // Holds the frequencies' counts of its words: the list itself is not kept.
    std::unique_ptr<const SuggestionLexicon> lexicon;
    // Sound-alike candidates the lexicon's deletions miss; only beside a lexicon, loaded when
    // first asked (its dictionary takes about 2 MB, and slips of the finger never need it).
    std::unique_ptr<AspellSuggestions> aspell;
    bool aspellLoaded = false;
    const std::string aspellLanguage;
    mutable std::unordered_map<std::string, std::vector<std::string>> cache;
    // Hunspell's verdict on each word seen: a check sends the whole text again after each
    // change, and the dictionary does not change.
    mutable std::unordered_map<std::string, bool> verdicts;
    // German writes every noun with a capital, so a capital there says nothing of a name.
    const bool capitalsMarkNames;

    State(const LanguageVariant &variant, std::unique_ptr<const SuggestionLexicon> words)
        : hunspell(LanguageVariants::dictionaryFile(variant, ".aff").c_str(),
                   LanguageVariants::dictionaryFile(variant, ".dic").c_str()),
          lexicon(std::move(words)),
          aspellLanguage(variant.dictionaryName),
          capitalsMarkNames(!variant.code.starts_with("de")) {}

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

    // The word in another case that the dictionary knows: in capitals, capitalised or in lower
    // case; for a word typed in lower case only when the frequency list knows it ("ok"), since a
    // slip in lower case is seldom an abbreviation. Called locked.
    std::optional<std::string> otherCase(const std::string &word) {
        const std::string lower = asciiLower(word);
        if (word == lower && !(lexicon && lexicon->count(lower) >= usedOnPurposeCount))
            return std::nullopt;
        for (std::string spelled : {asciiUpper(word), withCapital(asciiLower(word)), asciiLower(word)}) {
            if (spelled != word && hunspell.spell(spelled))
                return spelled;
        }
        return std::nullopt;
    }

    // The likeliest known words for word, in the case it was typed in. Called locked.
    std::vector<std::string> rankedWords(const std::string &word) {
        if (word.size() > maximumSuggestedWordBytes)
            return {};
        if (std::optional<std::string> spelled = otherCase(word)) {
            std::vector<std::string> found{std::move(*spelled)};
            std::vector<std::string> others = rankedLikelyWords(word);
            std::move(others.begin(), others.end(), std::back_inserter(found));
            return found;
        }
        return rankedLikelyWords(word);
    }

    // Aspell's speller, loaded on the first call; none when its dictionary is missing. Called
    // locked.
    AspellSuggestions *loadedAspell() {
        if (!aspellLoaded) {
            aspell = AspellSuggestions::forLanguage(aspellLanguage);
            aspellLoaded = true;
        }
        return aspell.get();
    }

    std::vector<std::string> rankedLikelyWords(const std::string &word) {
        if (!lexicon)
            return hunspell.suggest(word);
        if (!isLatin(word) || std::none_of(word.begin(), word.end(), isAsciiLetter))
            return {};
        const bool upper = !word.empty() && word[0] >= 'A' && word[0] <= 'Z';
        const bool inCapitals = upper && word.size() > 1 && asciiUpper(word) == word;
        std::vector<ScoredSuggestion> pool;
        const auto add = [&](const std::string &lower, double score, bool hunspellsFirst) {
            std::string spelled = dictionarySpelling(lower);
            if (spelled.empty())
                return;
            if (!upper && spelled != lower)
                score += nameInLowerCaseCost;
            spelled = inCapitals ? asciiUpper(std::move(spelled)) : upper ? withCapital(std::move(spelled)) : spelled;
            pool.push_back({std::move(spelled), score, hunspellsFirst});
        };
        // Words apart by a space or a hyphen weigh as the lexicon's own missed spaces do.
        const auto scored = [&](const std::string &lower) {
            std::string phrase = lower, joined;
            std::replace(phrase.begin(), phrase.end(), '-', ' ');
            std::remove_copy(phrase.begin(), phrase.end(), std::back_inserter(joined), ' ');
            const double split = joined.size() < lower.size() ? SuggestionLexicon::missedSpaceCost : 0.0;
            return suggestionScore(word, joined, lexicon->phraseCount(phrase)) + split;
        };
        for (const SuggestionLexicon::Candidate &candidate : lexicon->candidates(word, checkedCandidates))
            add(candidate.spelling, candidate.score, false);
        const auto within = [&](double cost) {
            return std::any_of(pool.begin(), pool.end(), [&](const ScoredSuggestion &suggestion) {
                return errorCost(word, suggestion.spelling) <= cost;
            });
        };
        if (!within(oneSlipCost) && loadedAspell()) {
            for (const std::string &suggestion : aspell->suggest(word, checkedAspellSuggestions)) {
                if (const std::string lower = asciiLower(suggestion); isAspellCandidate(lower, *lexicon))
                    add(lower, scored(lower), false);
            }
        }
        if (!within(doubtfulCost) && isPlainWord(word)) {
            const std::vector<std::string> hunspells = hunspell.suggest(word);
            for (std::size_t index = 0; index < hunspells.size(); ++index) {
                const std::string lower = asciiLower(hunspells[index]);
                add(lower, scored(lower), index < 3);
            }
        }
        return rankedSpellings(std::move(pool), maximumSuggestions);
    }
};

namespace {
// English suggestions' words: mapped from the build's image when it was made of this dictionary
// and list, else built from them.
std::unique_ptr<const SuggestionLexicon> lexiconOf(const LanguageVariant &variant) {
    if (!variant.code.starts_with("en-"))
        return nullptr;
    const std::string dictionary = LanguageVariants::dictionaryFile(variant, ".dic");
    const std::string list = QFile::encodeName(LocalBackendAssets::wordFrequencies()).toStdString();
    if (const std::optional<std::uint64_t> source = LexiconImage::sourceHash(dictionary, list)) {
        const std::string image = QFile::encodeName(LocalBackendAssets::englishLexiconImage()).toStdString();
        if (std::unique_ptr<SuggestionLexicon> mapped = LexiconImage::mapped(image, *source))
            return mapped;
    }
    const std::shared_ptr<const WordFrequencies> frequencies = WordFrequencies::english();
    return frequencies ? SuggestionLexicon::ofDictionary(dictionary, *frequencies) : nullptr;
}
}  // namespace

std::shared_ptr<SpellChecker> SpellChecker::forVariant(const LanguageVariant &variant) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<SpellChecker>> checkers;
    const std::lock_guard lock(mutex);
    std::shared_ptr<SpellChecker> &checker = checkers[variant.code];
    if (!checker) {
        checker = std::make_shared<SpellChecker>(variant, lexiconOf(variant));
        // The list, read and dropped, and the index's build leave tens of MiB free in the C
        // allocator.
        malloc_trim(0);
    }
    return checker;
}

SpellChecker::SpellChecker(const LanguageVariant &variant, std::unique_ptr<const SuggestionLexicon> lexicon)
    : d(std::make_unique<State>(variant, std::move(lexicon))) {}

SpellChecker::~SpellChecker() = default;

bool SpellChecker::isCorrect(const std::string &word) const {
    const std::lock_guard lock(d->mutex);
    if (const auto known = d->verdicts.find(word); known != d->verdicts.end())
        return known->second;
    const bool correct = d->hunspell.spell(word);
    if (d->verdicts.size() >= maximumCachedWords)
        d->verdicts.clear();
    d->verdicts.emplace(word, correct);
    return correct;
}

bool SpellChecker::mayBeMeant(const std::string &word, bool startsSentence) const {
    const bool capitalised = !word.empty() && word[0] >= 'A' && word[0] <= 'Z';
    const bool inCapitals = capitalised && word.size() > 1 && asciiUpper(word) == word;
    const bool aName = capitalised && !startsSentence && d->capitalsMarkNames;
    const std::string lower = asciiLower(word);
    return inCapitals || aName || isInterjection(lower) || hasLetterThriceOver(word) ||
           (d->lexicon && d->lexicon->count(lower) >= usedOnPurposeCount);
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

#include "LocalBackend/Checking/SpellChecker.h"

#include "LocalBackend/Checking/SuggestionRanking.h"

#include <hunspell/hunspell.hxx>

#include <QStringList>

#include <algorithm>
#include <map>
#include <mutex>
#include <set>
#include <unordered_map>

namespace LocalBackend {

namespace {
// Bounds the cache of a long-running server; a full cache starts over.
constexpr std::size_t maximumCachedWords = 20000;
// Longer words are no slip of a known word; their edits would only cost time.
constexpr std::size_t maximumEditedWordBytes = 40;

// Every spelling one slip away from word (a letter dropped, added, changed, two swapped, or a
// space missed), in a fixed order. Letters come from the English alphabet: only English has
// frequencies, which this serves.
std::vector<QString> singleEdits(const QString &word) {
    static const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyz'");
    std::vector<QString> edits;
    for (qsizetype i = 0; i <= word.size(); ++i) {
        if (i < word.size())
            edits.push_back(QString(word).remove(i, 1));
        if (i + 1 < word.size())
            edits.push_back(QString(word).replace(i, 2, QString(word[i + 1]) + word[i]));
        for (const QChar letter : letters) {
            if (i < word.size() && word[i] != letter)
                edits.push_back(QString(word).replace(i, 1, letter));
            edits.push_back(QString(word).insert(i, letter));
        }
        if (i > 0 && i < word.size())
            edits.push_back(QString(word).insert(i, u' '));
    }
    return edits;
}
}  // namespace

struct SpellChecker::State {
    // Hunspell is not thread-safe.
    mutable std::mutex mutex;
    Hunspell hunspell;
    std::shared_ptr<const WordFrequencies> frequencies;
    mutable std::unordered_map<std::string, std::vector<std::string>> cache;

    State(const LanguageVariant &variant, std::shared_ptr<const WordFrequencies> frequencies)
        : hunspell(LanguageVariants::dictionaryFile(variant, ".aff").c_str(),
                   LanguageVariants::dictionaryFile(variant, ".dic").c_str()),
          frequencies(std::move(frequencies)) {}

    // The known words one slip away, or Hunspell's own (much slower) search when there are
    // none. Called locked.
    std::vector<std::string> nearbyWords(const std::string &word) {
        if (word.size() > maximumEditedWordBytes)
            return hunspell.suggest(word);
        std::vector<std::string> known;
        std::set<std::string> seen;
        for (const QString &edit : singleEdits(QString::fromStdString(word))) {
            const std::string candidate = edit.toStdString();
            if (!seen.insert(candidate).second)
                continue;
            const QStringList parts = edit.split(u' ');
            if (std::all_of(parts.begin(), parts.end(),
                            [this](const QString &part) { return hunspell.spell(part.toStdString()); }))
                known.push_back(candidate);
        }
        return known.empty() ? hunspell.suggest(word) : known;
    }
};

std::shared_ptr<SpellChecker> SpellChecker::forVariant(const LanguageVariant &variant) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<SpellChecker>> checkers;
    const std::lock_guard lock(mutex);
    std::shared_ptr<SpellChecker> &checker = checkers[variant.code];
    if (!checker)
        checker = std::make_shared<SpellChecker>(
            variant, variant.code.starts_with("en-") ? WordFrequencies::english() : nullptr);
    return checker;
}

SpellChecker::SpellChecker(const LanguageVariant &variant, std::shared_ptr<const WordFrequencies> frequencies)
    : d(std::make_unique<State>(variant, std::move(frequencies))) {}

SpellChecker::~SpellChecker() = default;

bool SpellChecker::isCorrect(const std::string &word) const {
    const std::lock_guard lock(d->mutex);
    return d->hunspell.spell(word);
}

std::vector<std::string> SpellChecker::suggestions(const std::string &word) const {
    const std::lock_guard lock(d->mutex);
    if (const auto cached = d->cache.find(word); cached != d->cache.end())
        return cached->second;
    std::vector<std::string> ranked =
        rankSuggestions(word, d->frequencies ? d->nearbyWords(word) : d->hunspell.suggest(word), d->frequencies.get());
    if (ranked.size() > maximumSuggestions)
        ranked.resize(maximumSuggestions);
    if (d->cache.size() >= maximumCachedWords)
        d->cache.clear();
    d->cache.emplace(word, ranked);
    return ranked;
}

}  // namespace LocalBackend

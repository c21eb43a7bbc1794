#include "LocalBackend/Checking/SuggestionLexicon.h"

#include "LocalBackend/Checking/TypingErrors.h"
#include "LocalBackend/Checking/WordFrequencies.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <optional>
#include <unordered_map>

namespace LocalBackend {

namespace {

constexpr int indexBits = FiledWords::wordBits;
constexpr std::uint64_t indexMask = FiledWords::wordMask;
// Words of fewer letters get one deletion: two would leave keys that half the short words share.
constexpr std::size_t shortestWithinTwo = 5;
// A misspelling weighs at most this many words (short keys can be shared by many).
constexpr std::size_t maximumWeighedWords = 4000;
// Ten times as frequent is worth this much of an error's cost...
constexpr double commonnessWeight = 0.40;
// ...up to this many uses in the list (about 100 a million words), and a tenth of it beyond:
// the commonest words are typed so often that they are seldom mistyped, so "bset" is "bet"
// more than "best".
constexpr double practisedLog = 3.7;
constexpr double practisedShare = 0.1;
// A word without a vowel is an abbreviation ("ls", "dr"), seldom what a misspelling meant.
constexpr double withoutVowelCost = 0.5;

std::uint64_t keyHash(std::string_view key) {
    return std::hash<std::string_view>{}(key) >> (64 - FiledWords::hashBits);
}

std::uint64_t packedEntry(std::string_view key, std::size_t word) {
    return keyHash(key) << indexBits | std::uint64_t(word);
}

// Calls found with word and with each spelling left when one or, when twice, two of its
// letters are deleted; a spelling may come more than once ("bell" less either l).
template <typename Found>
void forEachDeletion(std::string_view word, bool twice, Found found) {
    found(word);
    std::string once, second;
    for (std::size_t i = 0; i < word.size(); ++i) {
        once.assign(word.substr(0, i)).append(word.substr(i + 1));
        found(std::string_view(once));
        for (std::size_t j = i; twice && j < once.size(); ++j) {
            second.assign(once, 0, j).append(once, j + 1);
            found(std::string_view(second));
        }
    }
}

// Whether forEachDeletion(word, true) gives key: the index keeps only part of a key's hash.
bool leftByDeletions(std::string_view key, std::string_view word) {
    if (key.size() > word.size() || word.size() - key.size() > 2)
        return false;
    std::size_t at = 0;
    for (const char letter : word) {
        if (at < key.size() && key[at] == letter)
            ++at;
    }
    return at == key.size();
}

// How many spellings forEachDeletion gives at most.
std::size_t deletionCount(std::size_t length, bool twice) {
    return 1 + length + (twice && length > 1 ? length * (length - 1) / 2 : 0);
}

bool isLexiconSpelling(std::string_view word) {
    return !word.empty() &&
           std::all_of(word.begin(), word.end(), [](char c) { return (c >= 'a' && c <= 'z') || c == '\''; });
}

std::string lowerCase(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
    return lower;
}

// The commonness of a word used count times, as a cost saved: the log of its count, flattened
// among the commonest words.
double commonness(std::int64_t count) {
    const double log = std::log10(double(std::max<std::int64_t>(count, 0)) + 1);
    return commonnessWeight * (log <= practisedLog ? log : practisedLog + practisedShare * (log - practisedLog));
}

bool hasVowel(std::string_view word) { return word.find_first_of("aeiouyAEIOUY") != std::string_view::npos; }

}  // namespace

double suggestionScore(std::string_view typed, std::string_view intended, std::int64_t count) {
    return errorCost(typed, intended) - commonness(count) + (hasVowel(intended) ? 0.0 : withoutVowelCost);
}

std::unique_ptr<SuggestionLexicon> SuggestionLexicon::ofDictionary(const std::string &dictionaryFile,
                                                                   const WordFrequencies &frequencies) {
    std::unordered_map<std::string, std::int64_t> counts;
    for (auto entry = frequencies.counts().cbegin(); entry != frequencies.counts().cend(); ++entry) {
        const std::string word = entry.key().toStdString();
        // Single letters other than "a" and "I" are fragments of the list, not words.
        if (isLexiconSpelling(word) && (word.size() > 1 || word == "a" || word == "i"))
            counts[word] += entry.value();
    }
    std::ifstream dictionary(dictionaryFile);
    std::string line;
    std::getline(dictionary, line);  // the word count
    while (std::getline(dictionary, line)) {
        const std::string word = lowerCase(line.substr(0, line.find_first_of("/ \t")));
        if (!isLexiconSpelling(word) || word.size() < 2 || counts.contains(word))
            continue;
        const std::size_t apostrophe = word.find('\'');
        const auto stem = apostrophe == std::string::npos ? counts.end() : counts.find(word.substr(0, apostrophe));
        counts[word] = stem == counts.end() ? 0 : stem->second;
    }
    std::vector<Word> words;
    words.reserve(counts.size());
    for (auto &[word, count] : counts)
        words.push_back({word, count});
    // A fixed order, whatever the hash map's.
    std::sort(words.begin(), words.end(),
              [](const Word &left, const Word &right) { return left.spelling < right.spelling; });
    return std::make_unique<SuggestionLexicon>(std::move(words));
}

SuggestionLexicon::SuggestionLexicon(std::vector<Word> words, std::size_t withinTwo) {
    // The most frequent words first, so that the bounds fall on the rarest.
    std::stable_sort(words.begin(), words.end(),
                     [](const Word &left, const Word &right) { return left.count > right.count; });
    if (words.size() > indexMask)
        words.resize(indexMask);
    std::vector<std::uint64_t> deletions, sounds;
    m_ownStarts.reserve(words.size() + 1);
    m_ownCounts.reserve(words.size());
    for (std::size_t index = 0; index < words.size(); ++index) {
        const std::string &spelling = words[index].spelling;
        m_ownStarts.push_back(std::uint32_t(m_ownSpellings.size()));
        m_ownSpellings += spelling;
        m_ownCounts.push_back(std::uint32_t(std::clamp<std::int64_t>(words[index].count, 0, UINT32_MAX)));
        if (spelling.size() <= maximumIndexedLength) {
            const bool twice = index < withinTwo && spelling.size() >= shortestWithinTwo;
            if (deletions.size() + sounds.size() + deletionCount(spelling.size(), twice) + 1 > maximumEntries)
                break;
            forEachDeletion(spelling, twice,
                            [&](std::string_view key) { deletions.push_back(packedEntry(key, index)); });
        }
        if (const std::string sound = soundKey(spelling); !sound.empty())
            sounds.push_back(packedEntry(sound, index));
    }
    m_ownStarts.push_back(std::uint32_t(m_ownSpellings.size()));
    m_ownSpellings.shrink_to_fit();
    m_spellings = m_ownSpellings;
    m_starts = m_ownStarts;
    m_counts = m_ownCounts;
    m_deletions = FiledWords(std::move(deletions));
    m_sounds = FiledWords(std::move(sounds));
}

SuggestionLexicon::Parts SuggestionLexicon::parts() const {
    return {m_spellings, m_starts, m_counts, m_deletions.parts(), m_sounds.parts()};
}

std::unique_ptr<SuggestionLexicon> SuggestionLexicon::inPlace(const Parts &parts, std::shared_ptr<const void> image) {
    std::optional<FiledWords> deletions = FiledWords::inPlace(parts.deletions);
    std::optional<FiledWords> sounds = FiledWords::inPlace(parts.sounds);
    if (!deletions || !sounds || parts.starts.size() != parts.counts.size() + 1 ||
        parts.starts.back() != parts.spellings.size() || parts.counts.size() > indexMask)
        return nullptr;
    std::unique_ptr<SuggestionLexicon> lexicon(new SuggestionLexicon);
    lexicon->m_image = std::move(image);
    lexicon->m_spellings = parts.spellings;
    lexicon->m_starts = parts.starts;
    lexicon->m_counts = parts.counts;
    lexicon->m_deletions = std::move(*deletions);
    lexicon->m_sounds = std::move(*sounds);
    return lexicon;
}

std::size_t SuggestionLexicon::memoryBytes() const {
    return sizeof(*this) + m_deletions.memoryBytes() + m_sounds.memoryBytes() + m_ownSpellings.capacity() +
           (m_ownStarts.capacity() + m_ownCounts.capacity()) * sizeof(std::uint32_t);
}

template <typename IsFiled>
void SuggestionLexicon::addWordsFiledUnder(const FiledWords &entries, std::string_view key, IsFiled isFiled,
                                           std::vector<std::uint32_t> &found) const {
    entries.forEachFiledUnder(keyHash(key), [&](std::uint32_t index) {
        if (found.size() >= maximumWeighedWords)
            return false;
        if (index >= m_counts.size())
            return true;
        if (isFiled(key, spelling(index)))
            found.push_back(index);
        return true;
    });
}

std::int64_t SuggestionLexicon::count(std::string_view word) const {
    std::vector<std::uint32_t> found;
    addWordsFiledUnder(
        m_deletions, word, [](std::string_view key, std::string_view spelled) { return spelled == key; }, found);
    return found.empty() ? 0 : m_counts[found.front()];
}

std::int64_t SuggestionLexicon::phraseCount(std::string_view phrase) const {
    std::optional<std::int64_t> rarest;
    for (std::size_t start = 0; start < phrase.size();) {
        const std::size_t end = std::min(phrase.find(' ', start), phrase.size());
        if (end > start) {
            const std::int64_t used = count(lowerCase(phrase.substr(start, end - start)));
            rarest = rarest ? std::min(*rarest, used) : used;
        }
        start = end + 1;
    }
    return rarest.value_or(0);
}

std::vector<SuggestionLexicon::Candidate> SuggestionLexicon::candidates(std::string_view typed,
                                                                        std::size_t limit) const {
    const std::string word = lowerCase(typed);
    std::vector<std::uint32_t> found;
    if (word.size() <= maximumIndexedLength) {
        std::vector<std::pair<std::uint64_t, std::string>> keys;
        forEachDeletion(word, word.size() >= shortestWithinTwo,
                        [&](std::string_view key) { keys.emplace_back(keyHash(key), key); });
        std::sort(keys.begin(), keys.end());
        keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
        for (const auto &[hash, key] : keys)
            addWordsFiledUnder(m_deletions, key, leftByDeletions, found);
    }
    if (const std::string sound = soundKey(word); !sound.empty()) {
        addWordsFiledUnder(
            m_sounds, sound, [](std::string_view key, std::string_view spelled) { return soundKey(spelled) == key; },
            found);
    }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    std::vector<Candidate> weighed;
    weighed.reserve(found.size());
    for (const std::uint32_t index : found) {
        const std::string_view candidate = spelling(index);
        if (candidate != word)
            weighed.push_back({std::string(candidate), suggestionScore(word, candidate, m_counts[index])});
    }
    if (word.size() >= 4 && word.size() <= maximumIndexedLength) {
        for (std::size_t split = 1; split < word.size(); ++split) {
            const std::string_view left = std::string_view(word).substr(0, split);
            const std::string_view right = std::string_view(word).substr(split);
            if ((left.size() < 2 && left != "a" && left != "i") || (right.size() < 2 && right != "a"))
                continue;
            const std::int64_t rarer = std::min(count(left), count(right));
            if (rarer > 0)
                weighed.push_back({std::string(left) + " " + std::string(right), missedSpaceCost - commonness(rarer)});
        }
    }
    const auto better = [](const Candidate &left, const Candidate &right) {
        return left.score != right.score ? left.score < right.score : left.spelling < right.spelling;
    };
    if (weighed.size() > limit) {
        std::partial_sort(weighed.begin(), weighed.begin() + std::ptrdiff_t(limit), weighed.end(), better);
        weighed.resize(limit);
    } else {
        std::sort(weighed.begin(), weighed.end(), better);
    }
    return weighed;
}

}  // namespace LocalBackend

#pragma once

#include "LocalBackend/Checking/FiledWords.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace LocalBackend {

class WordFrequencies;

// The words English suggestions come from, each with how often it is used, indexed so that
// the words within two edits of a misspelling, and those that sound like it, are found in
// microseconds: every word is filed under each spelling left when one or two of its letters
// are deleted, and a misspelling looks up its own deletions (two for the most frequent words
// of five letters or more, one for the others). Built once per dictionary; read-only after.
class SuggestionLexicon {
public:
    // The index never holds more entries than this (4 bytes each: 12 MB).
    static constexpr std::size_t maximumEntries = 3'000'000;
    // Added to the score of two words typed as one.
    static constexpr double missedSpaceCost = 3.0;
    // Words longer than this (bytes) are looked up by sound only.
    static constexpr std::size_t maximumIndexedLength = 40;

    struct Word {
        std::string spelling;  // lower case
        std::int64_t count = 0;
    };
    struct Candidate {
        std::string spelling;  // lower case
        double score = 0;      // lower is likelier
    };

    // The frequent words of the list and the stems of the Hunspell dictionary file (ASCII
    // letters; affixed forms come from the list), counted by the list. A word with an
    // apostrophe counts as its part before it, which is how the list was cut ("don" for
    // "don't"). Every word is checked against the dictionary before it is suggested.
    static std::unique_ptr<SuggestionLexicon> ofDictionary(const std::string &dictionaryFile,
                                                           const WordFrequencies &frequencies);

    // words: lower case, each once; at most withinTwo of the most frequent ones get two
    // deletions.
    explicit SuggestionLexicon(std::vector<Word> words, std::size_t withinTwo = 30'000);

    // What the lexicon is made of, as an image holds it (LexiconImage.h).
    struct Parts {
        std::string_view spellings;
        std::span<const std::uint32_t> starts;
        std::span<const std::uint32_t> counts;
        FiledWords::Parts deletions;
        FiledWords::Parts sounds;
    };
    Parts parts() const;
    // A lexicon read in place from parts, which image keeps alive; nothing when the parts do not
    // fit together.
    static std::unique_ptr<SuggestionLexicon> inPlace(const Parts &parts, std::shared_ptr<const void> image);

    // The likeliest limit words for the misspelling typed (any case), best first.
    std::vector<Candidate> candidates(std::string_view typed, std::size_t limit) const;
    // How often word (lower case) is used; 0 when it is not in the lexicon.
    std::int64_t count(std::string_view word) const;
    // How often the rarest word of phrase (any case, words apart by spaces) is used.
    std::int64_t phraseCount(std::string_view phrase) const;

    std::size_t wordCount() const { return m_counts.size(); }
    std::size_t entryCount() const { return m_deletions.size() + m_sounds.size(); }
    // What the words and the index take in memory, roughly (nothing of an image's).
    std::size_t memoryBytes() const;

private:
    SuggestionLexicon() = default;

    // Held here when built, empty when read in place from m_image.
    std::string m_ownSpellings;
    std::vector<std::uint32_t> m_ownStarts;
    std::vector<std::uint32_t> m_ownCounts;
    std::shared_ptr<const void> m_image;
    // The words, most frequent first, as one run of letters: word i is
    // m_spellings[m_starts[i], m_starts[i + 1]), used m_counts[i] times.
    std::string_view m_spellings;
    std::span<const std::uint32_t> m_starts;
    std::span<const std::uint32_t> m_counts;
    // Each word under its spelling and those its deletions leave, and under its sound key.
    FiledWords m_deletions;
    FiledWords m_sounds;

    std::string_view spelling(std::size_t index) const {
        return m_spellings.substr(m_starts[index], m_starts[index + 1] - m_starts[index]);
    }
    // Adds the words filed under key in entries for which isFiled(key, word) holds.
    template <typename IsFiled>
    void addWordsFiledUnder(const FiledWords &entries, std::string_view key, IsFiled isFiled,
                            std::vector<std::uint32_t> &found) const;
};

// The noisy channel's score of meaning `intended` (used `count` times in the frequency list)
// when `typed` was typed: the error's cost less the word's commonness, lower is likelier.
double suggestionScore(std::string_view typed, std::string_view intended, std::int64_t count);

}  // namespace LocalBackend

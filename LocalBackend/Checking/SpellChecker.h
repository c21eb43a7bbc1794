#pragma once

#include "LocalBackend/Checking/LanguageVariants.h"

#include <memory>
#include <string>
#include <vector>

namespace LocalBackend {

class SuggestionLexicon;

// Hunspell for one variant (and GNU Aspell beside it for English suggestions), safe to share
// between the server's threads.
class SpellChecker {
public:
    // At most this many suggestions per word.
    static constexpr std::size_t maximumSuggestions = 5;

    // The one checker of an installed variant, loaded on first use.
    static std::shared_ptr<SpellChecker> forVariant(const LanguageVariant &variant);

    // lexicon: the words suggestions come from, or none to keep Hunspell's.
    SpellChecker(const LanguageVariant &variant, std::unique_ptr<const SuggestionLexicon> lexicon);
    ~SpellChecker();

    // Whether the dictionary knows word (UTF-8).
    bool isCorrect(const std::string &word) const;
    // The best suggestions for word, the likeliest first, in its case; remembered per word.
    // With word frequencies, the likeliest words the dictionary knows of the lexicon's, of
    // Aspell's when none of those is within one slip, and of Hunspell's own search (tens of
    // milliseconds a word) when none is within two and a half, its first three kept among
    // those shown unless clearly less likely; else Hunspell's suggestions in its order. The
    // word in another case the dictionary knows ("OK" for "Ok") comes first.
    std::vector<std::string> suggestions(const std::string &word) const;
    // Whether word (UTF-8), unknown to the dictionary, may well be written so on purpose, so
    // that no replacement is certain: in capitals (an abbreviation), capitalised inside a
    // sentence where capitals mark names (not German, whose nouns all have one), an interjection
    // ("hmm"), a letter three times over ("sooo"), or a word the frequency list knows ("ok").
    bool mayBeMeant(const std::string &word, bool startsSentence) const;

private:
    struct State;
    std::unique_ptr<State> d;
};

}  // namespace LocalBackend

#pragma once

#include <memory>
#include <string>
#include <vector>

struct AspellSpeller;

namespace LocalBackend {

// GNU Aspell's suggestions for one dictionary: its search finds sound-alike spellings by its
// phonetic codes in well under a millisecond, where Hunspell's takes tens. Not thread-safe.
class AspellSuggestions {
public:
    // Aspell's speller for language ("en_US"), or nothing when its dictionary is not installed.
    static std::unique_ptr<AspellSuggestions> forLanguage(const std::string &language);
    ~AspellSuggestions();

    // Aspell's suggestions for word (UTF-8), in its order, at most limit of them.
    std::vector<std::string> suggest(const std::string &word, std::size_t limit) const;

private:
    explicit AspellSuggestions(AspellSpeller *speller) : m_speller(speller) {}
    AspellSpeller *m_speller;
};

}  // namespace LocalBackend

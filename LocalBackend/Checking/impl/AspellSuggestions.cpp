#include "LocalBackend/Checking/impl/AspellSuggestions.h"

#include <aspell.h>

namespace LocalBackend {

std::unique_ptr<AspellSuggestions> AspellSuggestions::forLanguage(const std::string &language) {
    AspellConfig *config = new_aspell_config();
    aspell_config_replace(config, "lang", language.c_str());
    aspell_config_replace(config, "encoding", "utf-8");
    // The user's own word lists are no part of the server's answers.
    aspell_config_replace(config, "personal", "/dev/null");
    aspell_config_replace(config, "repl", "/dev/null");
    AspellCanHaveError *made = new_aspell_speller(config);
    delete_aspell_config(config);
    if (aspell_error_number(made) != 0) {
        delete_aspell_can_have_error(made);
        return nullptr;
    }
    return std::unique_ptr<AspellSuggestions>(new AspellSuggestions(to_aspell_speller(made)));
}

AspellSuggestions::~AspellSuggestions() { delete_aspell_speller(m_speller); }

std::vector<std::string> AspellSuggestions::suggest(const std::string &word, std::size_t limit) const {
    std::vector<std::string> found;
    const AspellWordList *list = aspell_speller_suggest(m_speller, word.c_str(), int(word.size()));
    if (!list)
        return found;
    AspellStringEnumeration *elements = aspell_word_list_elements(list);
    while (found.size() < limit) {
        const char *next = aspell_string_enumeration_next(elements);
        if (!next)
            break;
        found.emplace_back(next);
    }
    delete_aspell_string_enumeration(elements);
    return found;
}

}  // namespace LocalBackend

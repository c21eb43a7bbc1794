#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace LocalBackend {

// The code of the language utf8 is most likely written in: ISO 639-1 where the language has
// one ("de", "en", "zh"), "un" when nothing can be told (empty text, digits, invalid UTF-8).
// From any thread.
std::string detectLanguageCode(std::string_view utf8);

// Up to three candidate codes for utf8, the likeliest first ("un" never among them), and
// whether CLD2 takes the first for certain. A hint (a language code such as "en", from what
// surrounds the text) weighs in where the text's own words leave room.
struct LanguageGuess {
    std::vector<std::string> codes;
    bool reliable = false;
};
LanguageGuess guessLanguages(std::string_view utf8, const std::string &hint = {});

}  // namespace LocalBackend

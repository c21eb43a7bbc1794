#pragma once

#include <unicode/unistr.h>

#include <cstdint>
#include <string>
#include <vector>

namespace LocalBackend {

// A stretch of text in UTF-16 code units, as the checking answer counts.
struct TextRange {
    std::int32_t start = 0;
    std::int32_t length = 0;
    std::int32_t end() const { return start + length; }
    friend bool operator==(const TextRange &, const TextRange &) = default;
};

// The text's sentences by ICU's rules for the language ("en-US"), trailing white space left
// out; sentences of white space only are skipped.
std::vector<TextRange> sentenceRanges(const icu::UnicodeString &text, const std::string &language);
// The text's words (letters, digits, ideographs), without spaces and punctuation.
std::vector<TextRange> wordRanges(const icu::UnicodeString &text, const std::string &language);

}  // namespace LocalBackend

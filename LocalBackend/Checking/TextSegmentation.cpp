#include "LocalBackend/Checking/TextSegmentation.h"

#include <unicode/brkiter.h>
#include <unicode/uchar.h>

#include <memory>

namespace LocalBackend {

namespace {
using BreakIteratorFactory = icu::BreakIterator *(*)(const icu::Locale &, UErrorCode &);

std::unique_ptr<icu::BreakIterator> iterator(BreakIteratorFactory make, const icu::UnicodeString &text,
                                             const std::string &language) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> breaks(make(icu::Locale::forLanguageTag(language, status), status));
    if (U_FAILURE(status)) {
        status = U_ZERO_ERROR;
        breaks.reset(make(icu::Locale::getRoot(), status));
    }
    if (U_FAILURE(status) || !breaks)
        return nullptr;
    breaks->setText(text);
    return breaks;
}

bool isSpace(UChar32 c) { return u_isUWhiteSpace(c); }
}  // namespace

std::vector<TextRange> sentenceRanges(const icu::UnicodeString &text, const std::string &language) {
    std::vector<TextRange> sentences;
    const auto breaks = iterator(&icu::BreakIterator::createSentenceInstance, text, language);
    if (!breaks)
        return sentences;
    std::int32_t start = breaks->first();
    for (std::int32_t end = breaks->next(); end != icu::BreakIterator::DONE; start = end, end = breaks->next()) {
        std::int32_t last = end;
        while (last > start && isSpace(text.char32At(text.moveIndex32(last, -1))))
            last = text.moveIndex32(last, -1);
        std::int32_t first = start;
        while (first < last && isSpace(text.char32At(first)))
            first = text.moveIndex32(first, 1);
        if (first < last)
            sentences.push_back({first, last - first});
    }
    return sentences;
}

std::vector<TextRange> wordRanges(const icu::UnicodeString &text, const std::string &language) {
    std::vector<TextRange> words;
    const auto breaks = iterator(&icu::BreakIterator::createWordInstance, text, language);
    if (!breaks)
        return words;
    std::int32_t start = breaks->first();
    for (std::int32_t end = breaks->next(); end != icu::BreakIterator::DONE; start = end, end = breaks->next()) {
        if (breaks->getRuleStatus() >= UBRK_WORD_NUMBER)
            words.push_back({start, end - start});
    }
    return words;
}

}  // namespace LocalBackend

#include "LocalBackend/LanguageDetection.h"

#include <cld2/public/compact_lang_det.h>

#include <climits>

namespace LocalBackend {

std::string detectLanguageCode(std::string_view utf8) {
    const int length = int(std::min<std::size_t>(utf8.size(), INT_MAX));
    // The summary's return value falls back to English; the first of the top three does not.
    CLD2::Language top3[3];
    int percent3[3];
    double scores3[3];
    int textBytes = 0;
    bool reliable = false;
    int validPrefix = 0;
    CLD2::ExtDetectLanguageSummaryCheckUTF8(utf8.data(), length, true, nullptr, 0, top3, percent3, scores3, nullptr,
                                            &textBytes, &reliable, &validPrefix);
    const CLD2::Language language = validPrefix == length ? top3[0] : CLD2::UNKNOWN_LANGUAGE;
    // CLD2 names a few languages with a region ("zh-TW", "pt-BR"); the language part is the code.
    const std::string code = CLD2::LanguageCode(language);
    return code.substr(0, code.find('-'));
}

}  // namespace LocalBackend

#include "LocalBackend/LanguageDetection.h"

#include <cld2/public/compact_lang_det.h>
#include <cld2/public/encodings.h>

#include <climits>

namespace LocalBackend {

namespace {
// CLD2 names a few languages with a region ("zh-TW", "pt-BR"); the language part is the code.
std::string codeOf(CLD2::Language language) {
    const std::string code = CLD2::LanguageCode(language);
    return code.substr(0, code.find('-'));
}

struct Detection {
    CLD2::Language top3[3] = {CLD2::UNKNOWN_LANGUAGE, CLD2::UNKNOWN_LANGUAGE, CLD2::UNKNOWN_LANGUAGE};
    bool reliable = false;
    bool valid = false;
};

Detection detect(std::string_view utf8, const std::string &hint = {}) {
    const int length = int(std::min<std::size_t>(utf8.size(), INT_MAX));
    Detection detection;
    int percent3[3];
    double scores3[3];
    int textBytes = 0;
    int validPrefix = 0;
    const CLD2::CLDHints hints{nullptr, "", CLD2::UNKNOWN_ENCODING,
                               hint.empty() ? CLD2::UNKNOWN_LANGUAGE : CLD2::GetLanguageFromName(hint.c_str())};
    CLD2::ExtDetectLanguageSummaryCheckUTF8(utf8.data(), length, true, &hints, 0, detection.top3, percent3, scores3,
                                            nullptr, &textBytes, &detection.reliable, &validPrefix);
    detection.valid = validPrefix == length;
    return detection;
}
}  // namespace

std::string detectLanguageCode(std::string_view utf8) {
    // The summary's return value falls back to English; the first of the top three does not.
    const Detection detection = detect(utf8);
    return codeOf(detection.valid ? detection.top3[0] : CLD2::UNKNOWN_LANGUAGE);
}

LanguageGuess guessLanguages(std::string_view utf8, const std::string &hint) {
    const Detection detection = detect(utf8, hint);
    LanguageGuess guess;
    if (!detection.valid)
        return guess;
    for (const CLD2::Language language : detection.top3) {
        if (language != CLD2::UNKNOWN_LANGUAGE)
            guess.codes.push_back(codeOf(language));
    }
    guess.reliable = detection.reliable && !guess.codes.empty();
    return guess;
}

}  // namespace LocalBackend

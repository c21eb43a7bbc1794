#include "LocalBackend/Checking/Corrections.h"

namespace LocalBackend {

icu::UnicodeString withCorrectionsApplied(const icu::UnicodeString &text, const std::vector<CheckMatch> &matches) {
    icu::UnicodeString corrected = text;
    // Everything from here on has been rewritten; a match reaching into it is skipped.
    int32_t applied = text.length();
    for (auto match = matches.crbegin(); match != matches.crend(); ++match) {
        if (match->replacements.empty() || match->premium || match->picky || !match->certain)
            continue;
        if (match->offset < 0 || match->length < 0 || match->offset + match->length > applied)
            continue;
        corrected.replace(match->offset, match->length, icu::UnicodeString::fromUTF8(match->replacements.front()));
        applied = match->offset;
    }
    return corrected;
}

}  // namespace LocalBackend

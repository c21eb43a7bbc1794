#include "LocalBackend/Checking/Rephrasing.h"

#include <algorithm>

namespace LocalBackend {

std::optional<Rewrite> rewriteSentence(const icu::UnicodeString &sentence, const CheckResult &checked) {
    icu::UnicodeString text;
    int32_t copied = 0;
    int32_t changed = 0;
    for (const CheckMatch &match : checked.matches) {
        if (match.replacements.empty() || match.offset < copied)
            continue;
        text.append(sentence, copied, match.offset - copied);
        text.append(icu::UnicodeString::fromUTF8(match.replacements.front()));
        copied = match.offset + match.length;
        changed += match.length;
    }
    if (copied == 0)
        return std::nullopt;
    text.append(sentence, copied, sentence.length() - copied);
    const int similarity = sentence.isEmpty() ? 100 : int(100 - (100LL * changed) / sentence.length());
    return Rewrite{text, std::max(similarity, 0)};
}

}  // namespace LocalBackend

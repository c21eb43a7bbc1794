#include "ContentParser/GraphemeClusters_p.h"

#include <unicode/brkiter.h>
#include <unicode/utext.h>

#include <memory>

namespace ContentParser::detail {

std::vector<qsizetype> graphemeClusterBoundaries(QStringView text) {
    std::vector<qsizetype> boundaries{0};
    if (text.isEmpty())
        return boundaries;
    // Creating a break iterator loads ICU's rules; each thread keeps one.
    thread_local const std::unique_ptr<icu::BreakIterator> iterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> created(
            icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        return U_SUCCESS(status) ? std::move(created) : nullptr;
    }();
    UErrorCode status = U_ZERO_ERROR;
    UText *utext = utext_openUChars(nullptr, reinterpret_cast<const UChar *>(text.utf16()), text.size(), &status);
    if (iterator && U_SUCCESS(status))
        iterator->setText(utext, status);
    if (!iterator || U_FAILURE(status)) {
        // Without ICU's data every code unit counts as a cluster.
        utext_close(utext);
        for (qsizetype offset = 1; offset <= text.size(); ++offset)
            boundaries.push_back(offset);
        return boundaries;
    }
    for (int32_t end = iterator->next(); end != icu::BreakIterator::DONE; end = iterator->next())
        boundaries.push_back(end);
    utext_close(utext);
    return boundaries;
}

}  // namespace ContentParser::detail

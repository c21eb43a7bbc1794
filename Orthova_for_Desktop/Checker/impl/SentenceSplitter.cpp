#include "Orthova_for_Desktop/Checker/impl/SentenceSplitter.h"

#include <unicode/brkiter.h>
#include <unicode/unistr.h>

#include <memory>

namespace Orthova {

QList<Platform::TextRange> splitSentences(const QString &text) {
    QList<Platform::TextRange> sentences;
    if (text.isEmpty())
        return sentences;
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::BreakIterator> iterator(
        icu::BreakIterator::createSentenceInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status) || !iterator)
        return {Platform::TextRange{0, text.size()}};
    // Aliases the QString's storage; text outlives the iterator.
    const icu::UnicodeString unicode(false, reinterpret_cast<const UChar *>(text.utf16()), int32_t(text.size()));
    iterator->setText(unicode);
    int32_t start = iterator->first();
    for (int32_t end = iterator->next(); end != icu::BreakIterator::DONE; start = end, end = iterator->next())
        sentences.append(Platform::TextRange{start, end - start});
    return sentences;
}

}  // namespace Orthova

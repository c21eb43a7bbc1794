#include "Orthova_for_Desktop/TextAccess/Characters.h"

#include <unicode/brkiter.h>
#include <unicode/unistr.h>

#include <memory>

namespace Orthova {

namespace {
// A character iterator over the text; null when ICU cannot make one.
std::unique_ptr<icu::BreakIterator> characters(const icu::UnicodeString &text) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> iterator(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status))
        return nullptr;
    iterator->setText(text);
    return iterator;
}

icu::UnicodeString unicode(QStringView text) {
    return icu::UnicodeString(reinterpret_cast<const UChar *>(text.utf16()), int32_t(text.size()));
}
}  // namespace

qsizetype characterCount(QStringView text) {
    const icu::UnicodeString source = unicode(text);
    const auto iterator = characters(source);
    if (!iterator)
        return text.size();
    qsizetype count = 0;
    for (int32_t at = iterator->next(); at != icu::BreakIterator::DONE; at = iterator->next())
        ++count;
    return count;
}

QString firstCharacter(QStringView text) {
    const icu::UnicodeString source = unicode(text);
    const auto iterator = characters(source);
    if (text.isEmpty() || !iterator)
        return text.left(1).toString();
    return text.left(iterator->following(0)).toString();
}

QString lastCharacter(QStringView text) {
    const icu::UnicodeString source = unicode(text);
    const auto iterator = characters(source);
    if (text.isEmpty() || !iterator)
        return text.right(1).toString();
    return text.mid(iterator->preceding(int32_t(text.size()))).toString();
}

}  // namespace Orthova

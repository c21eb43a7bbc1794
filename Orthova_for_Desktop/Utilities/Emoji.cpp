#include "Orthova_for_Desktop/Utilities/Emoji.h"

#include "Orthova_for_Desktop/Utilities/VariationSelector.h"

#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/utext.h>

#include <memory>

namespace Orthova {

namespace {

bool isEmojiCharacter(QStringView character) {
    const bool pair = character.size() > 1 && character[0].isHighSurrogate() && character[1].isLowSurrogate();
    const char32_t first = pair ? QChar::surrogateToUcs4(character[0], character[1]) : character[0].unicode();
    if (!u_hasBinaryProperty(UChar32(first), UCHAR_EMOJI))
        return false;
    return u_hasBinaryProperty(UChar32(first), UCHAR_EMOJI_PRESENTATION) || containsVariationSelector16(character);
}

// Calls visit with each character of text until it returns false.
template <typename Visit>
void forEachCharacter(QStringView text, Visit visit) {
    if (text.isEmpty())
        return;
    // Creating a break iterator loads ICU's rules; each thread keeps one.
    thread_local std::unique_ptr<icu::BreakIterator> iterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> created(
            icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        return U_SUCCESS(status) ? std::move(created) : nullptr;
    }();
    // ICU without its data cannot find characters; there is then nothing to count.
    if (!iterator)
        return;
    UErrorCode status = U_ZERO_ERROR;
    UText *utext = utext_openUChars(nullptr, reinterpret_cast<const UChar *>(text.utf16()), text.size(), &status);
    iterator->setText(utext, status);
    if (U_FAILURE(status)) {
        utext_close(utext);
        return;
    }
    for (int32_t start = iterator->first(), end = iterator->next(); end != icu::BreakIterator::DONE;
         start = end, end = iterator->next()) {
        if (!visit(text.mid(start, end - start)))
            break;
    }
    utext_close(utext);
}

}  // namespace

qsizetype emojiCount(QStringView text) {
    qsizetype count = 0;
    forEachCharacter(text, [&count](QStringView character) {
        count += isEmojiCharacter(character) ? 1 : 0;
        return true;
    });
    return count;
}

bool containsEmoji(QStringView text) {
    bool found = false;
    forEachCharacter(text, [&found](QStringView character) {
        found = isEmojiCharacter(character);
        return !found;
    });
    return found;
}

}  // namespace Orthova

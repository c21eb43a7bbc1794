#include "Orthova_for_Desktop/PasteDetection/TextEditDelta.h"

#include <algorithm>

namespace PasteDetection {

TextEditDelta TextEditDelta::between(QStringView oldText, QStringView newText) {
    const qsizetype shorter = std::min(oldText.size(), newText.size());
    qsizetype prefix = 0;
    while (prefix < shorter && oldText[prefix] == newText[prefix])
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < shorter - prefix && oldText[oldText.size() - 1 - suffix] == newText[newText.size() - 1 - suffix])
        ++suffix;
    const qsizetype inserted = newText.size() - prefix - suffix;
    return {inserted, oldText.size() - prefix - suffix, prefix};
}

bool isPasteEdit(qsizetype clipboardLength, qsizetype insertedLength, bool isOwnWrite) {
    if (clipboardLength <= 0 || insertedLength <= 0 || isOwnWrite)
        return false;
    const qsizetype difference =
        insertedLength > clipboardLength ? insertedLength - clipboardLength : clipboardLength - insertedLength;
    return clipboardLength >= 10 * difference;
}

}  // namespace PasteDetection

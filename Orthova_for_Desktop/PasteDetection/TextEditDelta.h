#pragma once

#include <QStringView>

namespace PasteDetection {

// How a new text differs from an old one, by their common prefix and suffix of UTF-16 units.
struct TextEditDelta {
    qsizetype insertedLength = 0;
    qsizetype removedLength = 0;
    // Where the inserted units start in the new text; its length is insertedLength.
    qsizetype insertedStart = 0;

    // The suffix never reaches into the prefix, so "aa" to "aaa" inserts one unit at 2.
    static TextEditDelta between(QStringView oldText, QStringView newText);

    friend bool operator==(const TextEditDelta &, const TextEditDelta &) = default;
};

// Whether an edit that inserted insertedLength units is a paste of a clipboard text of
// clipboardLength units: both above 0, the inserted length within a tenth of the clipboard's,
// and the clipboard not written by this program.
bool isPasteEdit(qsizetype clipboardLength, qsizetype insertedLength, bool isOwnWrite);

}  // namespace PasteDetection

#include "Orthova_for_Desktop/PasteDetection/PasteOccurrence.h"

#include <QString>

#include <gtest/gtest.h>

using namespace PasteDetection;

namespace {

TEST(PasteOccurrence, ThePastedTextAtTheEdit) {
    EXPECT_EQ(locatePaste(u"abc", u"xyabcz", {2, 3}), (TextSpan{2, 3}));
    // A paste over a selection that left part of the clipboard's text in place is still found whole.
    EXPECT_EQ(locatePaste(u"abcd", u"xabcdz", {2, 2}), (TextSpan{1, 4}));
}

TEST(PasteOccurrence, LineBreaksOfAnotherKindAreFoundByTheTolerantPass) {
    const QString clipboard = QStringLiteral("one\ntwo\nthree");
    const QString field = QStringLiteral("A\r\none\r\ntwo\r\nthree\r\nB");
    const TextSpan found = locatePaste(clipboard, field, {3, 15});
    EXPECT_EQ(found, (TextSpan{3, 15}));
    EXPECT_EQ(QStringView(field).sliced(found.start, found.length), u"one\r\ntwo\r\nthree");
    // A field that breaks lines with CR alone.
    EXPECT_EQ(locatePaste(clipboard, u"xone\rtwo\rthree", {1, 13}), (TextSpan{1, 13}));
}

TEST(PasteOccurrence, CoveringWinsOverAnEarlierOverlappingOccurrence) {
    EXPECT_EQ(findOccurrenceOverlapping(u"aa", u"aaaa", {1, 2}), (TextSpan{0, 2}));
    EXPECT_EQ(locatePaste(u"aa", u"aaaa", {1, 2}), (TextSpan{1, 2}));
    // Only an overlapping one: the paste's end was typed over.
    EXPECT_EQ(locatePaste(u"abc", u"zabcabcz", {3, 2}), (TextSpan{1, 3}));
    const QString lines = QStringLiteral("a\nb");
    EXPECT_EQ(findOccurrenceOverlapping(lines, u"xa\r\nbyy", {3, 4}), (TextSpan{1, 4}));
}

TEST(PasteOccurrence, NothingFoundGivesTheEditedRange) {
    EXPECT_EQ(locatePaste(u"abc", u"xyqqz", {2, 2}), (TextSpan{2, 2}));
    // A typed character other than the one on the clipboard.
    EXPECT_EQ(locatePaste(u"k", u"xyz", {1, 1}), (TextSpan{1, 1}));
    EXPECT_EQ(locatePaste(u"a\nb", u"a-b", {0, 3}), (TextSpan{0, 3}));
}

TEST(PasteOccurrence, LineBreaksMatchEachOtherWhateverTheirKind) {
    struct Case {
        const char16_t *pasted;
        const char16_t *field;
        qsizetype start;
        std::optional<qsizetype> end;
    };
    const Case cases[] = {
        {u"a\nb", u"a\r\nb", 0, 4},
        {u"a\r\nb", u"a\nb", 0, 3},
        {u"a\rb", u"a\nb", 0, 3},
        {u"a\n\nb", u"a\r\n\r\nb", 0, 6},
        {u"a\nb", u"xa\nbx", 1, 4},
        // A line break is no ordinary unit, and the field may end first.
        {u"a\nb", u"a b", 0, std::nullopt},
        {u"a b", u"a\nb", 0, std::nullopt},
        {u"a\nb", u"a\r\n", 0, std::nullopt},
        {u"", u"abc", 2, 2},
    };
    for (const Case &c : cases)
        EXPECT_EQ(matchIgnoringLineBreakKind(c.pasted, c.field, c.start), c.end)
            << QString::fromUtf16(c.pasted).toStdString() << " in " << QString::fromUtf16(c.field).toStdString();
}

}  // namespace

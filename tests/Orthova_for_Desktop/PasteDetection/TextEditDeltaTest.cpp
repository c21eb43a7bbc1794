#include "Orthova_for_Desktop/PasteDetection/TextEditDelta.h"

#include <gtest/gtest.h>

using PasteDetection::isPasteEdit;
using PasteDetection::TextEditDelta;

namespace {

TEST(TextEditDelta, CommonPrefixAndSuffixBoundTheEdit) {
    struct Case {
        const char *name;
        QString before;
        QString after;
        TextEditDelta expected;
    };
    const Case cases[] = {
        {"insert", QStringLiteral("xyz"), QStringLiteral("xyabcz"), {3, 0, 2}},
        {"delete", QStringLiteral("hello world"), QStringLiteral("hello"), {0, 6, 5}},
        {"replace", QStringLiteral("one two three"), QStringLiteral("one 2 three"), {1, 3, 4}},
        {"equal", QStringLiteral("same"), QStringLiteral("same"), {0, 0, 4}},
        {"from empty", QString(), QStringLiteral("abc"), {3, 0, 0}},
        {"to empty", QStringLiteral("abc"), QString(), {0, 3, 0}},
        // The suffix may not reuse units of the prefix.
        {"overlap bound", QStringLiteral("aa"), QStringLiteral("aaa"), {1, 0, 2}},
        {"overlap bound, removing", QStringLiteral("aaa"), QStringLiteral("aa"), {0, 1, 2}},
        // Code units, not characters: the pair's shared high surrogate stays in the prefix.
        {"surrogate pair", QStringLiteral("a\U0001F600b"), QStringLiteral("a\U0001F601b"), {1, 1, 2}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TextEditDelta::between(c.before, c.after), c.expected) << c.name;
}

TEST(PasteRule, InsertedLengthWithinATenthOfTheClipboard) {
    struct Case {
        qsizetype clipboard;
        qsizetype inserted;
        bool ownWrite;
        bool paste;
    };
    const Case cases[] = {
        {10, 10, false, true},
        {10, 9, false, true},
        {10, 11, false, true},
        {10, 8, false, false},
        {10, 12, false, false},
        {10, 10, true, false},
        {0, 0, false, false},
        {0, 3, false, false},
        {10, 0, false, false},
        // A single typed character while the clipboard holds one counts.
        {1, 1, false, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(isPasteEdit(c.clipboard, c.inserted, c.ownWrite), c.paste)
            << c.clipboard << " " << c.inserted << " own " << c.ownWrite;
}

}  // namespace

#include "TextAccessDesktop.h"

#include "Orthova_for_Desktop/TextAccess/TextPartRanges.h"

using namespace Platform;
using namespace Orthova;
using ContentParser::TextPart;
using ContentParser::TextPartType;

namespace {

class TextPartRanges : public TextAccessDesktop {
protected:
    TextPartRanges()
        : element(addText(launch(QStringLiteral("org.example.Notes")), QStringLiteral("AXTextArea"), QString())) {}

    // A part whose element text starts at elementLocation and whose parsed text (the same
    // text, no separator) starts at parsedLocation.
    TextPart part(const QString &text, int64_t elementLocation, int64_t parsedLocation) const {
        return TextPart(element, text, std::nullopt, elementLocation, parsedLocation, QStringLiteral("AXTextArea"),
                        TextPartType::inline_, ContentParser::defaultTextPartSeparators());
    }
    // Three parts: parsed [0,5) [5,10) [12,16); element [100,105) [200,205) [300,304).
    QList<TextPart> threeParts() const {
        return {part(QStringLiteral("alpha"), 100, 0), part(QStringLiteral("bravo"), 200, 5),
                part(QStringLiteral("char"), 300, 12)};
    }
    static QList<int64_t> starts(const QList<TextPart> &parts) {
        QList<int64_t> result;
        for (const TextPart &found : parts)
            result.append(found.elementRange().location);
        return result;
    }

    const AXUIElement element;
};

TEST_F(TextPartRanges, ParsedRangesMapToElementRanges) {
    const struct {
        const char *name;
        TextRange parsed;
        std::optional<TextRange> element;
        QList<int64_t> partStarts;
    } cases[] = {
        {"inside one part", {1, 3}, TextRange{101, 3}, {100}},
        {"ends where a part ends: the next part is left out", {2, 3}, TextRange{102, 3}, {100}},
        {"spans all three", {3, 11}, TextRange{103, 300 + 2 - 103}, {100, 200, 300}},
        {"zero length inside a part", {7, 0}, TextRange{202, 0}, {200}},
        {"starts in the gap between parts", {10, 3}, std::nullopt, {}},
        {"starts at the end of the last part", {16, 0}, std::nullopt, {}},
        {"ends beyond every part", {13, 10}, std::nullopt, {}},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const auto mapped = elementRangeAndTextParts(testCase.parsed, threeParts());
        ASSERT_EQ(mapped.has_value(), testCase.element.has_value());
        if (!mapped)
            continue;
        EXPECT_EQ(mapped->elementRange, *testCase.element);
        EXPECT_EQ(starts(mapped->textParts), testCase.partStarts);
    }
}

TEST_F(TextPartRanges, AnEmptyListMapsToTheStart) {
    const auto mapped = elementRangeAndTextParts(TextRange{4, 2}, {});
    ASSERT_TRUE(mapped);
    EXPECT_EQ(mapped->elementRange, (TextRange{0, 0}));
    EXPECT_TRUE(mapped->textParts.isEmpty());
}

TEST_F(TextPartRanges, ElementRangesFindTheirParts) {
    const struct {
        const char *name;
        TextRange element;
        QList<int64_t> partStarts;
    } cases[] = {
        {"inside the first", {101, 2}, {100}},        {"zero length at a part's end", {105, 0}, {100}},
        {"across two parts", {103, 100}, {100, 200}}, {"from the second to the third", {201, 101}, {200, 300}},
        {"before every part", {0, 10}, {}},           {"between two parts", {150, 10}, {}},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(starts(textParts(testCase.element, threeParts())), testCase.partStarts);
    }
    EXPECT_TRUE(textParts(TextRange{0, 1}, {}).isEmpty());
}

TEST_F(TextPartRanges, TheNearestOccurrenceWins) {
    const struct {
        const char *name;
        QStringList elementTexts;
        QString text;
        TextRange around;
        TextRange expected;
    } cases[] = {
        {"a tie goes to the earlier", {"xxabcxxxabc"}, "abc", {5, 9}, {2, 3}},
        {"the closer later one", {"xxabcxxxabc"}, "abc", {6, 0}, {8, 3}},
        {"across the parts' join", {"xxab", "cxx"}, "abc", {0, 0}, {2, 3}},
        {"overlapping occurrences count", {"aaa"}, "aa", {1, 0}, {1, 2}},
        {"missing text keeps the range", {"abc"}, "xyz", {2, 5}, {2, 5}},
        {"an empty text keeps the range", {"abc"}, "", {2, 5}, {2, 5}},
        {"case counts", {"abc"}, "ABC", {1, 1}, {1, 1}},
        {"no parts keep the range", {}, "aa", {5, 0}, {5, 0}},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        QList<TextPart> parts;
        int64_t location = 0;
        for (const QString &text : testCase.elementTexts) {
            parts.append(part(text, location, location));
            location += text.size();
        }
        EXPECT_EQ(nearestOccurrence(testCase.text, testCase.around, parts), testCase.expected);
    }
}

}  // namespace

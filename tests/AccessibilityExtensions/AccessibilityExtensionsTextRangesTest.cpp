// Frames, bounds of ranges, lines, visible ranges, selections and formatted copies.
#include "AccessibilityExtensions/AXUIElementTextRanges.h"
#include "support/AccessibilityTestDesktop.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

using namespace AccessibilityExtensions;
using namespace Platform;

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class TextRanges : public AccessibilityTest {
protected:
    // A text area at (100, 50) with lines of `columns` cells of 8 x 16 points.
    AXUIElement area(const QString &text, int columns, double height = 160) {
        const AXUIElement created = add(*window, QStringLiteral("AXTextArea"));
        desktop->setFrame(created, QRectF(100, 50, columns * 8, height));
        desktop->setText(created, text);
        desktop->resetRequestCounts();
        return created;
    }
    // The rectangle of cells [first, first + count) on a line.
    static QRectF cells(int line, int first, int count) {
        return QRectF(100 + first * 8, 50 + line * 16, count * 8, 16);
    }
};

TEST_F(TextRanges, FrameIsOneRequestAndZeroForAHalfItCannotRead) {
    const AXUIElement field = add(*window, QStringLiteral("AXTextField"));
    desktop->setFrame(field, QRectF(10, 20, 300, 40));
    desktop->resetRequestCounts();
    EXPECT_EQ(frame(field), QRectF(10, 20, 300, 40));
    EXPECT_EQ(desktop->requestCount(), 1);

    desktop->injectError(field, QStringLiteral("AXPosition"), AXError::cannotComplete);
    EXPECT_EQ(frame(field), QRectF(0, 0, 300, 40));
    desktop->setAttribute(field, "AXSize", AXValue(QPointF(5, 5)));  // wrapped, but not a size
    EXPECT_EQ(frame(field), QRectF(0, 0, 0, 0));
    desktop->quit(hostPid);
    EXPECT_EQ(frame(field), std::nullopt);
    EXPECT_THAT(lines(), IsEmpty());
}

TEST_F(TextRanges, LineBoundsOfOneLineIsTheRangesOwnBoundsForTwoRequests) {
    const AXUIElement text = area(QStringLiteral("abcdefghijklmnopqrst"), 10);
    EXPECT_EQ(lineBounds(text, {3, 0}), std::nullopt);
    EXPECT_EQ(lineBounds(text, {2, 5}), std::vector<QRectF>{cells(0, 2, 5)});
    EXPECT_EQ(desktop->requestCount(), 2);
}

// A host without character heights has its boxes placed a pixel or two off along a line: one
// line is still one rectangle, at one height.
TEST_F(TextRanges, LineBoundsOfOneLineWithBoxesPlacedApartIsOneRectangle) {
    const AXUIElement text = area(QStringLiteral("abcdefghijklmnopqrst"), 10);
    desktop->overrideBounds(text, {2, 1}, QRectF(116, 52, 8, 15));
    EXPECT_EQ(lineBounds(text, {2, 5}), std::vector<QRectF>{cells(0, 2, 5)});
    desktop->overrideBounds(text, {5, 1}, QRectF(140, 48, 8, 17));
    EXPECT_EQ(lineBounds(text, {5, 10}), (std::vector<QRectF>{cells(0, 5, 5), cells(1, 0, 5)}));
}

TEST_F(TextRanges, LineBoundsGivesARectanglePerLineAndLeavesOutLinesThatFail) {
    const AXUIElement text = area(QStringLiteral("abcdefghijklmnopqrstuvwxyz"), 10);
    EXPECT_EQ(lineBounds(text, {5, 20}), (std::vector<QRectF>{cells(0, 5, 5), cells(1, 0, 10), cells(2, 0, 5)}));
    // The middle line's range is measured once while the lines are found; its own bounds request then fails.
    desktop->injectError(text, QStringLiteral("AXBoundsForRange"), AXError::cannotComplete, AXValue(TextRange{10, 10}),
                         1);
    EXPECT_EQ(lineBounds(text, {5, 20}), (std::vector<QRectF>{cells(0, 5, 5), cells(2, 0, 5)}));
    EXPECT_THAT(lines(), IsEmpty());
}

TEST_F(TextRanges, TheBreakFlagLeavesTheFirstBreakCharacterOnNoLine) {
    // Characters 0 to 9 on the first line; character 10 starts the second.
    const AXUIElement text = area(QStringLiteral("abcdefghijklmnopqrst"), 10);
    EXPECT_EQ(lineBounds(text, {0, 20}), (std::vector<QRectF>{cells(0, 0, 10), cells(1, 0, 10)}));
    EXPECT_EQ(lineBounds(text, {0, 20}, true), (std::vector<QRectF>{cells(0, 0, 10), cells(1, 1, 9)}));
}

TEST_F(TextRanges, VisibleRangeKeepsTheCharactersInsideTheRectangle) {
    // Ten lines of ten characters; the rectangle shows lines 2 to 5.
    QString text;
    for (int line = 0; line < 10; ++line)
        text += QString(10, QChar(u'a' + line));
    const AXUIElement field = area(text, 10);
    const QRectF visible(100, 50 + 2 * 16, 80, 4 * 16);
    struct Case {
        TextRange range;
        std::optional<TextRange> expected;
    };
    const std::vector<Case> cases = {
        {{25, 10}, TextRange{25, 10}},  // wholly inside
        {{5, 30}, TextRange{20, 15}},   // starts above, ends inside: from the first character inside
        {{45, 30}, TextRange{45, 15}},  // starts inside, ends below
        {{0, 100}, TextRange{20, 40}}, {{65, 10}, std::nullopt},  // starts below
        {{3, 5}, std::nullopt},                                   // wholly above
        {{30, 0}, std::nullopt},
    };
    for (const Case &each : cases)
        EXPECT_EQ(visibleRange(field, each.range, visible), each.expected) << each.range.description().toStdString();

    // Outside the element's own visible characters there is nothing to find.
    desktop->setAttribute(field, "AXVisibleCharacterRange", AXValue(TextRange{0, 20}));
    EXPECT_EQ(visibleRange(field, {25, 10}, visible), std::nullopt);
}

TEST_F(TextRanges, VisibleRangeCostsAtMostFivePlusTwiceTheLogarithmOfTheLength) {
    const AXUIElement field = area(QString(1000, QLatin1Char('x')), 10, 16 * 100);
    const QRectF visible(100, 50 + 30 * 16, 80, 40 * 16);
    EXPECT_EQ(visibleRange(field, {0, 1000}, visible), (TextRange{300, 400}));
    EXPECT_LE(desktop->requestCount(), 5 + 2 * std::log2(1000));
}

TEST_F(TextRanges, SelectionReads) {
    const AXUIElement field = area(QStringLiteral("Hello brave new world"), 40);
    desktop->selectText(field, {10, -4});
    EXPECT_EQ(selectedTextRange(field), (TextRange{6, 4}));
    EXPECT_EQ(selectedText(field), std::nullopt) << "a backwards range is asked as it came";
    desktop->selectText(field, {6, 5});
    EXPECT_EQ(selectedText(field), QStringLiteral("brave"));
    EXPECT_EQ(selectedTextBounds(field), QRectF(148, 50, 40, 16));

    setSelectedTextRange(field, {0, 5});
    EXPECT_EQ(selectedTextRange(field), (TextRange{0, 5}));
    setSelectedTextRange(field, {50, 5});  // refused by the host, without a trace
    EXPECT_EQ(selectedTextRange(field), (TextRange{0, 5}));

    desktop->setAttribute(field, "AXSharedCharacterRange", AXValue(TextRange{10, -4}));
    EXPECT_EQ(sharedCharacterRange(field), (TextRange{10, -4}));
    desktop->setAttribute(field, "AXSelectedTextRange", QStringLiteral("not a range"));
    EXPECT_EQ(selectedTextRange(field), std::nullopt);
    EXPECT_EQ(visibleCharacterRange(field), (TextRange{0, 21}));
    EXPECT_THAT(lines(), IsEmpty());
}

TEST_F(TextRanges, LineLookupsLogWhenTheHostFails) {
    const AXUIElement field = area(QStringLiteral("first line\nsecond"), 40);
    EXPECT_EQ(lineNumberForLocation(field, 12), 1);
    EXPECT_EQ(rangeForLineAt(field, 1), (TextRange{11, 6}));
    EXPECT_THAT(lines(), IsEmpty());

    const AXUIElement plain = add(*window, QStringLiteral("AXGroup"));
    EXPECT_EQ(lineNumberForLocation(plain, 0), std::nullopt);
    EXPECT_EQ(rangeForLineAt(plain, 0), std::nullopt);
    EXPECT_THAT(lines(), ElementsAre("lineNumberForLocation(_:) > copy attribute failed",
                                     "rangeForLineAt(index:) > copy attribute failed"));
    EXPECT_THAT(storedLines(), ElementsAre("lineNumberForLocation(_:) > copy attribute failed",
                                           "rangeForLineAt(index:) > copy attribute failed"));
}

TEST_F(TextRanges, FormattedCopies) {
    const AXUIElement field = area(QStringLiteral("Hello {world}"), 40);
    EXPECT_EQ(attributedTextValue(field, {0, 5}), AXAttributedString{QStringLiteral("Hello")});
    EXPECT_EQ(richTextValue(field, {6, 7}), QByteArray("{\\rtf1\\ansi \\{world\\}}"));
    EXPECT_THAT(lines(), IsEmpty());

    desktop->injectError(field, QStringLiteral("AXAttributedStringForRange"), AXError::cannotComplete);
    desktop->injectError(field, QStringLiteral("AXRTFForRange"), AXError::cannotComplete);
    EXPECT_EQ(attributedTextValue(field, {0, 5}), std::nullopt);
    EXPECT_EQ(richTextValue(field, {0, 5}), std::nullopt);
    EXPECT_THAT(lines(), ElementsAre("attributedTextValue(range:) > copy attribute failed",
                                     "richTextValue(range:) > copy attribute failed",
                                     "richTextValue(range:) > available attributes > [AXStringForRange, "
                                     "AXAttributedStringForRange, AXRTFForRange, AXBoundsForRange, AXLineForIndex, "
                                     "AXRangeForLine]"));
}

TEST_F(TextRanges, PlainTextValue) {
    const AXUIElement field = area(QStringLiteral("plain"), 40);
    EXPECT_EQ(plainTextValue(field), QStringLiteral("plain"));
    desktop->setAttribute(field, "AXValue", AXAttributedString{QStringLiteral("styled")});
    EXPECT_EQ(plainTextValue(field), QStringLiteral("styled"));
    desktop->setAttribute(field, "AXValue", int64_t(3));
    EXPECT_EQ(plainTextValue(field), QString());
}

TEST(NormalizedRange, TurnsABackwardsRangeAround) {
    EXPECT_EQ(normalizedRange({10, -4}), (TextRange{6, 4}));
    EXPECT_EQ(normalizedRange({10, 4}), (TextRange{10, 4}));
    EXPECT_EQ(normalizedRange({3, 0}), (TextRange{3, 0}));
}

}  // namespace

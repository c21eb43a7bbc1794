// Boxes a toolkit answers without height, placed from what it answers right: recorded answers of
// KDE's editor component (KWrite 22.12 over KTextEditor 5.103, Qt 5.15.8; a line-number border
// 42 px wide, lines 17 px apart). The desktop case over the Qt 5 host answering that way is
// AtSpiMapping's.
#include "Platform/Accessibility/AtSpi/AtSpiFlatTextBoxes.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace {

// "Hello wrold this is a tset" and "  second line here" in KWrite's view, whose text starts at
// the element's left edge (287) where the glyphs show.
const QRectF kwriteView(287, 271, 688, 531);
const QRectF kwriteFirstLineStart(329, 271, 7, 0);
const QRectF kwriteSecondLineStart(329, 288, 7, 0);

TEST(AtSpiFlatTextBoxes, AreMovedToTheirGlyphsAndGetTheirLinesHeight) {
    struct Case {
        const char *name;
        AtSpiFlatTextFacts facts;
        QRectF placed;
    };
    const Case cases[] = {
        {"KWrite: \"wrold\" on the first of two lines",
         {QRectF(375, 271, 39, 0), kwriteView, kwriteFirstLineStart, 17, 5, std::nullopt},
         QRectF(333, 271, 39, 17)},
        {"KWrite: \"second\" on the last line, spaced from the line before",
         {QRectF(344, 288, 47, 0), kwriteView, kwriteSecondLineStart, 17, 6, std::nullopt},
         QRectF(302, 288, 47, 17)},
        {"KWrite: a caret",
         {QRectF(375, 271, 0, 0), kwriteView, kwriteFirstLineStart, 17, 0, std::nullopt},
         QRectF(333, 271, 0, 17)},
        {"KWrite: \"tset\" in a text of one line, as high as its characters are wide",
         {QRectF(524, 271, 31, 0), kwriteView, kwriteFirstLineStart, std::nullopt, 4, std::nullopt},
         QRectF(482, 271, 31, 2.2 * 31 / 4)},
        {"KWrite: a caret in a text of one line",
         {QRectF(375, 271, 0, 0), kwriteView, kwriteFirstLineStart, std::nullopt, 0, std::nullopt},
         QRectF(333, 271, 0, 2.2 * 7)},
        {"a line scrolled sideways: its start lies left of the view and nothing moves",
         {QRectF(375, 271, 39, 0), kwriteView, QRectF(120, 271, 7, 0), 17, 5, std::nullopt},
         QRectF(375, 271, 39, 17)},
        {"a line whose start is unknown stays where it was answered",
         {QRectF(375, 271, 39, 0), kwriteView, std::nullopt, 17, 5, std::nullopt},
         QRectF(375, 271, 39, 17)},
        {"a line spacing the toolkit did not tell (the same top twice) is estimated",
         {QRectF(375, 271, 40, 0), kwriteView, kwriteFirstLineStart, 0, 5, std::nullopt},
         QRectF(333, 271, 40, 2.2 * 8)},
        // Widths rounded to pixels: "t" 7 wide, "tset" 31; one bottom edge for both.
        {"KWrite: \"tset\" in a text of one line, as high as the line's characters are wide",
         {QRectF(524, 271, 31, 0), kwriteView, kwriteFirstLineStart, std::nullopt, 4, 7.75},
         QRectF(482, 271, 31, 2.2 * 7.75)},
        {"KWrite: its \"t\" alone, as high",
         {QRectF(524, 271, 7, 0), kwriteView, kwriteFirstLineStart, std::nullopt, 1, 7.75},
         QRectF(482, 271, 7, 2.2 * 7.75)},
    };
    for (const Case &c : cases) {
        const QRectF placed = placeFlatTextBox(c.facts);
        EXPECT_NEAR(placed.left(), c.placed.left(), 0.01) << c.name;
        EXPECT_NEAR(placed.top(), c.placed.top(), 0.01) << c.name;
        EXPECT_NEAR(placed.width(), c.placed.width(), 0.01) << c.name;
        EXPECT_NEAR(placed.height(), c.placed.height(), 0.01) << c.name;
    }
}

}  // namespace

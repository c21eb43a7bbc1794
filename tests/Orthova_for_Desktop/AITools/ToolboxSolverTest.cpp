#include "Orthova_for_Desktop/AITools/ToolboxDestinationSolver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace Orthova::ToolboxDestinationSolver;

namespace {

// The best of the four corners, as the toolbox orders them.
CardAnchor toolboxSolverBest(const QRectF &selection, const QRectF &visible, const QRectF &current) {
    std::vector<Candidate> candidates;
    for (const CardAnchor anchor : allCardAnchors)
        candidates.push_back({anchor, clamp(candidateFrame(anchor, selection, cardSize), visible)});
    std::stable_sort(candidates.begin(), candidates.end(),
                     [&](const Candidate &a, const Candidate &b) { return isPreferred(a, b, current, selection); });
    return candidates.front().anchor;
}

}  // namespace

TEST(ToolboxSolver, ClampKeepsTheSizeInsideTheVisibleFrame) {
    const QRectF visible(0, 25, 1000, 700);
    const struct {
        QRectF frame;
        QPointF origin;
    } cases[] = {
        {{100, 100, 200, 100}, {100, 100}},  // inside: unchanged
        {{-50, 0, 200, 100}, {0, 25}},       // above and left: pushed in
        {{900, 680, 200, 100}, {800, 625}},  // beyond the far edges
        {{10, 10, 1200, 100}, {0, 25}},      // wider than the screen: its left edge
        {{300, 200, 200, 800}, {300, 25}},   // taller: its top edge
    };
    for (const auto &testCase : cases) {
        const QRectF clamped = clamp(testCase.frame, visible);
        EXPECT_EQ(clamped.topLeft(), testCase.origin) << testCase.frame.x() << "," << testCase.frame.y();
        EXPECT_EQ(clamped.size(), testCase.frame.size());
    }
}

TEST(ToolboxSolver, CornersFollowTheSelection) {
    const QRectF selection(500, 300, 200, 40);
    EXPECT_EQ(candidateFrame(CardAnchor::belowStart, selection, cardSize).topLeft(), QPointF(500, 340));
    EXPECT_EQ(candidateFrame(CardAnchor::belowEnd, selection, cardSize).topLeft(), QPointF(260, 340));
    EXPECT_EQ(candidateFrame(CardAnchor::aboveStart, selection, cardSize).topLeft(), QPointF(500, -20));
    EXPECT_EQ(candidateFrame(CardAnchor::aboveEnd, selection, cardSize).topLeft(), QPointF(260, -20));
    EXPECT_EQ(cardAnchorFromRawValue(3), CardAnchor::aboveEnd);
    EXPECT_FALSE(cardAnchorFromRawValue(4));
    EXPECT_FALSE(cardAnchorFromRawValue(-1));
}

TEST(ToolboxSolver, NearTheBottomAnAboveAnchorWinsAndATieGivesBelowStart) {
    const QRectF visible(0, 0, 1600, 900);
    // Below would be pushed up over the selection.
    EXPECT_EQ(toolboxSolverBest({400, 800, 200, 40}, visible, {400, 840, 220, 173}), CardAnchor::aboveStart);
    // Both above are free: the one nearer the current frame.
    EXPECT_EQ(toolboxSolverBest({800, 800, 300, 40}, visible, {600, 840, 220, 173}), CardAnchor::aboveEnd);
    // Free everywhere and equally far: the listed order.
    const QRectF selection(600, 400, 440, 40);
    EXPECT_EQ(toolboxSolverBest(selection, visible, selection), CardAnchor::belowStart);
}

TEST(ToolboxSolver, AnImplausibleAnchorFallsBack) {
    const QRectF pill(100, 100, 128, 32);
    EXPECT_EQ(anchorFrame(pill, {0, 0, 50, 50}), pill);
    EXPECT_EQ(anchorFrame({0, 0, 500, 32}, pill), pill);  // too wide
    EXPECT_EQ(anchorFrame({0, 0, 100, 5}, pill), pill);   // too flat
    EXPECT_EQ(anchorFrame({0, 0, 500, 32}, {}), QRectF(0, 0, 500, 32));
    EXPECT_EQ(anchorFrame({}, {1, 1, 2, 2}), QRectF(1, 1, 2, 2));
    EXPECT_FALSE(isPlausibleAnchorSize({500, 32}));
    EXPECT_TRUE(isPlausibleAnchorSize(defaultPillSize));
}

#include "Orthova_for_Desktop/UIKit/ExpandablePanel/ExpandablePanelMotion.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace ExpandablePanel;

namespace {

TEST(ExpandablePanelMotionTest, CornerRadiiAndNoAnimationWhenCollapsing) {
    EXPECT_EQ(ExpandablePanelMotion::cornerRadius(false, 36), 18);
    EXPECT_EQ(ExpandablePanelMotion::cornerRadius(true, 36), 14);
    EXPECT_EQ(ExpandablePanelMotion::cornerRadius(true, 90), 14);
    EXPECT_FALSE(ExpandablePanelMotion::panelAnimation(false).has_value());
    ASSERT_TRUE(ExpandablePanelMotion::panelAnimation(true).has_value());
}

TEST(ExpandablePanelMotionTest, TheSpringStartsAtZeroOvershootsLittleAndSettles) {
    const PanelAnimation spring = ExpandablePanelMotion::morph();
    EXPECT_EQ(spring.curve.valueForProgress(0), 0);
    EXPECT_EQ(spring.curve.valueForProgress(1), 1);
    double peak = 0;
    for (int step = 0; step <= 1000; ++step)
        peak = std::max(peak, spring.curve.valueForProgress(step / 1000.0));
    EXPECT_GT(peak, 1) << "a spring with less than critical damping overshoots";
    EXPECT_LE(peak, 1.01);
    EXPECT_NEAR(spring.curve.valueForProgress(0.999), 1, 0.001) << "settled by its end";
    EXPECT_GT(spring.durationMs, 400);
    EXPECT_LT(spring.durationMs, 700);
}

}  // namespace

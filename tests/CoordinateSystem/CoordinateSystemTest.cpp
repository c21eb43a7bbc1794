#include "CoordinateSystem/CoordinateSystem.h"
#include "Orthova_for_Desktop/Underlines/UserMouseMonitor.h"
#include "Platform/Screens/AccessibilitySpace.h"
#include "Platform/WindowList/ScreenRectangles.h"
#include "ScreenOverlay/ScreenInfo.h"
#include "support/ChildSuite.h"

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

using CSM::CoordinateSystem;
using CSM::CSMPoint;
using CSM::CSMRect;
using ScreenOverlay::ScreenInfo;
using YAxis = CSM::CoordinateSystem::YAxis;

namespace {

const CoordinateSystem topDown1080{{0, 1080}, YAxis::down};
const CoordinateSystem shiftedUp{{100, 50}, YAxis::up};

TEST(CSMPoint, ConvertsThroughGlobalAndBack) {
    struct Case {
        CoordinateSystem from;
        QPointF point;
        CoordinateSystem to;
        QPointF expected;
    };
    const Case cases[] = {
        {topDown1080, {10, 20}, CoordinateSystem::global, {10, 1060}},
        {CoordinateSystem::global, {10, 1060}, topDown1080, {10, 20}},
        {shiftedUp, {5, 5}, CoordinateSystem::global, {105, 55}},
        {shiftedUp, {5, 5}, topDown1080, {105, 1025}},
        {topDown1080, {7, 8}, topDown1080, {7, 8}},
    };
    for (const Case &test : cases) {
        const CSMPoint converted = CSMPoint{test.point, test.from}.converted(test.to);
        EXPECT_EQ(converted.point, test.expected) << test.point.x() << "," << test.point.y();
        EXPECT_EQ(converted.sourceCoordinateSystem, test.to);
        EXPECT_EQ(converted.converted(test.from).point, test.point);
    }
}

TEST(CSMRect, SubtractsTheHeightOnlyAcrossYAxes) {
    // Top-left (10, 20) of a 100×30 rectangle in a 1080 high top-down space: bottom-left 1030 up.
    EXPECT_EQ(CSMRect({QRectF(10, 20, 100, 30), topDown1080}).converted(CoordinateSystem::global).rect,
              QRectF(10, 1030, 100, 30));
    EXPECT_EQ(CSMRect({QRectF(10, 20, 100, 30), shiftedUp}).converted(CoordinateSystem::global).rect,
              QRectF(110, 70, 100, 30));
    const CSMRect round{QRectF(-300.5, 12.25, 40, 9), topDown1080};
    EXPECT_EQ(round.converted(shiftedUp).converted(topDown1080).rect, round.rect);
}

TEST(CSMRect, EqualityComparesTheSameAreaAcrossSystems) {
    const CSMRect inAccessibility{QRectF(10, 20, 100, 30), topDown1080};
    EXPECT_EQ(inAccessibility, (CSMRect{QRectF(10, 1030, 100, 30), CoordinateSystem::global}));
    EXPECT_EQ(inAccessibility, inAccessibility.converted(shiftedUp));
    EXPECT_NE(inAccessibility, (CSMRect{QRectF(10, 20, 100, 30), CoordinateSystem::global}));
    EXPECT_NE(inAccessibility, (CSMRect{QRectF(10, 1030, 100, 31), CoordinateSystem::global}));
    // Moving the origin along y while the height changes is a different rectangle.
    EXPECT_NE(inAccessibility, (CSMRect{QRectF(10, 1029, 100, 31), CoordinateSystem::global}));
}

TEST(ScreenInfo, CoordinateSystemsSitAtTheScreensCorners) {
    const ScreenInfo above = ScreenInfo::withFrame(QRectF(-1280, 1080, 1280, 1024), false);
    EXPECT_EQ(above.coordinateSystem.origin, QPointF(-1280, 1080));
    EXPECT_EQ(above.coordinateSystemTopDown.origin, QPointF(-1280, 2104));
    // The screen's own top-left corner is (0, 0) top-down.
    EXPECT_EQ((CSMPoint{{-1280, 2104}, CoordinateSystem::global}).converted(above.coordinateSystemTopDown).point,
              QPointF(0, 0));
}

// The click example, on the offscreen primary screen at (0, 0): flipped (150, 300) through a
// display geometry of scale 2 and offsets (−100, 0).
TEST(UserMouseMonitor, MapsAClickIntoTheFocusDisplay) {
    EXPECT_EQ(Orthova::UserMouseMonitor::clickPoint(QPointF(150, 300), std::nullopt), QPointF(150, 300));
    const Orthova::FocusDisplayGeometry display{QRectF(), {2, -100, 0}};
    EXPECT_EQ(Orthova::UserMouseMonitor::clickPoint(QPointF(150, 300), display), QPointF(100, 600));
}

// Screen layouts, each run in a child on the offscreen platform's screen configuration.
struct Layout {
    const char *name;
    const char *configuration;  // the first screen is the primary
    // A Qt global point and where it lies in accessibility and in global space.
    QPointF qt;
    QPointF accessibility;
    QPointF global;
    // The second screen's frame in global space.
    QRectF secondFrame;
};

const Layout layouts[] = {
    {"primaryAtOrigin",
     R"({"screens": [{"name": "a", "x": 0, "y": 0, "width": 1920, "height": 1080},
                     {"name": "b", "x": 1920, "y": 0, "width": 1280, "height": 1024}]})",
     {2000, 100},
     {2000, 100},
     {2000, 980},
     {1920, 56, 1280, 1024}},
    {"primaryRightOfSecond",
     R"({"screens": [{"name": "a", "x": 1920, "y": 0, "width": 1920, "height": 1080},
                     {"name": "b", "x": 0, "y": 0, "width": 1920, "height": 1080}]})",
     {100, 100},
     {-1820, 100},
     {-1820, 980},
     {-1920, 0, 1920, 1080}},
    {"secondAboveAndLeft",
     R"({"screens": [{"name": "a", "x": 1280, "y": 1024, "width": 1920, "height": 1080},
                     {"name": "b", "x": 0, "y": 0, "width": 1280, "height": 1024}]})",
     {10, 20},
     {-1270, -1004},
     {-1270, 2084},
     {-1280, 1080, 1280, 1024}},
};

const Layout *currentLayout() {
    const QByteArray name = qgetenv("ORTHOVA_TEST_LAYOUT");
    for (const Layout &layout : layouts) {
        if (name == layout.name)
            return &layout;
    }
    return nullptr;
}

using OnScreenLayout = TestSupport::ChildSuite;
TESTSUPPORT_CHILD_CASES("OnScreenLayout.*");

TEST_F(OnScreenLayout, QtGlobalCoordinatesMeetBothSpaces) {
    const Layout *layout = currentLayout();
    ASSERT_TRUE(layout);
    ASSERT_EQ(QGuiApplication::screens().size(), 2);
    EXPECT_EQ(Platform::accessibilityPointFromQt(layout->qt), layout->accessibility);
    EXPECT_EQ(Platform::qtPointFromAccessibility(layout->accessibility), layout->qt);
    EXPECT_EQ(Platform::globalPointFromQt(layout->qt), layout->global);

    // Accessibility space is the primary's top-down system.
    const QList<Platform::ScreenDescription> screens = Platform::ScreenSource::shared()->screens();
    ASSERT_EQ(screens.size(), 2);
    const std::optional<ScreenInfo> primary = ScreenInfo::of(screens.at(0));
    EXPECT_TRUE(primary->isPrimary);
    EXPECT_EQ(primary->frame.rect, QRectF(0, 0, 1920, 1080));
    EXPECT_EQ(primary->coordinateSystemTopDown, ScreenOverlay::accessibilitySpace());
    EXPECT_EQ(
        (CSMPoint{layout->accessibility, primary->coordinateSystemTopDown}).converted(CoordinateSystem::global).point,
        layout->global);

    const std::optional<ScreenInfo> second = ScreenInfo::of(screens.at(1));
    EXPECT_FALSE(second->isPrimary);
    EXPECT_EQ(second->frame.rect, layout->secondFrame);
    // The second screen's top-left corner, from Qt, is its own top-down origin.
    const QPointF corner = Platform::globalPointFromQt(QGuiApplication::screens().at(1)->geometry().topLeft());
    EXPECT_EQ((CSMPoint{corner, CoordinateSystem::global}).converted(second->coordinateSystemTopDown).point,
              QPointF(0, 0));

    // A rectangle: the accessibility one, flipped about the primary, is the global one.
    const QRectF qtRect(layout->qt, QSizeF(120, 40));
    const QRectF accessibilityRect = Platform::accessibilityRectFromQt(qtRect);
    EXPECT_EQ(Platform::flippedForPrimaryScreen(accessibilityRect), Platform::globalRectFromQt(qtRect));
    EXPECT_EQ((CSMRect{accessibilityRect, ScreenOverlay::accessibilitySpace()}),
              (CSMRect{Platform::globalRectFromQt(qtRect), CoordinateSystem::global}));
    // Root pixels at ratio 1, as the window list and the accessibility backend read them.
    EXPECT_EQ(Platform::accessibilityRect(qtRect), accessibilityRect);
}

TEST(ScreenLayouts, ConvertOnEveryLayout) {
    for (const Layout &layout : layouts) {
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("ORTHOVA_TEST_LAYOUT"), QString::fromLatin1(layout.name));
        EXPECT_EQ(TestSupport::runSuiteOnScreens(QStringLiteral("OnScreenLayout"), layout.configuration, environment),
                  0)
            << layout.name;
    }
}

}  // namespace

#include "Orthova_for_Desktop/FloatingWidget/WidgetSnapping.h"
#include "Orthova_for_Desktop/FloatingWidget/WidgetSnappingController.h"
#include "Orthova_for_Desktop/FloatingWidget/WidgetSnappingWindow.h"
#include "Platform/OverlayWindows/Simulated/SimulatedOverlaySurface.h"
#include "WidgetTestServices.h"
#include "support/ViewRender.h"
#include "support/WaitFor.h"

#include <gtest/gtest.h>

using namespace Orthova;
using namespace Orthova::WidgetSnapping;

namespace {

const QRectF exampleEditor(100, 100, 400, 200);
const QRectF exampleScreen(0, 0, 1440, 900);

QList<QPointF> originsOf(const QList<QRectF> &frames) {
    QList<QPointF> origins;
    for (const QRectF &frame : frames)
        origins.append(frame.topLeft());
    return origins;
}

TEST(WidgetSnapping, FramesSitAtTheFourCornersAndTheLeftOnesKeepFortyFromTheScreenEdge) {
    const QList<QRectF> frames = snapFrames(snapWidgetSize, exampleEditor);
    EXPECT_EQ(originsOf(frames), (QList<QPointF>{{20, 292}, {468, 292}, {20, 92}, {468, 92}}));
    for (const QRectF &frame : frames)
        EXPECT_EQ(frame.size(), QSizeF(88, 40));

    EXPECT_EQ(originsOf(snapPoints(exampleEditor, exampleScreen)),
              (QList<QPointF>{{40, 292}, {468, 292}, {40, 92}, {468, 92}}));
    // The measured size changes the frames, never the points.
    EXPECT_EQ(snapFrames(QSizeF(48, 24), exampleEditor)[0], QRectF(44, 292, 64, 40));
}

TEST(WidgetSnapping, PointsStayOnTheScreenAtEachEdge) {
    // 10 above the bottom: the lower points go to 16 above it.
    const QList<QRectF> nearBottom = snapPoints(QRectF(300, 10, 400, 200), exampleScreen);
    EXPECT_EQ(nearBottom[2].y(), 16);
    EXPECT_EQ(nearBottom[3].y(), 16);
    EXPECT_EQ(nearBottom[0].y(), 202);
    // At the top and the right edge: 16 from each.
    const QList<QRectF> topRight = snapPoints(QRectF(1000, 600, 440, 300), exampleScreen);
    EXPECT_EQ(topRight[1].topLeft(), QPointF(1440 - 88 - 16, 900 - 40 - 16));
    // A screen that does not start at the origin.
    const QList<QRectF> offScreen = snapPoints(QRectF(1450, 100, 400, 200), QRectF(1440, -180, 1920, 1080));
    EXPECT_EQ(offScreen[0].x(), 1480);
}

TEST(WidgetSnapping, TheNearestPointIsTheTargetAndTiesKeepTheCurrentOne) {
    const QList<QRectF> points = snapPoints(exampleEditor, exampleScreen);
    const auto at = [](QPointF centre) { return QRectF(centre - QPointF(44, 20), QSizeF(88, 40)); };
    EXPECT_EQ(snapTarget(at(points[0].center() + QPointF(5, 5)), points, 3), 0);
    EXPECT_EQ(snapTarget(at(points[3].center()), points, 0), 3);
    // Halfway between 0 and 1: the current target stays, whichever it is.
    const QPointF between = (points[0].center() + points[1].center()) / 2;
    EXPECT_EQ(snapTarget(at(between), points, 1), 1);
    EXPECT_EQ(snapTarget(at(between), points, 0), 0);
    // Halfway from 2 and 3 while 0 is the target: the earlier index wins.
    const QPointF below = (points[2].center() + points[3].center()) / 2 - QPointF(0, 150);
    EXPECT_EQ(snapTarget(at(below), points, 0), 2);
    // An index outside 0 to 3 counts as 3 before any distance is measured.
    EXPECT_EQ(snapTarget(at(points[3].center()), points, -1), 3);
    EXPECT_EQ(snapTarget(at(points[3].center()), points, 7), 3);
}

class WidgetSnappingControllerTest : public testing::Test {
protected:
    WidgetTestServices services;
    std::unique_ptr<WidgetSnappingController> controller;

    void SetUp() override {
        services.geometry->screenFrame.set(exampleScreen);
        services.geometry->editorFrame.set(exampleEditor);
        services.state->focusedAppBundleID.set(widgetTestApp);
    }
    WidgetSnappingController &make() {
        controller = std::make_unique<WidgetSnappingController>(services.state, services.geometry, services.defaults);
        return *controller;
    }
    // The suite as another process would read it from disk.
    QVariant storedIndexes() {
        const auto reread = Platform::UserDefaults::open(widgetTestSuite);
        return reread ? (*reread)->object(WidgetSnappingController::snapIndexKey) : QVariant();
    }
};

TEST_F(WidgetSnappingControllerTest, StoredIndexesOutsideTheFourPointsReadAsTheDefault) {
    services.defaults->defaults().setObject(WidgetSnappingController::snapIndexKey,
                                            QVariantMap{{QStringLiteral("seven"), qint64(7)},
                                                        {QStringLiteral("minus"), qint64(-1)},
                                                        {QStringLiteral("one"), qint64(1)}});
    WidgetSnappingController &snapping = make();
    EXPECT_EQ(snapping.snapIndex(QStringLiteral("seven")), 3);
    EXPECT_EQ(snapping.snapIndex(QStringLiteral("minus")), 3);
    EXPECT_EQ(snapping.snapIndex(QStringLiteral("one")), 1);
    EXPECT_EQ(snapping.snapIndex(QStringLiteral("none")), 3);

    services.state->focusedAppBundleID.set(QStringLiteral("seven"));
    snapping.placeWidget(exampleEditor);
    EXPECT_EQ(services.geometry->widgetFrame.value().topLeft(), QPointF(468, 92));
    EXPECT_EQ(services.state->snapTargetIndex.value(), 3);
}

TEST_F(WidgetSnappingControllerTest, AStoredValueOfAnotherKindReadsAsNoChoices) {
    for (const QVariant &stored :
         {QVariant(QStringLiteral("0")), QVariant(QVariantMap{{widgetTestApp, QStringLiteral("1")}}),
          QVariant(QVariantList{qint64(1)})}) {
        services.defaults->defaults().setObject(WidgetSnappingController::snapIndexKey, stored);
        EXPECT_EQ(make().snapIndex(widgetTestApp), 3) << stored.toString().toStdString();
    }
}

TEST_F(WidgetSnappingControllerTest, ADropIsRememberedForTheFocusedApplicationOnly) {
    services.defaults->defaults().setObject(WidgetSnappingController::snapIndexKey,
                                            QVariantMap{{QStringLiteral("org.example.Other"), qint64(1)}});
    WidgetSnappingController &snapping = make();
    services.geometry->widgetFrame.set(QRectF(468, 92, 88, 40));
    services.state->snapTargetIndex.set(0);

    snapping.snapToTarget();

    EXPECT_EQ(storedIndexes(),
              (QVariantMap{{QStringLiteral("org.example.Other"), qint64(1)}, {widgetTestApp, qint64(0)}}));
    EXPECT_EQ(services.geometry->widgetSnapFrame.value(), QRectF(40, 292, 88, 40));
    EXPECT_TRUE(services.state->animateSnapping.value());

    // The other application jumps to its own point, the new one to the default.
    services.state->focusedAppBundleID.set(QStringLiteral("org.example.Other"));
    snapping.placeWidget(exampleEditor);
    EXPECT_EQ(services.geometry->widgetFrame.value().topLeft(), QPointF(468, 292));
    services.state->focusedAppBundleID.set(QStringLiteral("org.example.New"));
    snapping.placeWidget(exampleEditor);
    EXPECT_EQ(services.geometry->widgetFrame.value().topLeft(), QPointF(468, 92));
}

TEST_F(WidgetSnappingControllerTest, ADropOnATargetOutsideTheFourStoresTheDefaultAndStays) {
    WidgetSnappingController &snapping = make();
    services.geometry->widgetFrame.set(QRectF(300, 300, 88, 40));
    services.geometry->widgetSnapFrame.set(QRectF());
    services.state->snapTargetIndex.set(-1);

    snapping.snapToTarget();

    EXPECT_EQ(storedIndexes(), (QVariantMap{{widgetTestApp, qint64(3)}}));
    EXPECT_EQ(services.geometry->widgetSnapFrame.value(), QRectF());
    EXPECT_EQ(services.geometry->widgetFrame.value(), QRectF(300, 300, 88, 40));
}

TEST_F(WidgetSnappingControllerTest, PlacementsJumpDropsAnimateAndTheTargetFollowsTheWidget) {
    WidgetSnappingController &snapping = make();
    QObject receiver;
    QList<QRectF> moves;
    services.geometry->widgetSnapFrame.subscribe(&receiver, [&](const QRectF &frame) { moves.append(frame); });
    moves.clear();

    snapping.placeWidget(exampleEditor);
    EXPECT_FALSE(services.state->animateSnapping.value());
    EXPECT_EQ(moves, (QList<QRectF>{QRectF(468, 92, 88, 40)}));
    // Already there: no second move.
    snapping.placeWidget(exampleEditor);
    EXPECT_EQ(moves.size(), 1);

    // Dragged near the top-right point, then dropped.
    snapping.updateSnapTarget(QRectF(460, 280, 88, 40));
    EXPECT_EQ(services.state->snapTargetIndex.value(), 1);
    services.geometry->widgetFrame.set(QRectF(460, 280, 88, 40));
    snapping.snapToTarget();
    EXPECT_TRUE(services.state->animateSnapping.value());
    EXPECT_EQ(moves.last(), QRectF(468, 292, 88, 40));
}

TEST_F(WidgetSnappingControllerTest, TheSnappingWindowLiesAroundTheEditorAndHidesWithThePoints) {
    WidgetSnappingController &snapping = make();
    snapping.showSnappingWindow(QRectF(200, 300, 400, 100));
    EXPECT_EQ(services.geometry->editorFrame.value(), QRectF(200, 300, 400, 100));
    EXPECT_EQ(snapping.snappingWindow().frame(), QRectF(128, 228, 544, 244));
    EXPECT_TRUE(snapping.snappingWindow().isVisible());

    services.state->showSnappingPoints.set(true);
    snapping.hideSnappingPoints();
    EXPECT_FALSE(services.state->showSnappingPoints.value());
    EXPECT_FALSE(snapping.snappingWindow().isVisible());
}

// Where overlays cover only what they draw (XWayland), the window is on the screen only while
// the points show.
TEST_F(WidgetSnappingControllerTest, WhereOverlaysCoverOnlyWhatTheyDrawTheWindowShowsOnlyWithThePoints) {
    const Platform::ScopedService<Platform::OverlaySurface> surface(
        Platform::OverlaySurface::slot(), std::make_shared<Platform::SimulatedOverlaySurface>(true, false));
    WidgetSnappingController &snapping = make();
    snapping.showSnappingWindow(QRectF(200, 300, 400, 100));
    EXPECT_FALSE(snapping.snappingWindow().isVisible()) << "nothing drawn yet";

    services.state->showSnappingPoints.set(true);
    EXPECT_TRUE(snapping.snappingWindow().isVisible());
    services.state->showSnappingPoints.set(false);
    EXPECT_TRUE(TestSupport::waitFor([&] { return !snapping.snappingWindow().isVisible(); }))
        << "still shown once the points faded";

    // Hidden by the controller, it waits for the next time it is ordered front.
    snapping.hideSnappingPoints();
    services.state->showSnappingPoints.set(true);
    EXPECT_FALSE(snapping.snappingWindow().isVisible());
}

TEST(WidgetSnapping, PointPositionsAreTheCentresOfTheRestingPlateInTheWindow) {
    const QRectF window = snappingWindowFrame(exampleEditor);
    const QList<QPointF> positions = snapPointPositions(snapPoints(exampleEditor, exampleScreen), window);
    // Point 3: centre (512, 112) in global space; the window spans 28 to 572 horizontally, 28 to 372 up.
    EXPECT_EQ(positions[3], QPointF(512 - 28 + 12, 372 - 112));
}

TEST_F(WidgetSnappingControllerTest, RendersThePointsMidDragAndTheDebugBounds) {
    services.geometry->widgetSize.set(QSizeF(48, 24));
    services.geometry->editorFrame.set(QRectF(200, 300, 300, 120));
    WidgetSnappingWindow window(services.state, services.geometry);
    window.setFrame(snappingWindowFrame(QRectF(200, 300, 300, 120)));
    services.state->snapTargetIndex.set(1);
    services.state->showSnappingPoints.set(true);
    EXPECT_DOUBLE_EQ(window.pointsOpacity(), 0.9);
    TestSupport::saveRender(window, QStringLiteral("floating-widget/snapping-mid-drag.png"));
    services.state->showDebugBounds.set(true);
    TestSupport::saveRender(window, QStringLiteral("floating-widget/snapping-debug-bounds.png"));
}

}  // namespace

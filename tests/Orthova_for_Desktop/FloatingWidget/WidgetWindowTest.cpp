#include "Orthova_for_Desktop/FloatingWidget/WidgetButton.h"
#include "Orthova_for_Desktop/FloatingWidget/WidgetSnappingController.h"
#include "Orthova_for_Desktop/FloatingWidget/WidgetView.h"
#include "Orthova_for_Desktop/FloatingWidget/WidgetWindow.h"
#include "WidgetTestServices.h"

#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

using namespace Orthova;
using namespace std::chrono_literals;
using testing::_;

namespace {

class WidgetWindowTest : public testing::Test {
protected:
    WidgetTestServices services;
    WidgetSnappingController snapping{services.state, services.geometry, services.defaults};
    WidgetWindow window{services.state, services.geometry, snapping, services.smartReply};
    QSignalSpy stores{&services.defaults->defaults(), &Platform::UserDefaults::valueChanged};
    QList<bool> snappingPointsShown;
    QObject receiver;

    void SetUp() override {
        services.state->focusedAppBundleID.set(widgetTestApp);
        services.geometry->screenFrame.set(QRectF(0, 0, 1440, 900));
        services.geometry->editorFrame.set(QRectF(300, 300, 400, 200));
        window.orderFront();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        services.state->showSnappingPoints.subscribe(&receiver,
                                                     [this](bool shown) { snappingPointsShown.append(shown); });
        snappingPointsShown.clear();
        stores.clear();
    }
    QWindow *handle() { return window.windowHandle(); }
    int drops() {
        int count = 0;
        for (const QList<QVariant> &signal : stores)
            count += signal.value(0).toString() == WidgetSnappingController::snapIndexKey;
        return count;
    }
};

TEST_F(WidgetWindowTest, APressMoveAndReleaseDropsOnceAndClearsTheDragAHundredMillisecondsLater) {
    const QPoint inWidget(70, 20);
    const QPoint start = window.pos();
    QTest::mousePress(handle(), Qt::LeftButton, {}, inWidget);
    EXPECT_TRUE(window.isMousePressed());
    EXPECT_FALSE(services.state->isDraggingWidgetWindow.value());

    // Towards the editor's top-left point (global space y up: the top edge is at 500).
    QTest::mouseMove(handle(), inWidget + QPoint(-380, -60));
    EXPECT_EQ(window.pos(), start + QPoint(-380, -60));
    EXPECT_TRUE(services.state->isDraggingWidgetWindow.value());
    EXPECT_EQ(snappingPointsShown, QList<bool>{true});
    EXPECT_EQ(services.geometry->widgetFrame.value(), window.globalFrame());
    EXPECT_EQ(services.state->snapTargetIndex.value(), 3) << "nothing follows the target without the controller";
    snapping.updateSnapTarget(window.globalFrame());
    EXPECT_EQ(services.state->snapTargetIndex.value(), 0);

    QTest::mouseRelease(handle(), Qt::LeftButton, {}, inWidget);
    WidgetTestServices::settle();
    EXPECT_EQ(drops(), 1);
    EXPECT_EQ(snapping.snapIndex(widgetTestApp), 0);
    EXPECT_EQ(snappingPointsShown, (QList<bool>{true, false}));
    EXPECT_TRUE(services.state->isDraggingWidgetWindow.value()) << "the release's own clicks still see the drag";

    services.clock->advance(100ms);
    WidgetTestServices::settle();
    EXPECT_FALSE(services.state->isDraggingWidgetWindow.value());
    EXPECT_FALSE(window.isMousePressed());
    EXPECT_EQ(drops(), 1);
}

TEST_F(WidgetWindowTest, AClickWithoutAMoveReachesTheButtonAndStartsNoDrag) {
    services.state->isParaphrasingAvailable.set(true);
    EXPECT_CALL(*services.tracker,
                trackAmplitudeEvent(TrackerEvent(TrackerEvent::widget_interaction), _, _, _, _, _, _));
    const QPoint onParaphrasing = window.view().paraphrasingButton().geometry().center();
    QTest::mouseClick(handle(), Qt::LeftButton, {}, onParaphrasing);
    WidgetTestServices::settle();
    services.clock->advance(100ms);
    WidgetTestServices::settle();
    EXPECT_FALSE(services.state->isDraggingWidgetWindow.value());
    EXPECT_TRUE(snappingPointsShown.isEmpty());
    EXPECT_EQ(drops(), 0);
}

TEST_F(WidgetWindowTest, ProgramMovesOnlyPublishTheFrameAndNeverStartADrag) {
    // A press on another window of the program, then a placement.
    QWidget other;
    other.setGeometry(50, 50, 100, 100);
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    QTest::mousePress(other.windowHandle(), Qt::LeftButton, {}, QPoint(10, 10));
    window.setFrame(QRectF(200, 200, 88, 40), false);
    EXPECT_EQ(services.geometry->widgetFrame.value(), QRectF(200, 200, 88, 40));
    EXPECT_FALSE(services.state->isDraggingWidgetWindow.value());
    EXPECT_TRUE(snappingPointsShown.isEmpty());
    QTest::mouseRelease(other.windowHandle(), Qt::LeftButton, {}, QPoint(10, 10));
    WidgetTestServices::settle();
    EXPECT_EQ(drops(), 0);

    // Moving to where it is publishes nothing.
    int frames = 0;
    services.geometry->widgetFrame.subscribe(&receiver, [&](const QRectF &) { ++frames; });
    window.setFrame(QRectF(200, 200, 88, 40), false);
    EXPECT_EQ(frames, 1);
}

TEST_F(WidgetWindowTest, TheMonitorSkipsTheWindowWhileItIsShown) {
    const auto id = uint32_t(window.winId());
    EXPECT_TRUE(services.monitor->nonActivatingPanelWindowIDs.contains(id));
    window.hide();
    EXPECT_FALSE(services.monitor->nonActivatingPanelWindowIDs.contains(id));
    EXPECT_EQ(window.size(), QSize(88, 40));
}

}  // namespace

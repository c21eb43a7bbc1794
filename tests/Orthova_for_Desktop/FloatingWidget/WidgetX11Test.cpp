// The widget on a real X server with a window manager: clicks on it leave the keyboard with
// the host, a drag snaps it to another point, and clicks pass through the snapping window.
#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/FloatingWidget/State/WidgetGeometryState.h"
#include "Orthova_for_Desktop/FloatingWidget/State/WidgetState.h"
#include "Orthova_for_Desktop/FloatingWidget/WidgetButton.h"
#include "Orthova_for_Desktop/FloatingWidget/WidgetSnapping.h"
#include "Orthova_for_Desktop/FloatingWidget/WidgetSnappingController.h"
#include "Orthova_for_Desktop/FloatingWidget/WidgetSnappingWindow.h"
#include "Orthova_for_Desktop/FloatingWidget/WidgetView.h"
#include "Orthova_for_Desktop/FloatingWidget/WidgetWindow.h"
#include "Orthova_for_Desktop/MockTracker.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Platform/Screens/AccessibilitySpace.h"
#include "Platform/Screens/ScreenSource.h"
#include "Platform/ServiceSlots/ServiceSlot.h"
#include "Platform/UserDefaults/UserDefaults.h"
#include "Platform/X11/XcbConnection.h"
#include "support/ChildSuite.h"
#include "support/DesktopSession.h"
#include "support/HostWindow.h"
#include "support/TemporaryXdgHome.h"
#include "support/WaitFor.h"

#include <QProcess>

#include <algorithm>
#include <optional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Orthova;
using Platform::ScopedService;
using testing::_;
using TestSupport::waitFor;

namespace {

TEST(WidgetX11, RunsUnderXvfbAndOpenbox) {
    if (!TestSupport::requireDesktopPrograms())
        return;
    if (!TestSupport::requirePrograms({QStringLiteral("xdotool")}))
        return;
    EXPECT_EQ(TestSupport::runSuiteInDesktopSession(QStringLiteral("WidgetOnX11")), 0);
}

// Says why xdotool failed, with what it wrote.
testing::AssertionResult widgetXdotool(const QStringList &arguments) {
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), arguments);
    if (xdotool.waitForFinished(30000) && xdotool.exitStatus() == QProcess::NormalExit && xdotool.exitCode() == 0)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "xdotool " << arguments.join(u' ').toStdString() << ": "
                                       << xdotool.errorString().toStdString() << ", status " << xdotool.exitCode()
                                       << ", " << xdotool.readAllStandardError().trimmed().toStdString();
}
QString widgetX11Number(qreal value) { return QString::number(qRound(value)); }

class WidgetOnX11 : public TestSupport::ChildSuite {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.start());
        hostWindow = xcb_window_t(host.windowId());
        ASSERT_TRUE(waitFor([&] { return activeWindow() == hostWindow; })) << "the host never became active";
        // Placed beside the host only once it stands where it stays: a click aimed at it earlier
        // would land where it no longer is.
        ASSERT_TRUE(waitFor([&] {
            const std::optional<QRectF> frame = x11->frameOf(hostWindow);
            return frame && frame->topLeft() == QPointF(TestSupport::HostWindow::askedPlace);
        })) << "the host never stood where it asked to";
        state->focusedAppBundleID.set(QStringLiteral("org.example.Host"));
        // What the controller does with the two geometry commands.
        geometry->widgetSnapFrame.subscribe(&glue, [this](const QRectF &frame) {
            if (frame == QRectF())
                return;
            window.setFrame(frame, state->animateSnapping.value());
            geometry->widgetSnapFrame.set(QRectF());
        });
        geometry->widgetFrame.subscribe(&glue, [this](const QRectF &frame) { snapping.updateSnapTarget(frame); });
    }

    xcb_window_t activeWindow() {
        return x11->number(x11->root(), "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW).value_or(XCB_NONE);
    }
    bool hostLosesFocus() {
        return waitFor([&] { return activeWindow() != hostWindow; }, 1000);
    }
    // Shows the widget beside the host's frame, at its default point.
    QRectF placeBesideHost() {
        const QRectF hostFrame = *x11->frameOf(hostWindow);
        const QRectF editor = Platform::globalRectFromQt(hostFrame);
        geometry->screenFrame.set(
            Platform::globalRectFromQt(QRectF(Platform::ScreenSource::shared()->primaryGeometry())));
        snapping.showSnappingWindow(editor);
        snapping.placeWidget(editor);
        window.orderFront();
        return hostFrame;
    }

    TemporaryXdgHome settingsFolder{"XDG_CONFIG_HOME"};
    std::shared_ptr<AppGroupDefaults> defaults = std::make_shared<AppGroupDefaults>(
        std::move(*Platform::UserDefaults::open(QStringLiteral("org.orthova.widget-x11"))));
    ScopedService<AppGroupDefaults> installDefaults{AppGroupDefaults::slot(), defaults};
    std::shared_ptr<AXMonitor> monitor = AXMonitor::makeStandIn();
    ScopedService<AXMonitor> installMonitor{AXMonitor::slot(), monitor};
    std::shared_ptr<testing::NiceMock<MockTracker>> tracker = std::make_shared<testing::NiceMock<MockTracker>>();
    ScopedService<Tracker> installTracker{Tracker::slot(), tracker};
    std::shared_ptr<WidgetState> state = WidgetState::makeStandIn();
    std::shared_ptr<WidgetGeometryState> geometry = WidgetGeometryState::makeStandIn();
    std::shared_ptr<Platform::XcbConnection> x11 = Platform::XcbConnection::open();
    WidgetSnappingController snapping{state, geometry, defaults};
    WidgetWindow window{state, geometry, snapping, MailSmartReplyController::shared()};
    QObject glue;
    TestSupport::HostWindow host;
    xcb_window_t hostWindow = XCB_NONE;
};
TESTSUPPORT_CHILD_CASES("WidgetOnX11.*");

TEST_F(WidgetOnX11, ClicksOnTheWidgetLeaveTheFocusAndTheKeysWithTheHost) {
    placeBesideHost();
    const auto widgetWindow = xcb_window_t(window.winId());
    ASSERT_TRUE(waitFor([&] { return x11->isViewable(widgetWindow); }));
    EXPECT_TRUE(monitor->nonActivatingPanelWindowIDs.contains(uint32_t(widgetWindow)));
    EXPECT_FALSE(hostLosesFocus()) << "showing the widget took the focus";

    state->isParaphrasingAvailable.set(true);
    int clicks = 0;
    ON_CALL(*tracker, trackAmplitudeEvent(TrackerEvent(TrackerEvent::widget_interaction), _, _, _, _, _, _))
        .WillByDefault([&] { ++clicks; });
    const auto frame = x11->frameOf(widgetWindow);
    ASSERT_TRUE(frame);
    const QPointF onParaphrasing = frame->topLeft() + QRectF(window.view().paraphrasingButton().geometry()).center();
    ASSERT_TRUE(widgetXdotool({"mousemove", "--sync", widgetX11Number(onParaphrasing.x()),
                               widgetX11Number(onParaphrasing.y()), "click", "1"}));
    EXPECT_TRUE(waitFor([&] { return clicks == 1; })) << "the click never reached the button";
    EXPECT_FALSE(hostLosesFocus()) << "clicking the widget took the focus";
    EXPECT_FALSE(state->isDraggingWidgetWindow.value());

    ASSERT_TRUE(widgetXdotool({"type", "--delay", "20", "typed"}));
    EXPECT_TRUE(host.waitForText(QStringLiteral("typed"))) << "the host has " << host.text().toStdString();

    window.hide();
    EXPECT_FALSE(monitor->nonActivatingPanelWindowIDs.contains(uint32_t(widgetWindow)));
}

TEST_F(WidgetOnX11, ADragSnapsTheWidgetToAnotherPointAndClicksPassThroughTheSnappingWindow) {
    const QRectF hostFrame = placeBesideHost();
    const auto widgetWindow = xcb_window_t(window.winId());
    ASSERT_TRUE(waitFor([&] { return x11->isViewable(widgetWindow); }));
    const auto start = x11->frameOf(widgetWindow);
    ASSERT_TRUE(start);

    // From the plate's left end to near the host's top-left corner.
    const QPointF grip = start->topLeft() + QPointF(40, 20);
    // Kept on the screen: a host placed at its left edge would put the target at a negative x,
    // which xdotool takes for an option.
    const QPointF target(std::max(hostFrame.left() - 30, 1.0), hostFrame.top());
    ASSERT_TRUE(
        widgetXdotool({"mousemove", "--sync", widgetX11Number(grip.x()), widgetX11Number(grip.y()), "mousedown", "1"}));
    for (int step = 1; step <= 8; ++step) {
        const QPointF at = grip + (target - grip) * step / 8.0;
        ASSERT_TRUE(widgetXdotool({"mousemove", "--sync", widgetX11Number(at.x()), widgetX11Number(at.y())}));
    }
    EXPECT_TRUE(waitFor([&] { return state->showSnappingPoints.value(); })) << "the drag never began";
    ASSERT_TRUE(widgetXdotool({"mouseup", "1"}));
    EXPECT_TRUE(waitFor([&] { return snapping.snapIndex(QStringLiteral("org.example.Host")) == 0; }))
        << "dropped at " << state->snapTargetIndex.value();
    const QRectF point0 = WidgetSnapping::snapPoints(geometry->editorFrame.value(), geometry->screenFrame.value())[0];
    EXPECT_TRUE(waitFor([&] { return geometry->widgetFrame.value().topLeft() == point0.topLeft(); }))
        << "the widget did not slide onto the point";
    EXPECT_TRUE(waitFor([&] { return !state->isDraggingWidgetWindow.value(); }));
    EXPECT_FALSE(state->showSnappingPoints.value());

    // Another window of ours takes the focus; a click on the host through the snapping window gives it back.
    QWidget other;
    other.setGeometry(int(hostFrame.right()) + 150, int(hostFrame.top()), 120, 80);
    other.show();
    const auto otherWindow = xcb_window_t(other.winId());
    ASSERT_TRUE(waitFor([&] { return x11->isViewable(otherWindow); }));
    ASSERT_TRUE(widgetXdotool({"windowactivate", "--sync", QString::number(otherWindow)}));
    ASSERT_TRUE(waitFor([&] { return activeWindow() == otherWindow; }));
    ASSERT_TRUE(snapping.snappingWindow().isVisible());
    ASSERT_TRUE(QRectF(snapping.snappingWindow().geometry()).contains(hostFrame.center()));
    ASSERT_TRUE(widgetXdotool({"mousemove", "--sync", widgetX11Number(hostFrame.center().x()),
                               widgetX11Number(hostFrame.center().y()), "click", "1"}));
    EXPECT_TRUE(waitFor([&] { return activeWindow() == hostWindow; })) << "the click did not reach the host";
}

}  // namespace

// The onboarding window on a real X server with a window manager: the Chrome guide hides and
// brings it back above another application without taking that application's keyboard; the
// confetti lets clicks through to the window beneath.
#include "Orthova_for_Desktop/MockTracker.h"
#include "Orthova_for_Desktop/Onboarding/ConfettiController.h"
#include "Orthova_for_Desktop/Onboarding/ConfettiWindow.h"
#include "Orthova_for_Desktop/Onboarding/DesktopOnboardingController.h"
#include "Orthova_for_Desktop/Onboarding/OnboardingWindow.h"
#include "Orthova_for_Desktop/Seams/BrowserExtensionDetector.h"
#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Orthova_for_Desktop/Seams/MenuBarHintController.h"
#include "Platform/Accessibility/Simulated/SimulatedDesktop.h"
#include "Platform/OverlayWindows/OverlayWindow.h"
#include "Platform/Workspace/Simulated/SimulatedWorkspace.h"
#include "Platform/X11/XcbConnection.h"
#include "support/ChildProcess.h"
#include "support/ChildSuite.h"
#include "support/HostWindow.h"
#include "support/WaitFor.h"
#include "support/X11Shape.h"

#include <QProcess>
#include <QWidget>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

using namespace Orthova;
using Platform::ScopedService;
using TestSupport::waitFor;

namespace {

// Chrome without the extension, for as long as the test runs.
class NoExtensionDetector final : public BrowserExtensionDetector {
public:
    QCoro::Task<std::optional<QString>> defaultBrowserIdentifier() override { co_return std::nullopt; }
    QCoro::Task<bool> isExtensionInstalled(QString) override { co_return false; }
};

class OnboardingUnderX11 : public TestSupport::ChildSuite {
protected:
    void SetUp() override {
        desktop->launchApplication({chrome, QStringLiteral("com.google.Chrome"), QStringLiteral("Google Chrome")});
        desktop->launchApplication({editor, QStringLiteral("org.gnome.TextEditor"), QStringLiteral("Text Editor")});
        desktop->activate(editor);
        ASSERT_TRUE(host.start());
        hostWindow = xcb_window_t(host.windowId());
    }

    xcb_window_t activeWindow() {
        return x11->number(x11->root(), "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW).value_or(XCB_NONE);
    }
    bool isStackedAbove(xcb_window_t upper, xcb_window_t lower) {
        return TestSupport::isStackedAbove(x11->connection(), upper, lower);
    }

    std::shared_ptr<Platform::XcbConnection> x11 = Platform::XcbConnection::open();
    std::shared_ptr<testing::NiceMock<MockTracker>> tracker = std::make_shared<testing::NiceMock<MockTracker>>();
    ScopedService<Tracker> installTracker{Tracker::slot(), tracker};
    ScopedService<Checker> installChecker{Checker::slot(), Checker::makeStandIn()};
    ScopedService<MenuBarHintController> installHints{MenuBarHintController::slot(),
                                                      MenuBarHintController::makeStandIn()};
    std::shared_ptr<Platform::SimulatedDesktop> desktop = Platform::SimulatedDesktop::create();
    ScopedService<Platform::AXBackend> installDesktop{Platform::AXBackend::slot(), desktop};
    ScopedService<Platform::Workspace> installWorkspace{Platform::Workspace::slot(),
                                                        std::make_shared<Platform::SimulatedWorkspace>(desktop)};
    ScopedService<BrowserExtensionDetector> installDetector{BrowserExtensionDetector::slot(),
                                                            std::make_shared<NoExtensionDetector>()};
    TestSupport::HostWindow host;
    xcb_window_t hostWindow = XCB_NONE;
    const pid_t chrome = 700;
    const pid_t editor = 701;
};
TESTSUPPORT_CHILD_CASES("OnboardingUnderX11.*");

TEST_F(OnboardingUnderX11, TheChromeGuideNeverTakesTheHostsKeyboard) {
    DesktopOnboardingController controller;
    controller.showOnboarding(SetupStep::webExtension_4);
    OnboardingWindow *window = controller.onboardingWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(waitFor([&] { return window->isVisible() && x11->isViewable(xcb_window_t(window->winId())); }));
    const auto onboarding = xcb_window_t(window->winId());
    // The user clicks back into the other application and goes on typing there.
    ASSERT_EQ(
        QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QString::number(hostWindow)}),
        0);
    ASSERT_TRUE(waitFor([&] { return activeWindow() == hostWindow; })) << "the host never became active";

    controller.chromeGuide().onboardingWindow = window;
    controller.chromeGuide().start([] {});
    // Several ticks with the editor in front: raised each time, never focused.
    EXPECT_FALSE(waitFor([&] { return activeWindow() != hostWindow; }, 1000)) << "a tick took the focus";
    EXPECT_TRUE(waitFor([&] { return isStackedAbove(onboarding, hostWindow); }));

    desktop->activate(chrome);
    EXPECT_TRUE(waitFor([&] { return !x11->isViewable(onboarding); })) << "Chrome in front keeps it hidden";
    desktop->activate(editor);
    EXPECT_TRUE(waitFor([&] { return x11->isViewable(onboarding); }));
    EXPECT_FALSE(waitFor([&] { return activeWindow() != hostWindow; }, 1000)) << "showing it again took the focus";
    EXPECT_TRUE(waitFor([&] { return isStackedAbove(onboarding, hostWindow); }));
    controller.chromeGuide().stop();
}

TEST_F(OnboardingUnderX11, AClickOnTheConfettiReachesTheWindowBeneath) {
    struct PressCounter final : QObject {
        bool eventFilter(QObject *, QEvent *event) override {
            if (event->type() == QEvent::MouseButtonPress)
                ++presses;
            return false;
        }
        int presses = 0;
    };
    QWidget beneath;
    beneath.setWindowTitle(QStringLiteral("Beneath"));
    beneath.setGeometry(200, 300, 240, 120);
    PressCounter beneathPresses;
    beneath.installEventFilter(&beneathPresses);
    beneath.show();
    const auto beneathWindow = xcb_window_t(beneath.winId());
    ASSERT_TRUE(waitFor([&] { return x11->isViewable(beneathWindow); }));

    // Under a compositing manager, as the confetti shows only there.
    QProcess compositor;
    compositor.start(QStringLiteral("xcompmgr"), {});
    ASSERT_TRUE(compositor.waitForStarted(10000)) << compositor.errorString().toStdString();
    ASSERT_TRUE(waitFor([] { return Platform::hasCompositingManager(); }, 20000)) << "xcompmgr did not start";
    ConfettiController confetti(&Platform::hasCompositingManager);
    confetti.showConfetti();
    ASSERT_EQ(confetti.confettiWindows().size(), 1u);
    ConfettiWindow &window = *confetti.confettiWindows().front();
    PressCounter confettiPresses;
    window.installEventFilter(&confettiPresses);
    const auto overlay = xcb_window_t(window.winId());
    ASSERT_TRUE(waitFor([&] { return x11->isViewable(overlay) && isStackedAbove(overlay, beneathWindow); }));
    // A frame around it would take the clicks: openbox gives one the window's input shape only
    // once it hears of a change after taking the window on.
    ASSERT_TRUE(waitFor([&] {
        return TestSupport::inputShape(x11->connection(), TestSupport::topLevelOf(x11->connection(), overlay))
            .isEmpty();
    })) << "the confetti's top-level takes the clicks";
    const QPoint point = x11->frameOf(beneathWindow).value_or(QRectF()).center().toPoint();
    ASSERT_TRUE(x11->frameOf(overlay).value_or(QRectF()).contains(point)) << "the confetti does not cover the window";

    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"),
                                {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(point.x()),
                                 QString::number(point.y()), QStringLiteral("click"), QStringLiteral("1")}),
              0);
    EXPECT_TRUE(waitFor([&] { return beneathPresses.presses == 1; })) << "the click never reached the window beneath";
    EXPECT_EQ(confettiPresses.presses, 0) << "the confetti took the click";
    TestSupport::stopProcess(compositor);
}

TEST(OnboardingX11, RunsUnderXvfbAndOpenbox) {
    if (!TestSupport::requirePrograms(
            {QStringLiteral("Xvfb"), QStringLiteral("openbox"), QStringLiteral("xdotool"), QStringLiteral("xcompmgr")}))
        return;
    EXPECT_EQ(TestSupport::runSuiteUnderXvfb(QStringLiteral("OnboardingUnderX11")), 0);
}

}  // namespace

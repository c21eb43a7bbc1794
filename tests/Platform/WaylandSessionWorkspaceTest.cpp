// Which application a Wayland session has in front: XWayland's, as its window manager says, or a
// native one, as the accessibility bus says.
#include "Platform/Accessibility/AXBackend.h"
#include "Platform/Accessibility/FollowedApplications.h"
#include "Platform/Accessibility/Simulated/SimulatedWindowOrigins.h"
#include "Platform/Notifications/NotificationCenter.h"
#include "Platform/Tasks/VirtualTaskClock.h"
#include "Platform/Workspace/AtSpi/WaylandSessionWorkspace.h"
#include "Platform/Workspace/X11/X11Workspace.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <csignal>

#include <sys/wait.h>
#include <unistd.h>

using namespace Platform;

namespace {

class WaylandSessionWorkspaceTest : public testing::Test {
protected:
    WaylandSessionWorkspaceTest() {
        QObject::connect(&workspace, &Workspace::didActivateApplication, &receiver,
                         [this](const std::optional<RunningApplication> &application) {
                             activations.push_back(application ? application->processIdentifier() : 0);
                         });
    }

    // This test program stands for the native application: it owns no X11 window.
    const pid_t native = ::getpid();
    std::shared_ptr<SimulatedWindowOrigins> origins = std::make_shared<SimulatedWindowOrigins>();
    // Whether the native application is on the accessibility bus yet.
    bool onBus = false;
    // Without an X display the X11 side has no application in front.
    std::shared_ptr<X11Workspace> x11 = std::make_shared<X11Workspace>(nullptr, [this](pid_t) { return onBus; });
    std::shared_ptr<VirtualTaskClock> clock = std::make_shared<VirtualTaskClock>();
    ScopedService<TaskClock> installClock{TaskClock::slot(), clock};
    // Accessibility stays off here: libatspi would end the process without its bus.
    int accessibilityAsked = 0;
    // What the bus would answer of the joining application's windows: nothing when it did not
    // answer in time.
    std::optional<bool> windowActive = false;
    std::vector<pid_t> windowsAsked;
    WaylandSessionWorkspace workspace{x11, FollowedApplications::withKnownOrigins(origins),
                                      [this] {
                                          ++accessibilityAsked;
                                          return false;
                                      },
                                      [this](pid_t pid) {
                                          windowsAsked.push_back(pid);
                                          return windowActive;
                                      }};
    QObject receiver;
    std::vector<pid_t> activations;
};

TEST_F(WaylandSessionWorkspaceTest, ANativeApplicationComesToTheFrontUntilAnX11WindowIsActivated) {
    // A toolkit tells of an activation as its window loses the focus too: only an active window counts.
    workspace.applicationActivated(native);
    EXPECT_TRUE(activations.empty());
    windowActive = true;
    workspace.applicationActivated(native);
    ASSERT_TRUE(workspace.frontmostApplication());
    EXPECT_EQ(workspace.frontmostApplication()->processIdentifier(), native);
    // Its further focus changes are no new activation.
    workspace.applicationActivated(native);
    EXPECT_EQ(activations, std::vector<pid_t>{native});

    // The window manager activates an X11 window: XWayland's application in front is the truth.
    Q_EMIT x11->activeWindowChanged(42, 0);
    EXPECT_FALSE(workspace.frontmostApplication());
    EXPECT_EQ(activations, (std::vector<pid_t>{native, 0}));
}

// The compositor gives a new window the focus before its toolkit joins the bus: once it has
// joined, the application in front has finished launching, however young it is.
TEST_F(WaylandSessionWorkspaceTest, ANativeApplicationInFrontHasLaunchedOnceItJoinedTheBus) {
    windowActive = true;
    workspace.applicationActivated(native);
    ASSERT_TRUE(workspace.frontmostApplication());
    if (workspace.frontmostApplication()->isFinishedLaunching())
        GTEST_SKIP() << "this test program is older than a launch takes";
    onBus = true;
    EXPECT_TRUE(workspace.frontmostApplication()->isFinishedLaunching());
}

// The compositor's word needs no window of the bus: the application may not have joined it yet.
TEST_F(WaylandSessionWorkspaceTest, ANativeApplicationTheCompositorFocusesComesToTheFront) {
    workspace.applicationFocused(native);
    ASSERT_TRUE(workspace.frontmostApplication());
    EXPECT_EQ(workspace.frontmostApplication()->processIdentifier(), native);
    EXPECT_EQ(activations, std::vector<pid_t>{native});
    EXPECT_TRUE(windowsAsked.empty());
}

// Its window closed as it ended, and the compositor focused nothing else: it is in front no more.
TEST_F(WaylandSessionWorkspaceTest, ANativeApplicationThatEndedIsNoLongerInFront) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::pause();
        ::_exit(0);
    }
    workspace.applicationFocused(child);
    ASSERT_TRUE(workspace.frontmostApplication());
    EXPECT_EQ(workspace.frontmostApplication()->processIdentifier(), child);
    EXPECT_TRUE(workspace.nativeInFront());
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    EXPECT_FALSE(workspace.frontmostApplication());
    EXPECT_FALSE(workspace.nativeInFront());
}

// A busy application may not say in time whether its window is active, and its activation is
// told only once: it is asked again until it answers.
TEST_F(WaylandSessionWorkspaceTest, AnApplicationThatDidNotAnswerInTimeIsAskedAgain) {
    windowActive = std::nullopt;
    workspace.applicationActivated(native);
    EXPECT_TRUE(activations.empty());
    windowActive = true;
    clock->advance(std::chrono::seconds(1));
    EXPECT_EQ(activations, std::vector<pid_t>{native});
    clock->advance(std::chrono::minutes(1));
    EXPECT_EQ(windowsAsked.size(), 2u);
}

TEST_F(WaylandSessionWorkspaceTest, OnlyAnApplicationThatDidNotAnswerIsAskedAgainAndOnlyAFewTimes) {
    workspace.applicationActivated(native);
    clock->advance(std::chrono::minutes(1));
    EXPECT_EQ(windowsAsked.size(), 1u) << "an answer that its window is not active was asked again";

    windowActive = std::nullopt;
    workspace.applicationActivated(native);
    clock->advance(std::chrono::minutes(1));
    const size_t asked = windowsAsked.size();
    EXPECT_GT(asked, 2u);
    clock->advance(std::chrono::minutes(1));
    EXPECT_EQ(windowsAsked.size(), asked) << "a process that never answers is asked for good";
    EXPECT_TRUE(activations.empty());
}

TEST_F(WaylandSessionWorkspaceTest, WithoutAccessibilityTheBusIsAskedForAgainEverySecond) {
    EXPECT_EQ(accessibilityAsked, 1);
    clock->advance(std::chrono::seconds(1));
    EXPECT_EQ(accessibilityAsked, 2);
}

TEST_F(WaylandSessionWorkspaceTest, AnXWaylandApplicationsFocusIsLeftToItsWindowManager) {
    origins->place(native, QStringLiteral("Editor"), QPoint(0, 0));
    workspace.applicationActivated(native);
    EXPECT_FALSE(workspace.frontmostApplication());
    EXPECT_TRUE(activations.empty());
}

void postJoined(pid_t pid) {
    NotificationCenter::defaultCenter().post(axApplicationJoinedNotice(), {{QStringLiteral("pid"), int(pid)}});
    QCoreApplication::processEvents();
}

// The compositor activates a new window before its toolkit is on the bus, so only the join
// can tell that the application is in front.
TEST_F(WaylandSessionWorkspaceTest, ANativeApplicationJoiningWithAnActiveWindowComesToTheFront) {
    postJoined(native);
    EXPECT_TRUE(activations.empty());

    windowActive = true;
    postJoined(native);
    EXPECT_EQ(activations, std::vector<pid_t>{native});
    postJoined(native);
    EXPECT_EQ(windowsAsked, (std::vector<pid_t>{native, native}));
}

TEST_F(WaylandSessionWorkspaceTest, AnXWaylandApplicationJoiningIsNotAskedForItsWindows) {
    origins->place(native, QStringLiteral("Editor"), QPoint(0, 0));
    windowActive = true;
    postJoined(native);
    EXPECT_TRUE(windowsAsked.empty());
    EXPECT_TRUE(activations.empty());
}

}  // namespace

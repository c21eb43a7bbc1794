// The X11 workspace on a private desktop: which application is in front, its handles, and the
// notices the window manager gives.
#include "AtSpiTestHost.h"

#include "Platform/Accessibility/AtSpi/AtSpiObserver.h"
#include "Platform/Application/BundleIdentifier.h"
#include "support/ChildSuite.h"
#include "support/DesktopSession.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace Platform;
using TestSupport::waitFor;

namespace {

TEST(X11WorkspaceSession, RunsOnTheRealDesktop) {
    if (!TestSupport::requireDesktopPrograms())
        return;
    EXPECT_EQ(TestSupport::runSuiteInDesktopSession(QStringLiteral("X11Workspace")), 0);
}

class X11Workspace : public TestSupport::ChildSuite {
protected:
    void SetUp() override {
        ASSERT_TRUE(first.start({QStringLiteral("--second-window")}));
        workspace = first.workspace;
        // Both windows managed, or the manager ignores requests for the second one and a
        // minimised first one leaves nothing shown.
        ASSERT_TRUE(waitFor([&] { return workspace->clientWindows(first.host.pid()).size() == 2; }));
    }

    bool inFront(pid_t pid) {
        return waitFor([&] {
            const auto front = workspace->frontmostApplication();
            return front && front->processIdentifier() == pid;
        });
    }

    AtSpiTestHost first;
    std::shared_ptr<Platform::X11Workspace> workspace;
};
TESTSUPPORT_CHILD_CASES("X11Workspace.*");

TEST_F(X11Workspace, ALaunchedHostComesToTheFrontWithItsFacts) {
    ASSERT_TRUE(inFront(first.host.pid()));
    const RunningApplication front = *workspace->frontmostApplication();
    EXPECT_EQ(front.localizedName(), QStringLiteral("text-host"));
    EXPECT_EQ(front.bundleIdentifier(), QStringLiteral("text-host"));
    // Its bridge is on the accessibility bus (the host was started until it was), so it has
    // finished launching, though younger than the grace a program without a bridge gets.
    EXPECT_TRUE(workspace->frontmostApplication()->isFinishedLaunching());
    EXPECT_FALSE(front.isHidden());
    EXPECT_EQ(workspace->application(first.host.pid()), front) << "one handle per process";
}

// This test process has no window: asking for it once went round the client list for ever.
TEST_F(X11Workspace, AProcessWithoutWindowsIsKnownAndHidden) {
    const std::optional<RunningApplication> self = workspace->application(QCoreApplication::applicationPid());
    ASSERT_TRUE(self);
    EXPECT_TRUE(self->isHidden());
    // On a Wayland session it may show native windows: it is not hidden there, or every click
    // would take the focus away from a native application.
    workspace->setWindowsOutsideX11(true);
    EXPECT_FALSE(self->isHidden());
    workspace->setWindowsOutsideX11(false);
    EXPECT_TRUE(self->isHidden());
    // This program goes by its own identifier, not by its executable's name.
    EXPECT_EQ(self->bundleIdentifier(), Platform::appBundleIdentifier());
    EXPECT_EQ(workspace->application(QCoreApplication::applicationPid()), self);
}

TEST_F(X11Workspace, ASecondHostActivatesAndActivateBringsTheFirstBack) {
    ASSERT_TRUE(inFront(first.host.pid()));
    QSignalSpy activations(workspace.get(), &Workspace::didActivateApplication);
    AtSpiTestHost second;
    second.workspace = workspace;
    second.desktop = first.desktop;
    ASSERT_TRUE(second.start());
    ASSERT_TRUE(inFront(second.host.pid()));
    ASSERT_GE(activations.count(), 1);
    EXPECT_EQ(activations.last().at(0).value<std::optional<RunningApplication>>()->processIdentifier(),
              second.host.pid());

    workspace->activate(*workspace->application(first.host.pid()));
    EXPECT_TRUE(inFront(first.host.pid()));
}

void recordWorkspaceNotice(const AXObserverRef &, const AXUIElement &, const QString &notification, void *context) {
    static_cast<QStringList *>(context)->append(notification);
}

TEST_F(X11Workspace, SwitchingBetweenOneHostsWindowsIsAFocusedWindowChangeNotAnActivation) {
    ASSERT_TRUE(inFront(first.host.pid()));
    const auto observer = first.desktop->createObserver(first.host.pid(), recordWorkspaceNotice);
    QStringList received;
    ASSERT_EQ(observer.value->addNotification(first.application(), QStringLiteral("AXFocusedWindowChanged"), &received),
              AXError::success);
    // The host maps two windows and the manager focuses each as it takes it in: once it has
    // taken in both, start from the main one.
    const nlohmann::json windows = first.host.send({{"command", "win-id"}});
    const quint32 mainWindow = windows.value("winId", 0u);
    const quint32 otherWindow = windows.value("otherWinId", 0u);
    ASSERT_TRUE(waitFor(
        [&] {
            const auto managed =
                workspace->connection()->numbers(workspace->connection()->root(), "_NET_CLIENT_LIST", XCB_ATOM_WINDOW);
            return managed && std::ranges::count(*managed, mainWindow) && std::ranges::count(*managed, otherWindow);
        },
        30000));
    workspace->connection()->sendToRoot(mainWindow, "_NET_ACTIVE_WINDOW", {2, XCB_CURRENT_TIME, 0});
    ASSERT_TRUE(waitFor([&] { return workspace->activeWindow() == mainWindow; }, 30000));
    received.clear();
    QSignalSpy activations(workspace.get(), &Workspace::didActivateApplication);
    // The user picks the other window, then the main one again (as a pager asks the manager).
    // Openbox clears the active window for a moment at every switch; whether we see that
    // depends on the load, so each switch here passes through a cleared one we see. The
    // manager may still be settling an earlier focus change and write its window back before
    // we read ours, so the clear is repeated until it is seen.
    const auto pick = [&](const char *key) {
        XcbConnection &x = *workspace->connection();
        const auto clear = [&] {
            const uint32_t none = 0;
            xcb_change_property(x.connection(), XCB_PROP_MODE_REPLACE, x.root(), x.atom("_NET_ACTIVE_WINDOW"),
                                XCB_ATOM_WINDOW, 32, 1, &none);
            x.flush();
        };
        clear();
        ASSERT_TRUE(waitFor(
            [&] {
                if (workspace->activeWindow() == 0)
                    return true;
                clear();
                return false;
            },
            30000));
        x.sendToRoot(windows.value(key, 0u), "_NET_ACTIVE_WINDOW", {2, XCB_CURRENT_TIME, 0});
    };
    // On a loaded machine the manager can hand the focus back and forth once more before it
    // settles on the window asked for, and each of those hand-overs is a real change too.
    const auto changes = [&] { return received.count(QStringLiteral("AXFocusedWindowChanged")); };
    pick("otherWinId");
    EXPECT_TRUE(waitFor([&] { return workspace->activeWindow() == otherWindow && changes() >= 1; }));
    const qsizetype afterFirst = changes();
    pick("winId");
    EXPECT_TRUE(waitFor([&] { return workspace->activeWindow() == mainWindow && changes() > afterFirst; }))
        << received.join(u',').toStdString() << " active " << workspace->activeWindow() << " main " << mainWindow
        << " other " << otherWindow;
    EXPECT_EQ(activations.count(), 0);
}

TEST_F(X11Workspace, AMinimisedHostIsHidden) {
    ASSERT_TRUE(inFront(first.host.pid()));
    const RunningApplication front = *workspace->frontmostApplication();
    first.host.send({{"command", "minimize"}});
    // The second window stays; only when it goes too is the host hidden.
    AtSpiTestHost single;
    single.workspace = workspace;
    single.desktop = first.desktop;
    ASSERT_TRUE(single.start());
    ASSERT_TRUE(inFront(single.host.pid()));
    const RunningApplication application = *workspace->application(single.host.pid());
    single.host.send({{"command", "minimize"}});
    EXPECT_TRUE(waitFor([&] { return application.isHidden(); }));
    EXPECT_FALSE(front.isHidden());
}

TEST_F(X11Workspace, ARelaunchGetsANewHandle) {
    ASSERT_TRUE(inFront(first.host.pid()));
    const RunningApplication before = *workspace->frontmostApplication();
    first.host.send({{"command", "quit"}});
    ASSERT_TRUE(first.host.waitForExit());
    EXPECT_EQ(workspace->application(before.processIdentifier()), std::nullopt);

    AtSpiTestHost again;
    again.workspace = workspace;
    again.desktop = first.desktop;
    ASSERT_TRUE(again.start());
    const std::optional<RunningApplication> relaunched = workspace->application(again.host.pid());
    ASSERT_TRUE(relaunched);
    EXPECT_NE(*relaunched, before);
    // The server hands a new client the window numbers an ended one had: the relaunched host's
    // window may be numbered as the first one's was, and is its own.
    EXPECT_TRUE(inFront(again.host.pid()));
    EXPECT_EQ(workspace->clientWindows(again.host.pid()).size(), 1u);
}

TEST_F(X11Workspace, ListsTheHostAmongTheRunningApplicationsAndEndsIt) {
    ASSERT_TRUE(inFront(first.host.pid()));
    const std::vector<RunningApplication> running = workspace->runningApplications();
    const auto host = std::ranges::find_if(running, [&](const RunningApplication &application) {
        return application.processIdentifier() == first.host.pid();
    });
    ASSERT_NE(host, running.end());
    EXPECT_EQ(host->bundleIdentifier(), QStringLiteral("text-host"));
    EXPECT_EQ(*host, *workspace->application(first.host.pid())) << "the same handle";

    workspace->terminate(*host);
    EXPECT_TRUE(first.host.waitForExit());
    // The handle names an ended process now: asking again sends nothing.
    workspace->terminate(*host);
}

// A notice the server sends while we wait for a reply, or while a request goes out, is read
// along with it and waits in xcb's queue, where the socket no longer shows it: it once stayed
// there until the next notice (an activation then went unheard for as long as nothing else came).
TEST_F(X11Workspace, ANoticeReadWhileTalkingToTheServerStillArrives) {
    XcbConnection &x = *workspace->connection();
    const std::shared_ptr<XcbConnection> other = XcbConnection::open();
    ASSERT_TRUE(other);
    const xcb_atom_t property = x.atom("ORTHOVA_TEST_NOTICE");
    const struct {
        const char *name;
        std::function<void()> talk;
    } cases[] = {
        {"waiting for a reply", [&] { ASSERT_TRUE(x.bytes(x.root(), "ORTHOVA_TEST_NOTICE")); }},
        {"sending a request", [&] { x.watch(x.root(), XCB_EVENT_MASK_COLOR_MAP_CHANGE); }},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        QSignalSpy notices(&x, &XcbConnection::propertyChanged);
        xcb_change_property(other->connection(), XCB_PROP_MODE_REPLACE, other->root(), property, XCB_ATOM_STRING, 8, 1,
                            "x");
        ASSERT_TRUE(other->bytes(other->root(), "ORTHOVA_TEST_NOTICE")) << "the change is made";
        // The notice was sent before this: talking to the server reads it too.
        testCase.talk();
        EXPECT_TRUE(waitFor([&] {
            return std::any_of(notices.begin(), notices.end(),
                               [&](const QList<QVariant> &notice) { return notice.at(1).toUInt() == property; });
        }));
    }
}

}  // namespace

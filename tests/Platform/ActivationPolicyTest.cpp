// The activation policy on X11: which of our windows the taskbar lists, and bringing ours forward.
#include "Orthova_for_Desktop/X11Probes.h"
#include "Platform/Application/X11/X11ActivationPolicy.h"
#include "Platform/OverlayWindows/FloatingWindow.h"
#include "Platform/OverlayWindows/OverlayWindow.h"
#include "Platform/OverlayWindows/X11WindowStates.h"
#include "support/ChildSuite.h"
#include "support/HostWindow.h"
#include "support/WaitFor.h"

#include <QProcess>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

using namespace Platform;
using namespace TestSupport;

namespace {

TEST(ActivationPolicySession, UnderXvfbWithOpenbox) {
    if (!requirePrograms(
            {QStringLiteral("Xvfb"), QStringLiteral("openbox"), QStringLiteral("xprop"), QStringLiteral("xdotool")}))
        return;
    EXPECT_EQ(runSuiteUnderXvfb(QStringLiteral("ActivationPolicyUnderX11")), 0);
}

QString wmStates(const QWidget &window) {
    return X11Probes::run(QStringLiteral("xprop"),
                          {QStringLiteral("-id"), QString::number(window.winId()), QStringLiteral("_NET_WM_STATE")});
}

bool skipsTaskbar(const QWidget &window) { return wmStates(window).contains(u"_NET_WM_STATE_SKIP_TASKBAR"); }

class ActivationPolicyUnderX11 : public ChildSuite {
protected:
    void SetUp() override {
        normal.setGeometry(100, 100, 300, 200);
        floating.setGeometry(500, 100, 200, 80);
        Platform::makeFloatingWindow(floating, false);
        overlay.setGeometry(500, 300, 200, 80);
        makeOverlayWindow(overlay);
    }

    X11ActivationPolicy policy;
    QWidget normal;
    QWidget floating;
    QWidget overlay;
};
TESTSUPPORT_CHILD_CASES("ActivationPolicyUnderX11.*");

TEST_F(ActivationPolicyUnderX11, OnlyAccessoryModeKeepsNormalWindowsOffTheTaskbar) {
    policy.setActivationPolicy(ActivationPolicy::Policy::accessory);
    ASSERT_TRUE(X11Probes::shown(normal));
    ASSERT_TRUE(X11Probes::shown(floating));
    ASSERT_TRUE(X11Probes::shown(overlay));
    EXPECT_TRUE(waitFor([&] { return skipsTaskbar(normal); })) << wmStates(normal).toStdString();
    EXPECT_TRUE(wmStates(normal).contains(u"_NET_WM_STATE_SKIP_PAGER"));

    // A shown window follows each change.
    policy.setActivationPolicy(ActivationPolicy::Policy::regular);
    EXPECT_TRUE(waitFor([&] { return !skipsTaskbar(normal); })) << wmStates(normal).toStdString();
    // The tool windows keep themselves off the taskbar in either mode.
    EXPECT_TRUE(skipsTaskbar(floating)) << wmStates(floating).toStdString();
    EXPECT_TRUE(skipsTaskbar(overlay)) << wmStates(overlay).toStdString();
    EXPECT_EQ(policy.activationPolicy(), ActivationPolicy::Policy::regular);

    policy.setActivationPolicy(ActivationPolicy::Policy::accessory);
    EXPECT_TRUE(waitFor([&] { return skipsTaskbar(normal); })) << wmStates(normal).toStdString();
    EXPECT_TRUE(skipsTaskbar(floating));
}

// A window hidden in accessory mode and shown again in regular mode is listed again.
TEST_F(ActivationPolicyUnderX11, AWindowShownAgainTakesTheCurrentPolicy) {
    policy.setActivationPolicy(ActivationPolicy::Policy::accessory);
    ASSERT_TRUE(X11Probes::shown(normal));
    ASSERT_TRUE(waitFor([&] { return skipsTaskbar(normal); }));
    normal.hide();
    ASSERT_TRUE(waitFor([&] { return !normal.windowHandle()->isExposed(); }));
    policy.setActivationPolicy(ActivationPolicy::Policy::regular);
    ASSERT_TRUE(X11Probes::shown(normal));
    ASSERT_TRUE(X11Probes::shown(floating));
    // Waiting on the floating window's states tells the manager has taken both in.
    ASSERT_TRUE(waitFor([&] { return skipsTaskbar(floating); }));
    EXPECT_FALSE(skipsTaskbar(normal)) << wmStates(normal).toStdString();
}

// A window the manager leaves alone (a card over a Wayland session's X server), shown over and
// over, lists each of its states once: the property does not grow.
TEST_F(ActivationPolicyUnderX11, AnUnmanagedWindowShownAgainKeepsEachStateOnce) {
    QWidget card;
    card.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
    card.setGeometry(100, 400, 120, 60);
    card.winId();
    keepOffTaskbarAndPager(*card.windowHandle());
    for (int shown = 0; shown < 3; ++shown) {
        ASSERT_TRUE(X11Probes::shown(card));
        card.hide();
        ASSERT_TRUE(waitFor([&] { return !card.windowHandle()->isExposed(); }));
    }
    const QString states = wmStates(card);
    EXPECT_EQ(states.count(u"_NET_WM_STATE_SKIP_TASKBAR"), 1) << states.toStdString();
    EXPECT_EQ(states.count(u"_NET_WM_STATE_SKIP_PAGER"), 1) << states.toStdString();
}

TEST_F(ActivationPolicyUnderX11, ActivateBringsOurWindowBackInFront) {
    policy.activate(true);  // no visible window: nothing
    ASSERT_TRUE(X11Probes::shown(normal));
    HostWindow host;
    ASSERT_TRUE(host.start());
    ASSERT_TRUE(host.waitUntilActive());
    ASSERT_TRUE(waitFor([&] { return X11Probes::activeWindow() == host.windowId(); })) << X11Probes::activeWindow();
    policy.activate(true);
    EXPECT_TRUE(waitFor([&] { return X11Probes::activeWindow() == normal.winId(); })) << X11Probes::activeWindow();
}

}  // namespace

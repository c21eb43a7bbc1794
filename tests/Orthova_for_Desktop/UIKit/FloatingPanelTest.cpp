#include "Orthova_for_Desktop/UIKit/FloatingPanel.h"
#include "Orthova_for_Desktop/X11Probes.h"
#include "support/ChildSuite.h"
#include "support/HostWindow.h"
#include "support/WaitFor.h"

#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QVBoxLayout>
#include <QWindow>

#include <gtest/gtest.h>

using namespace Orthova;
using namespace TestSupport;

namespace {

class CountingDelegate : public WindowActionDelegate {
public:
    void windowDidReceiveMouseDown() override { ++mouseDowns; }
    int mouseDowns = 0;
};

TEST(FloatingPanel, FloatsWithoutFocusAndHoldsItsDelegateWeakly) {
    auto delegate = std::make_shared<CountingDelegate>();
    FloatingPanel panel(QRect(), false, false, delegate);
    const Qt::WindowFlags flags = panel.windowFlags();
    EXPECT_EQ(panel.windowType(), Qt::Tool);
    for (const Qt::WindowType flag : {Qt::FramelessWindowHint, Qt::WindowStaysOnTopHint, Qt::WindowDoesNotAcceptFocus})
        EXPECT_TRUE(flags.testFlag(flag)) << flag;
    EXPECT_TRUE(panel.testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_TRUE(panel.testAttribute(Qt::WA_AlwaysShowToolTips));
    EXPECT_TRUE(panel.hasMouseTracking());
    EXPECT_FALSE(panel.canBecomeKeyWindow());
    EXPECT_FALSE(panel.canBecomeMainWindow());
    EXPECT_FALSE(panel.hasControls());
    EXPECT_EQ(panel.geometry().size(), QSize(0, 0));

    EXPECT_EQ(panel.windowActionDelegate.lock(), delegate);
    delegate.reset();
    EXPECT_TRUE(panel.windowActionDelegate.expired());

    FloatingPanel focusable(QRect(10, 20, 200, 60), true, true);
    EXPECT_FALSE(focusable.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(focusable.canBecomeKeyWindow());
    EXPECT_FALSE(focusable.canBecomeMainWindow());
    EXPECT_TRUE(focusable.hasControls());
    EXPECT_EQ(focusable.geometry(), QRect(10, 20, 200, 60));
}

TEST(FloatingPanel, UnderXvfbWithOpenbox) {
    if (!requirePrograms(
            {QStringLiteral("Xvfb"), QStringLiteral("openbox"), QStringLiteral("xdotool"), QStringLiteral("xprop")}))
        return;
    EXPECT_EQ(runSuiteUnderXvfb(QStringLiteral("PanelUnderX11")), 0);
}

// Under X11 ----------------------------------------------------------------------------------

void clickAt(const QPoint &global) {
    X11Probes::run(QStringLiteral("xdotool"),
                   {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(global.x()),
                    QString::number(global.y()), QStringLiteral("click"), QStringLiteral("1")});
}

// Lets the window manager and the server answer what just happened.
void settle() {
    waitFor([] { return false; }, 300);
}

using PanelUnderX11 = ChildSuite;
TESTSUPPORT_CHILD_CASES("PanelUnderX11.*");

TEST_F(PanelUnderX11, AnotherWindowOfOursStaysActiveWhenThePanelIsShownAndClicked) {
    QLineEdit other;
    other.setGeometry(100, 100, 300, 40);
    ASSERT_TRUE(X11Probes::shown(other));
    other.activateWindow();
    ASSERT_TRUE(waitFor([&] { return X11Probes::activeWindow() == other.winId(); })) << X11Probes::activeWindow();

    FloatingPanel panel(QRect(500, 300, 200, 80), false, false);
    ASSERT_TRUE(X11Probes::shown(panel));
    settle();
    EXPECT_EQ(X11Probes::activeWindow(), other.winId());
    clickAt(panel.geometry().center());
    settle();
    EXPECT_EQ(X11Probes::activeWindow(), other.winId());
    EXPECT_FALSE(panel.isActiveWindow());
}

TEST_F(PanelUnderX11, AnotherApplicationKeepsTheKeyboardWhileThePanelIsClicked) {
    HostWindow host;
    ASSERT_TRUE(host.start());
    ASSERT_TRUE(waitFor([&] { return X11Probes::activeWindow() == host.windowId(); })) << X11Probes::activeWindow();

    FloatingPanel panel(QRect(600, 500, 200, 80), false, false);
    ASSERT_TRUE(X11Probes::shown(panel));
    clickAt(panel.geometry().center());
    settle();
    EXPECT_EQ(X11Probes::activeWindow(), host.windowId());
    X11Probes::run(QStringLiteral("xdotool"),
                   {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("0"), QStringLiteral("typed")});
    EXPECT_TRUE(host.waitForText(QStringLiteral("typed"))) << host.text().toStdString();
}

TEST_F(PanelUnderX11, StaysAboveAndOffTaskbarAndPager) {
    FloatingPanel panel(QRect(200, 200, 120, 60), false, false);
    ASSERT_TRUE(X11Probes::shown(panel));
    QString states;
    ASSERT_TRUE(waitFor([&] {
        states = X11Probes::run(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(panel.winId()),
                                                          QStringLiteral("_NET_WM_STATE")});
        return states.contains(QStringLiteral("_NET_WM_STATE_ABOVE"));
    })) << states.toStdString();
    EXPECT_TRUE(states.contains(QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR"))) << states.toStdString();
    EXPECT_TRUE(states.contains(QStringLiteral("_NET_WM_STATE_SKIP_PAGER"))) << states.toStdString();

    // Shown again, the window manager reads the states afresh.
    panel.hide();
    settle();
    ASSERT_TRUE(X11Probes::shown(panel));
    ASSERT_TRUE(waitFor([&] {
        states = X11Probes::run(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(panel.winId()),
                                                          QStringLiteral("_NET_WM_STATE")});
        return states.contains(QStringLiteral("_NET_WM_STATE_SKIP_PAGER"));
    })) << states.toStdString();
}

TEST_F(PanelUnderX11, WithAllowsFocusALineEditTakesTheFocusOnAClick) {
    QLineEdit other;
    other.setGeometry(100, 100, 300, 40);
    ASSERT_TRUE(X11Probes::shown(other));
    other.activateWindow();
    ASSERT_TRUE(waitFor([&] { return X11Probes::activeWindow() == other.winId(); }));

    FloatingPanel panel(QRect(500, 300, 240, 60), true, true);
    auto *field = new QLineEdit(&panel);
    (new QVBoxLayout(&panel))->addWidget(field);
    ASSERT_TRUE(X11Probes::shown(panel));
    settle();
    EXPECT_EQ(panel.pos(), QPoint(500, 300));             // placed where asked, not where the manager likes
    EXPECT_EQ(X11Probes::activeWindow(), other.winId());  // showing alone takes nothing
    clickAt(field->mapToGlobal(field->rect().center()));
    EXPECT_TRUE(waitFor([&] { return field->hasFocus(); }));
    EXPECT_EQ(X11Probes::activeWindow(), panel.winId());
}

}  // namespace

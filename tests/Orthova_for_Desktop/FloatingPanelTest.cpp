#include "Orthova_for_Desktop/UIKit/FloatingPanel.h"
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
    if (const auto missing = missingPrograms(
            {QStringLiteral("Xvfb"), QStringLiteral("openbox"), QStringLiteral("xdotool"), QStringLiteral("xprop")}))
        GTEST_SKIP() << *missing;
    EXPECT_EQ(runSuiteUnderXvfb(QStringLiteral("PanelUnderX11")), 0);
}

// Under X11 ----------------------------------------------------------------------------------

QString run(const QString &program, const QStringList &arguments) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(10000);
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// The window manager's active window, as its root window property says.
unsigned long activeWindow() {
    const QString line = run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_ACTIVE_WINDOW")});
    return line.section(u'#', 1).trimmed().section(u',', 0, 0).toULong(nullptr, 16);
}

void clickAt(const QPoint &global) {
    run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(global.x()),
                                    QString::number(global.y()), QStringLiteral("click"), QStringLiteral("1")});
}

// Lets the window manager and the server answer what just happened.
void settle() {
    waitFor([] { return false; }, 300);
}

bool shown(QWidget &window) {
    window.show();
    return waitFor([&] { return window.isVisible() && window.windowHandle()->isExposed(); });
}

using PanelUnderX11 = ChildSuite;

TEST_F(PanelUnderX11, AnotherWindowOfOursStaysActiveWhenThePanelIsShownAndClicked) {
    QLineEdit other;
    other.setGeometry(100, 100, 300, 40);
    ASSERT_TRUE(shown(other));
    other.activateWindow();
    ASSERT_TRUE(waitFor([&] { return activeWindow() == other.winId(); })) << activeWindow();

    FloatingPanel panel(QRect(500, 300, 200, 80), false, false);
    ASSERT_TRUE(shown(panel));
    settle();
    EXPECT_EQ(activeWindow(), other.winId());
    clickAt(panel.geometry().center());
    settle();
    EXPECT_EQ(activeWindow(), other.winId());
    EXPECT_FALSE(panel.isActiveWindow());
}

TEST_F(PanelUnderX11, AnotherApplicationKeepsTheKeyboardWhileThePanelIsClicked) {
    HostWindow host;
    ASSERT_TRUE(host.start());
    ASSERT_TRUE(waitFor([&] { return activeWindow() == host.windowId(); })) << activeWindow();

    FloatingPanel panel(QRect(600, 500, 200, 80), false, false);
    ASSERT_TRUE(shown(panel));
    clickAt(panel.geometry().center());
    settle();
    EXPECT_EQ(activeWindow(), host.windowId());
    run(QStringLiteral("xdotool"),
        {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("0"), QStringLiteral("typed")});
    EXPECT_TRUE(host.waitForText(QStringLiteral("typed"))) << host.text().toStdString();
}

TEST_F(PanelUnderX11, StaysAboveAndOffTaskbarAndPager) {
    FloatingPanel panel(QRect(200, 200, 120, 60), false, false);
    ASSERT_TRUE(shown(panel));
    QString states;
    ASSERT_TRUE(waitFor([&] {
        states = run(QStringLiteral("xprop"),
                     {QStringLiteral("-id"), QString::number(panel.winId()), QStringLiteral("_NET_WM_STATE")});
        return states.contains(QStringLiteral("_NET_WM_STATE_ABOVE"));
    })) << states.toStdString();
    EXPECT_TRUE(states.contains(QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR"))) << states.toStdString();
    EXPECT_TRUE(states.contains(QStringLiteral("_NET_WM_STATE_SKIP_PAGER"))) << states.toStdString();

    // Shown again, the window manager reads the states afresh.
    panel.hide();
    settle();
    ASSERT_TRUE(shown(panel));
    ASSERT_TRUE(waitFor([&] {
        states = run(QStringLiteral("xprop"),
                     {QStringLiteral("-id"), QString::number(panel.winId()), QStringLiteral("_NET_WM_STATE")});
        return states.contains(QStringLiteral("_NET_WM_STATE_SKIP_PAGER"));
    })) << states.toStdString();
}

TEST_F(PanelUnderX11, WithAllowsFocusALineEditTakesTheFocusOnAClick) {
    QLineEdit other;
    other.setGeometry(100, 100, 300, 40);
    ASSERT_TRUE(shown(other));
    other.activateWindow();
    ASSERT_TRUE(waitFor([&] { return activeWindow() == other.winId(); }));

    FloatingPanel panel(QRect(500, 300, 240, 60), true, true);
    auto *field = new QLineEdit(&panel);
    (new QVBoxLayout(&panel))->addWidget(field);
    ASSERT_TRUE(shown(panel));
    settle();
    EXPECT_EQ(panel.pos(), QPoint(500, 300));  // placed where asked, not where the manager likes
    EXPECT_EQ(activeWindow(), other.winId());  // showing alone takes nothing
    clickAt(field->mapToGlobal(field->rect().center()));
    EXPECT_TRUE(waitFor([&] { return field->hasFocus(); }));
    EXPECT_EQ(activeWindow(), panel.winId());
}

}  // namespace

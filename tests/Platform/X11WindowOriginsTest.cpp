// Where a process's X11 windows lie, through a window manager's frames.
#include "Platform/Accessibility/X11/X11WindowOrigins.h"
#include "Platform/X11/XcbConnection.h"
#include "support/ChildSuite.h"
#include "support/WaitFor.h"

#include <QWindow>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace Platform;
using TestSupport::waitFor;

namespace {

TEST(X11WindowOrigins, WithoutADisplayNoWindowIsKnown) {
    EXPECT_EQ(X11WindowOrigins(nullptr).windowOrigin(::getpid(), QString()), std::nullopt);
}

// This program's own windows, managed by openbox.
class WindowOriginsUnderX11 : public TestSupport::ChildSuite {
protected:
    X11WindowOrigins origins{XcbConnection::open()};
    const pid_t self = ::getpid();

    std::optional<QPoint> origin(const QString &title) { return origins.windowOrigin(self, title); }
};
TESTSUPPORT_CHILD_CASES("WindowOriginsUnderX11.*");

TEST_F(WindowOriginsUnderX11, TheTitledWindowElseTheTopmostOfTheProcessOnlyWhileShown) {
    EXPECT_EQ(origin(QString()), std::nullopt) << "no window shown yet";
    QWindow first, second;
    first.setTitle(QStringLiteral("First"));
    second.setTitle(QStringLiteral("Second"));
    first.setGeometry(100, 120, 320, 200);
    second.setGeometry(500, 300, 240, 180);
    first.show();
    second.show();
    second.raise();
    // The window manager places each client inside its frame: the origin is the client's.
    ASSERT_TRUE(waitFor(
        [&] {
            return origin(QStringLiteral("First")) == first.geometry().topLeft() &&
                   origin(QStringLiteral("Second")) == second.geometry().topLeft();
        },
        30000))
        << first.geometry().topLeft().x() << "," << first.geometry().topLeft().y();
    EXPECT_EQ(origin(QStringLiteral("No such title")), origin(QStringLiteral("Second"))) << "the topmost";
    EXPECT_EQ(origins.windowOrigin(1, QString()), std::nullopt) << "another process owns none of them";

    second.hide();
    first.hide();
    EXPECT_TRUE(waitFor([&] { return origin(QString()) == std::nullopt; }));
}

TEST(X11WindowOrigins, FindsWindowsUnderXvfbWithOpenbox) {
    if (!TestSupport::requirePrograms({QStringLiteral("Xvfb"), QStringLiteral("openbox")}))
        return;
    EXPECT_EQ(TestSupport::runSuiteUnderXvfb(QStringLiteral("WindowOriginsUnderX11")), 0);
}

}  // namespace

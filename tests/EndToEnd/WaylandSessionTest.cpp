// The whole program in a Wayland session, a nested weston with XWayland: an application that
// runs through XWayland is checked and underlined as on X11; a native Wayland application is
// not followed, and the user is told once what the session gets.
#include "Orthova_for_Desktop/AppDelegate/AppDelegate.h"
#include "Orthova_for_Desktop/Overlay/DesktopOverlayWindowController.h"
#include "Orthova_for_Desktop/Overlay/UnderlineWindow.h"
#include "Orthova_for_Desktop/ProposalCard/CorrectionProposal.h"
#include "Orthova_for_Desktop/Services/AXMonitor.h"
#include "Orthova_for_Desktop/Services/Checker.h"
#include "ProgramOnDesktopSuite.h"
#include "support/DesktopSession.h"
#include "support/TextHostProcess.h"
#include "support/WaitFor.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>

#include <gtest/gtest.h>

using namespace Orthova;
using TestSupport::waitFor;

namespace {

TEST(WaylandSessionRun, RunsUnderANestedCompositor) {
    if (!TestSupport::requireWaylandSessionPrograms())
        return;
    EXPECT_EQ(TestSupport::runSuiteInWaylandSession(QStringLiteral("WaylandSession"), 300000), 0);
}

// The desktop's notification service, as far as the program uses it: the summaries it was asked
// to show.
class NotificationService final : public QDBusVirtualObject {
public:
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override {
        if (message.member() != u"Notify")
            return false;
        summaries << message.arguments().value(3).toString();
        connection.send(message.createReply(QVariant::fromValue(uint(summaries.size()))));
        return true;
    }
    QString introspect(const QString &) const override { return {}; }

    QStringList summaries;
};

const QString waylandSessionTypo = QStringLiteral("This is a tset. It works.");

class WaylandSession : public ProgramOnDesktopSuite {
protected:
    // The session decides the desktop, as it does for a user.
    WaylandSession() : ProgramOnDesktopSuite(false) {}

    void SetUp() override {
        // On the private session's bus, which is the test's own: the program sends its notice
        // while it starts.
        QDBusConnection bus = QDBusConnection::sessionBus();
        ASSERT_TRUE(bus.registerVirtualObject(QStringLiteral("/org/freedesktop/Notifications"), &notifications));
        ASSERT_TRUE(bus.registerService(QStringLiteral("org.freedesktop.Notifications")));
        ProgramOnDesktopSuite::SetUp();
        if (HasFatalFailure())
            return;
        overlay = underlineOverlay();
        ASSERT_TRUE(overlay);
    }

    static std::optional<AXMonitor::Focus> focus() { return AXMonitor::shared()->focus.value(); }
    static QList<CorrectionProposal> proposals() { return Checker::shared()->correctionProposals.value(); }
    QList<Underline> underlines() const { return overlay->model().underlines.value(); }
    bool underlinedAt(const QList<QRectF> &expected) const { return showsUnderlinesAt(*overlay, expected); }

    NotificationService notifications;
    DesktopOverlayWindowController *overlay = nullptr;
};
TESTSUPPORT_CHILD_CASES("WaylandSession.*");

TEST_F(WaylandSession, XWaylandIsFollowedANativeApplicationIsNotAndTheUserIsToldOnce) {
    EXPECT_TRUE(waitFor([&] { return notifications.summaries.size() == 1; }, 30000));

    // The host of the suite runs through XWayland (QT_QPA_PLATFORM=xcb).
    host.send({{"command", "focus"}});
    ASSERT_TRUE(
        waitFor([] { return focus() && focus()->description() == u"{AXTextArea in text-host (supported)}"; }, 30000));
    host.send({{"command", "set-text"}, {"text", waylandSessionTypo.toStdString()}});
    ASSERT_TRUE(waitFor([] { return proposals().size() == 1; }, 60000));
    EXPECT_EQ(proposals()[0].text, u"tset");
    const QList<QRectF> drawn = hostRects(host, 10, 4);
    ASSERT_FALSE(drawn.isEmpty());
    EXPECT_TRUE(waitFor([&] { return underlinedAt(drawn); }, 20000));

    // A native Wayland host comes to the front, with a typo of its own: XWayland's underlines go,
    // nothing of the new host is checked, since where its words lie is not known.
    TestSupport::TextHostProcess native;
    QProcessEnvironment onWayland;
    onWayland.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    ASSERT_TRUE(native.start(onWayland));
    native.send({{"command", "set-text"}, {"text", waylandSessionTypo.toStdString()}});
    native.send({{"command", "focus"}});
    ASSERT_TRUE(waitFor([&] { return focus() && focus()->app.runningApp.processIdentifier() == native.pid(); }, 30000));
    EXPECT_FALSE(focus()->element);
    EXPECT_FALSE(focus()->supportsChecking);
    EXPECT_TRUE(waitFor([&] {
        return Checker::shared()->status.value().value == Checker::Status::Case::blocked && proposals().isEmpty() &&
               underlines().isEmpty();
    }));
    EXPECT_EQ(notifications.summaries.size(), 1) << notifications.summaries.join(u'|').toStdString();
}

}  // namespace

// The window manager's notices about the front application's windows, on a private desktop.
#include "AtSpiTestHost.h"

#include "Platform/Accessibility/AtSpi/AtSpiObserver.h"
#include "Platform/Accessibility/AtSpi/X11WindowNotices.h"
#include "support/ChildSuite.h"
#include "support/DesktopSession.h"

#include <QSignalSpy>
#include <QThread>
#include <QWidget>

#include <gtest/gtest.h>

#include <chrono>

using namespace Platform;
using TestSupport::waitFor;

namespace {

TEST(X11WindowNoticesSession, RunsOnTheRealDesktop) {
    if (!TestSupport::requireDesktopPrograms())
        return;
    EXPECT_EQ(TestSupport::runSuiteInDesktopSession(QStringLiteral("X11WindowNotices")), 0);
}

struct WindowNotice {
    AXUIElement element;
    QString notification;
};

void recordWindowNotice(const AXObserverRef &, const AXUIElement &element, const QString &notification, void *context) {
    static_cast<std::vector<WindowNotice> *>(context)->push_back({element, notification});
}

class X11WindowNotices : public TestSupport::ChildSuite {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.start());
        ASSERT_TRUE(inFront(host.host.pid()));
    }

    bool inFront(pid_t pid) {
        return waitFor([&] {
            const auto front = host.workspace->frontmostApplication();
            return front && front->processIdentifier() == pid;
        });
    }

    // The host window's rectangle as the server has it, asked on a connection of its own so
    // that our connection's notices stay unread meanwhile.
    std::optional<QRectF> hostFrame() { return other->frameOf(host.host.windowId()); }

    AtSpiTestHost host;
    std::shared_ptr<XcbConnection> other = XcbConnection::open();
};
TESTSUPPORT_CHILD_CASES("X11WindowNotices.*");

TEST_F(X11WindowNotices, MovesResizesAndMinimisingReachTheObserverWithTheHostWindow) {
    const auto observer = host.desktop->createObserver(host.host.pid(), recordWindowNotice);
    ASSERT_EQ(observer.error, AXError::success);
    std::vector<WindowNotice> received;
    for (const char *name : {"AXWindowMoved", "AXWindowResized", "AXWindowMiniaturized"})
        ASSERT_EQ(observer.value->addNotification(host.application(), QString::fromLatin1(name), &received),
                  AXError::success);
    const struct {
        nlohmann::json command;
        QString notification;
    } cases[] = {
        {{{"command", "move"}, {"x", 140}, {"y", 90}}, QStringLiteral("AXWindowMoved")},
        {{{"command", "resize"}, {"width", 420}, {"height", 310}}, QStringLiteral("AXWindowResized")},
        {{{"command", "minimize"}}, QStringLiteral("AXWindowMiniaturized")},
    };
    for (const auto &step : cases) {
        SCOPED_TRACE(step.notification.toStdString());
        received.clear();
        host.host.send(step.command);
        ASSERT_TRUE(waitFor([&] {
            return std::any_of(received.begin(), received.end(),
                               [&](const WindowNotice &one) { return one.notification == step.notification; });
        }));
        for (const WindowNotice &one : received) {
            EXPECT_EQ(host.desktop->copyAttributeValue(one.element, QStringLiteral("AXRole")).value,
                      AXAttributeValue(QStringLiteral("AXWindow")));
            EXPECT_EQ(host.desktop->getWindow(one.element).value, host.host.windowId());
        }
    }
}

TEST_F(X11WindowNotices, ABurstOfMovesGivesFewerNoticesWithTheLastGeometry) {
    Platform::X11WindowNotices notices(host.workspace);
    QSignalSpy spy(&notices, &Platform::X11WindowNotices::noticed);
    // The manager's frame puts the client window off the requested place by a fixed amount.
    host.host.send({{"command", "move"}, {"x", 100}, {"y", 100}});
    ASSERT_TRUE(waitFor([&] { return !spy.isEmpty(); }));
    const QPointF offset = spy.last().at(3).toRectF().topLeft() - QPointF(100, 100);
    spy.clear();

    constexpr int moves = 20;
    for (int step = 1; step <= moves; ++step)
        host.host.post({{"command", "move"}, {"x", 100 + 5 * step}, {"y", 100 + 3 * step}});
    host.host.send({{"command", "text"}});
    const QPointF last = QPointF(100 + 5 * moves, 100 + 3 * moves) + offset;
    // Until the manager has made the last move, without reading our own connection.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (hostFrame().value_or(QRectF()).topLeft() != last && std::chrono::steady_clock::now() < deadline)
        QThread::msleep(10);
    ASSERT_EQ(hostFrame().value_or(QRectF()).topLeft(), last);

    ASSERT_TRUE(waitFor([&] { return !spy.isEmpty() && spy.last().at(3).toRectF().topLeft() == last; }));
    EXPECT_LT(spy.count(), moves);
    for (const QList<QVariant> &notice : spy) {
        EXPECT_EQ(notice.at(0).toInt(), host.host.pid());
        EXPECT_EQ(notice.at(1).toUInt(), host.host.windowId());
        EXPECT_EQ(notice.at(2).toString(), QStringLiteral("AXWindowMoved"));
    }
}

TEST_F(X11WindowNotices, OurOwnWindowsMovesGiveNone) {
    Platform::X11WindowNotices notices(host.workspace);
    QSignalSpy spy(&notices, &Platform::X11WindowNotices::noticed);
    QWidget own;
    own.setWindowTitle(QStringLiteral("Ours"));
    own.resize(200, 120);
    own.show();
    own.activateWindow();
    ASSERT_TRUE(inFront(QCoreApplication::applicationPid()));
    for (int step = 1; step <= 3; ++step) {
        own.move(60 * step, 40 * step);
        ASSERT_TRUE(waitFor([&] { return other->frameOf(own.winId()).value_or(QRectF()).x() >= 60 * step; }));
    }
    // Then the host in front moves: its notice comes after anything ours could have given.
    host.workspace->activate(*host.workspace->application(host.host.pid()));
    ASSERT_TRUE(inFront(host.host.pid()));
    host.host.send({{"command", "move"}, {"x", 170}, {"y", 130}});
    ASSERT_TRUE(waitFor([&] { return !spy.isEmpty(); }));
    for (const QList<QVariant> &notice : spy)
        EXPECT_EQ(notice.at(0).toInt(), host.host.pid());
}

// The front application's windows are asked for again when the client list changes; for a
// process without windows that read tells of a changed list once more, which once recursed
// until the stack ran out.
TEST_F(X11WindowNotices, TheFrontHostQuittingIsSurvived) {
    Platform::X11WindowNotices notices(host.workspace);
    const pid_t pid = host.host.pid();
    host.host.send({{"command", "quit"}});
    ASSERT_TRUE(host.host.waitForExit());
    EXPECT_TRUE(waitFor([&] { return host.workspace->clientWindows(pid).empty(); }));
}

}  // namespace

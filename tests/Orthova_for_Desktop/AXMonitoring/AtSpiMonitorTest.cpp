// The accessibility monitor over real applications: each kind of text host on a private
// desktop, followed through the AT-SPI back end and the X11 workspace.
#include "Platform/AtSpiTestHost.h"

#include "AccessibilityExtensions/AXUIElementAttributes.h"
#include "Orthova_for_Desktop/AXMonitoring/DesktopAXMonitor.h"
#include "support/DesktopSession.h"
#include "support/HostSuite.h"
#include "support/LogCapture.h"
#include "support/TextHostProcess.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Platform;
using namespace Orthova;
using TestSupport::TextHostKind;
using TestSupport::waitFor;

namespace {

// Each case in a desktop session of its own: a later host could get the window number of one
// gone before, which the window manager still names as the active window.
const char *const monitorCases[] = {
    "FollowsTheEditorsFocusTextAndSelection",
    "AFocusChangeIsFollowedAtTheLatestOnTheFirstEdit",
    "ACrashedApplicationLosesTheFocusAndTheNextOneIsFollowed",
    "AHangingApplicationNeverStallsTheMonitor",
};
// Only the GTK 3 host can start its accessibility bridge late.
const char *const lateBridgeCase = "Hosts/AtSpiMonitorLateBridge.AnApplicationInFrontIsFollowedWhenItJoinsTheBus/Gtk3";

class AtSpiMonitorSession : public testing::TestWithParam<TextHostKind> {};

TEST_P(AtSpiMonitorSession, RunsOnTheRealDesktop) {
    if (!TestSupport::requireDesktopPrograms())
        return;
    const QString kind = QString::fromStdString(TestSupport::textHostKindName(GetParam()));
    QStringList filters;
    for (const char *name : monitorCases)
        filters << QStringLiteral("Hosts/AtSpiMonitor.%1/%2").arg(name, kind);
    if (GetParam() == TextHostKind::gtk3)
        filters << QString::fromLatin1(lateBridgeCase);
    for (const QString &filter : filters)
        EXPECT_EQ(TestSupport::runInDesktopSession(filter), 0) << filter.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Hosts, AtSpiMonitorSession, TestSupport::textHostKinds(), TestSupport::textHostKindTestName);

class AtSpiMonitor : public TestSupport::HostSuite {
protected:
    void SetUp() override {
        host.emplace(GetParam());
        // Our event listeners are on the registry before the host's bridge starts: a bridge
        // sends only the events it knows someone listens to, and one still starting when we
        // registered never learnt of them (no event at all, seen under load).
        host->workspace = std::make_shared<X11Workspace>(
            XcbConnection::open(), [this](pid_t pid) { return host->desktop && host->desktop->isOnBus(pid); });
        host->desktop = AtSpiDesktop::create(host->workspace);
        ASSERT_TRUE(host->start());
        installedDesktop.emplace(AXBackend::slot(), host->desktop);
        installedWorkspace.emplace(Workspace::slot(), host->workspace);
        ASSERT_TRUE(waitFor([&] { return frontmostPid() == host->host.pid(); }));
        monitor = std::make_shared<DesktopAXMonitor>(DesktopAXMonitor::Neighbours::installed());
        monitor->start();
        monitor->focus.subscribe(&receiver, [this](const std::optional<AXMonitor::Focus> &focus) {
            published << (focus ? focus->description() : QStringLiteral("nil"));
        });
        QObject::connect(&*monitor, &AXMonitor::textChanged, &receiver, [this] { ++textChanges; });
    }
    void TearDown() override {
        monitor.reset();
        // The gone monitor's cancelled pauses end here.
        QCoreApplication::sendPostedEvents();
        installedWorkspace.reset();
        installedDesktop.reset();
    }
    pid_t frontmostPid() const {
        const auto front = host->workspace->frontmostApplication();
        return front ? front->processIdentifier() : 0;
    }
    std::optional<QString> focusedRole() const {
        const auto focus = monitor->focus.value();
        return focus && focus->element ? AccessibilityExtensions::role(*focus->element) : std::nullopt;
    }
    pid_t focusedPid() const {
        const auto focus = monitor->focus.value();
        return focus && focus->element ? focus->app.runningApp.processIdentifier() : 0;
    }
    // A second application, the Qt 6 host, in front.
    std::unique_ptr<AtSpiTestHost> startOther() {
        auto other = std::make_unique<AtSpiTestHost>(TextHostKind::qt6);
        other->workspace = host->workspace;
        other->desktop = host->desktop;
        EXPECT_TRUE(other->start());
        EXPECT_TRUE(bringToFront(*other));
        return other;
    }
    // Activates `which` until the window manager has it in front: on a loaded machine it can
    // pass over a request that comes while it is still busy with the last one.
    bool bringToFront(const AtSpiTestHost &which) {
        return waitFor([&] {
            if (const auto application = host->workspace->application(which.host.pid()))
                host->workspace->activate(*application);
            return waitFor([&] { return frontmostPid() == which.host.pid(); }, 1000);
        });
    }

    std::optional<AtSpiTestHost> host;
    std::optional<ScopedService<AXBackend>> installedDesktop;
    std::optional<ScopedService<Workspace>> installedWorkspace;
    std::shared_ptr<DesktopAXMonitor> monitor;
    QObject receiver;
    QStringList published;
    int textChanges = 0;
};
TESTSUPPORT_CHILD_CASES("Hosts/AtSpiMonitor.*");

TEST_P(AtSpiMonitor, FollowsTheEditorsFocusTextAndSelection) {
    host->host.send({{"command", "focus"}, {"field", "Field"}});
    host->host.send({{"command", "focus"}, {"field", "Editor"}});
    ASSERT_TRUE(waitFor([&] {
        return std::any_of(published.begin(), published.end(), [](const QString &focus) {
            return focus.startsWith(u"{AXTextArea in ") && focus.endsWith(u" (supported)}");
        });
    })) << published.join(u", ").toStdString();
    ASSERT_TRUE(waitFor([&] { return focusedRole() == QStringLiteral("AXTextArea"); }));

    textChanges = 0;
    host->host.send({{"command", "set-text"}, {"field", "Editor"}, {"text", "Some words to check"}});
    EXPECT_TRUE(waitFor([&] { return textChanges > 0; }));

    host->host.send({{"command", "select"}, {"field", "Editor"}, {"start", 5}, {"end", 10}});
    EXPECT_TRUE(waitFor([&] { return monitor->selectedRange.value() == TextRange{5, 5}; }));
}

// GTK 4 tells of no focus change: the first edit of the newly focused field does.
TEST_P(AtSpiMonitor, AFocusChangeIsFollowedAtTheLatestOnTheFirstEdit) {
    host->host.send({{"command", "focus"}, {"field", "Editor"}});
    ASSERT_TRUE(waitFor([&] { return focusedRole() == QStringLiteral("AXTextArea"); }));
    host->host.send({{"command", "focus"}, {"field", "Field"}});
    host->host.send({{"command", "set-text"}, {"field", "Field"}, {"text", "typed"}});
    EXPECT_TRUE(waitFor([&] { return focusedRole() == QStringLiteral("AXTextField"); }))
        << focusedRole().value_or(QStringLiteral("none")).toStdString();
}

TEST_P(AtSpiMonitor, ACrashedApplicationLosesTheFocusAndTheNextOneIsFollowed) {
    const std::unique_ptr<AtSpiTestHost> other = startOther();
    ASSERT_TRUE(waitFor([&] { return focusedPid() == other->host.pid(); }));
    ASSERT_TRUE(bringToFront(*host));
    ASSERT_TRUE(waitFor([&] { return focusedPid() == host->host.pid(); }));

    host->host.post({{"command", "crash"}});
    host->host.waitForExit();
    EXPECT_TRUE(waitFor([&] { return focusedPid() != host->host.pid(); })) << "the crashed host's focus is gone";
    ASSERT_TRUE(bringToFront(*other));
    EXPECT_TRUE(waitFor([&] { return focusedPid() == other->host.pid(); }));
}

// What stalls the monitor is time spent in requests the hung host never answers, so that is
// what is counted: the time it takes to follow the next one depends on the machine's load (a
// loaded host can miss the time-out too and be asked again on the task clock).
TEST_P(AtSpiMonitor, AHangingApplicationNeverStallsTheMonitor) {
    const std::unique_ptr<AtSpiTestHost> other = startOther();
    ASSERT_TRUE(bringToFront(*host));
    ASSERT_TRUE(waitFor([&] { return focusedPid() == host->host.pid(); }));

    const LogCapture log{{.category = QStringLiteral("AtSpiDesktop"), .lowest = LogLevel::Error}};
    const QString hungTimeOut = QStringLiteral("pid %1 did not answer in time").arg(host->host.pid());
    const auto timeOuts = [&] {
        const QStringList lines = log.lines();
        return std::count_if(lines.cbegin(), lines.cend(),
                             [&](const QString &line) { return line.contains(hungTimeOut); });
    };
    // Hung until the case ends, however long the machine takes.
    host->host.post({{"command", "hang"}, {"ms", 600000}});
    ASSERT_TRUE(bringToFront(*other));
    const auto before = timeOuts();
    EXPECT_TRUE(waitFor([&] { return focusedPid() == other->host.pid(); }, 60000));
    // One request of the last activation may still have been on its way to the hung host.
    EXPECT_LE(timeOuts() - before, 1) << log.lines().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Hosts, AtSpiMonitor, TestSupport::textHostKinds(), TestSupport::textHostKindTestName);

// A bridge that comes up after its window: in front and not yet on the bus, then joining.
class AtSpiMonitorLateBridge : public AtSpiMonitor {};
TESTSUPPORT_CHILD_CASES("Hosts/AtSpiMonitorLateBridge.*");

TEST_P(AtSpiMonitorLateBridge, AnApplicationInFrontIsFollowedWhenItJoinsTheBus) {
    AtSpiTestHost late(TextHostKind::gtk3);
    late.workspace = host->workspace;
    late.desktop = host->desktop;
    ASSERT_TRUE(late.host.start({QStringLiteral("--join-bus-later")}));
    ASSERT_TRUE(bringToFront(late));
    EXPECT_FALSE(host->desktop->isOnBus(late.host.pid()));
    EXPECT_NE(focusedPid(), late.host.pid());

    ASSERT_EQ(late.host.send({{"command", "join-bus"}}).value("ok", false), true);
    EXPECT_TRUE(waitFor([&] { return focusedPid() == late.host.pid(); }, 30000)) << published.join(u", ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Hosts, AtSpiMonitorLateBridge, testing::Values(TextHostKind::gtk3),
                         TestSupport::textHostKindTestName);

}  // namespace

// The accessibility monitor over a real application: each kind of text host on a private
// desktop, followed through the AT-SPI back end and the X11 workspace.
#include "Platform/AtSpiTestHost.h"

#include "Orthova_for_Desktop/Accessibility/DesktopAXMonitor.h"
#include "support/DesktopSession.h"
#include "support/HostSuite.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace Platform;
using namespace Orthova;
using TestSupport::waitFor;

namespace {

class AtSpiMonitorSession : public testing::TestWithParam<TestSupport::TextHostKind> {};
TEST_P(AtSpiMonitorSession, RunsOnTheRealDesktop) {
    ASSERT_EQ(TestSupport::missingDesktopPrograms(), std::nullopt);
    EXPECT_EQ(TestSupport::runHostSuiteInDesktopSession(QStringLiteral("Hosts/AtSpiMonitor"), GetParam()), 0);
}
INSTANTIATE_TEST_SUITE_P(Hosts, AtSpiMonitorSession, TestSupport::textHostKinds(), TestSupport::textHostKindTestName);

class AtSpiMonitor : public TestSupport::HostSuite {
protected:
    void SetUp() override {
        HostSuite::SetUp();
        if (IsSkipped())
            return;
        // Our event listeners are on the registry before the host's bridge starts: a bridge
        // sends only the events it knows someone listens to, and one still starting when we
        // registered never learnt of them (no event at all, seen under load).
        host.workspace = std::make_shared<X11Workspace>(
            XcbConnection::open(), [this](pid_t pid) { return host.desktop && host.desktop->isOnBus(pid); });
        host.desktop = AtSpiDesktop::create(host.workspace);
        ASSERT_TRUE(host.start());
        installedDesktop.emplace(AXBackend::slot(), host.desktop);
        installedWorkspace.emplace(Workspace::slot(), host.workspace);
        ASSERT_TRUE(waitFor([&] {
            const auto front = host.workspace->frontmostApplication();
            return front && front->processIdentifier() == host.host.pid();
        }));
        monitor = std::make_shared<DesktopAXMonitor>();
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
    bool focusIsTheEditor() {
        const auto focus = monitor->focus.value();
        return focus && focus->element && focus->element == host.find(QStringLiteral("Editor"));
    }

    AtSpiTestHost host{kind()};
    std::optional<ScopedService<AXBackend>> installedDesktop;
    std::optional<ScopedService<Workspace>> installedWorkspace;
    std::shared_ptr<DesktopAXMonitor> monitor;
    QObject receiver;
    QStringList published;
    int textChanges = 0;
};

INSTANTIATE_TEST_SUITE_P(Hosts, AtSpiMonitor, TestSupport::textHostKinds(), TestSupport::textHostKindTestName);

TEST_P(AtSpiMonitor, FollowsTheEditorsFocusTextAndSelection) {
    host.host.send({{"command", "focus"}, {"field", "Field"}});
    host.host.send({{"command", "focus"}, {"field", "Editor"}});
    ASSERT_TRUE(waitFor([&] {
        return published.contains(QStringLiteral("{AXTextArea in %1 (supported)}")
                                      .arg(QFileInfo(TestSupport::TextHostProcess::program(kind())).fileName()));
    })) << published.join(u", ").toStdString();
    ASSERT_TRUE(waitFor([&] { return focusIsTheEditor(); }));

    textChanges = 0;
    host.host.send({{"command", "set-text"}, {"field", "Editor"}, {"text", "Some words to check"}});
    EXPECT_TRUE(waitFor([&] { return textChanges > 0; }));

    host.host.send({{"command", "select"}, {"field", "Editor"}, {"start", 5}, {"end", 10}});
    EXPECT_TRUE(waitFor([&] { return monitor->selectedRange.value() == CFRange{5, 5}; }));
}

}  // namespace

// The selection anchor over a real application: the text host on a private desktop, followed
// through the AT-SPI back end and the X11 workspace by the accessibility monitor.
#include "Platform/AtSpiTestHost.h"
#include "SlotCursorNeighbours.h"

#include "AccessibilityExtensions/AXUIElementTextRanges.h"
#include "Orthova_for_Desktop/AICursor/DesktopAICursor.h"
#include "Orthova_for_Desktop/AICursor/impl/ActiveSelectionAICursorAnchor.h"
#include "Orthova_for_Desktop/AXMonitoring/DesktopAXMonitor.h"
#include "support/DesktopSession.h"

#include <gtest/gtest.h>

using namespace Platform;
using namespace Orthova;
using TestSupport::waitFor;

namespace {

TEST(SelectionAnchorDesktopSession, RunsOnTheRealDesktop) {
    if (!TestSupport::requireDesktopPrograms())
        return;
    EXPECT_EQ(TestSupport::runSuiteInDesktopSession(QStringLiteral("SelectionAnchorDesktop"), 300000), 0);
}

class SelectionAnchorDesktop : public TestSupport::ChildSuite {
protected:
    void SetUp() override {
        host.emplace();
        host->listen();
        ASSERT_TRUE(host->start());
        installedDesktop.emplace(AXBackend::slot(), host->desktop);
        installedWorkspace.emplace(Workspace::slot(), host->workspace);
        ASSERT_TRUE(waitFor([&] {
            const auto front = host->workspace->frontmostApplication();
            return front && front->processIdentifier() == host->host.pid();
        }));
        monitor = std::make_shared<DesktopAXMonitor>(DesktopAXMonitor::Neighbours::installed());
        installedMonitor.emplace(AXMonitor::slot(), monitor);
        monitor->start();
    }
    void TearDown() override {
        installedMonitor.reset();
        monitor.reset();
        QCoreApplication::sendPostedEvents();
        installedWorkspace.reset();
        installedDesktop.reset();
    }

    std::optional<AtSpiTestHost> host;
    std::optional<ScopedService<AXBackend>> installedDesktop;
    std::optional<ScopedService<Workspace>> installedWorkspace;
    std::shared_ptr<DesktopAXMonitor> monitor;
    std::optional<ScopedService<AXMonitor>> installedMonitor;
};
TESTSUPPORT_CHILD_CASES("SelectionAnchorDesktop.*");

TEST_F(SelectionAnchorDesktop, ThePillGoesOnTheLastSelectedCharacter) {
    host->host.send({{"command", "set-text"}, {"field", "Editor"}, {"text", "line one\nline two\nline three"}});
    host->host.send({{"command", "focus"}, {"field", "Editor"}});
    // Ends on the second line, after "line t".
    host->host.send({{"command", "select"}, {"field", "Editor"}, {"start", 2}, {"end", 15}});
    ASSERT_TRUE(waitFor([&] {
        const auto focus = monitor->focus.value();
        return focus && focus->element && focus->role == u"AXTextArea" &&
               AccessibilityExtensions::selectedTextRange(*focus->element) == TextRange{2, 13};
    }));
    const AXUIElement editor = *monitor->focus.value()->element;

    DesktopAICursor cursor{cursorNeighboursOverSlots()};
    ActiveSelectionAICursorAnchor anchor(cursor);
    const std::optional<CSM::CSMRect> position = anchor.computePosition();
    const std::optional<QRectF> last = AccessibilityExtensions::bounds(editor, {14, 1});
    ASSERT_TRUE(position);
    ASSERT_TRUE(last);
    EXPECT_NEAR(position->rect.x(), last->x(), 1);
    EXPECT_NEAR(position->rect.y(), last->y(), 1);
    EXPECT_NEAR(position->rect.width(), last->width(), 1);
    EXPECT_NEAR(position->rect.height(), last->height(), 1);
}

}  // namespace

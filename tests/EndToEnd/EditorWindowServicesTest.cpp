// The editor window's own process opens the page's links in the user's browser, through the
// desktop's xdg-open as the program does. Qt hands links to the desktop only on a display.
#include "RecordingOpener.h"

#include "Orthova_for_Desktop/AppDelegate/EditorWindowServices.h"
#include "Platform/Workspace/Workspace.h"
#include "support/ChildSuite.h"
#include "support/WaitFor.h"

#include <QScopeGuard>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

TEST(EditorWindowDesktopServicesSession, RunsUnderXvfb) {
    if (!TestSupport::requirePrograms({QStringLiteral("Xvfb"), QStringLiteral("openbox")}))
        return;
    EXPECT_EQ(TestSupport::runSuiteUnderXvfb(QStringLiteral("EditorWindowDesktopServices")), 0);
}

TESTSUPPORT_CHILD_CASES("EditorWindowDesktopServices.*");
class EditorWindowDesktopServices : public TestSupport::ChildSuite {
protected:
    EditorWindowDesktopServices() { Orthova::installEditorWindowDesktopServices(); }
    ~EditorWindowDesktopServices() override { Orthova::removeEditorWindowDesktopServices(); }
};

TEST_F(EditorWindowDesktopServices, ALinkOfThePageReachesTheDesktopsXdgOpen) {
    const RecordingOpener xdgOpen;
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", xdgOpen.pathBefore(path));
    const auto restorePath = qScopeGuard([&] { qputenv("PATH", path); });
    const QUrl link(QStringLiteral("https://example.com/help?topic=editor"));
    ASSERT_TRUE(Platform::Workspace::shared()->openUrl(link));
    EXPECT_TRUE(TestSupport::waitFor([&] { return xdgOpen.opened() == QStringList{link.toString()}; }))
        << "xdg-open was given: " << xdgOpen.opened().join(u' ').toStdString();
}

}  // namespace

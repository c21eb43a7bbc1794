// The settings window on a real X server with a window manager: placement, reuse, and hiding
// when another window becomes active.
#include "../FrontmostWorkspace.h"
#include "../MockTracker.h"
#include "Orthova_for_Desktop/Seams/EditorAssistantController.h"
#include "Orthova_for_Desktop/Settings/DesktopSettingsController.h"
#include "Orthova_for_Desktop/Settings/LanguagesSettingsView.h"
#include "Orthova_for_Desktop/Settings/SettingsWindowView.h"
#include "Platform/ServiceSlots/ServiceSlot.h"
#include "support/ChildSuite.h"
#include "support/HostWindow.h"
#include "support/RunTask.h"
#include "support/TemporarySettings.h"
#include "support/ViewRender.h"
#include "support/WaitFor.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QWindow>

using namespace Orthova;
using Platform::ScopedService;
using TestSupport::waitFor;

namespace {

TEST(SettingsWindowX11, RunsUnderXvfbAndOpenbox) {
    if (!TestSupport::requirePrograms({"Xvfb", "openbox", "xdotool"}))
        return;
    EXPECT_EQ(TestSupport::runSuiteUnderXvfb(QStringLiteral("SettingsWindowOnX11")), 0);
}

// Notes what the settings window asks of the sidebar.
class NotingAssistant final : public EditorAssistantController {
public:
    bool isFloatingWindowVisible() const override { return false; }
    void closeFloatingWindow() override { ++closes; }
    void clearSelectedProposal() override { ++clears; }
    QCoro::Task<void> showAssistant(EditorAssistantOpenSource) override { co_return; }

    int closes = 0;
    int clears = 0;
};

class SettingsWindowOnX11 : public TemporarySettings<TestSupport::ChildSuite> {
protected:
    SettingsWindowOnX11() : TemporarySettings(QStringLiteral("test.settings-window")) {}

    void SetUp() override {
        // Skips outside the X11 child.
        TemporarySettings::SetUp();
        installStore.emplace(AppGroupDefaults::slot(), store);
    }
    bool show(SettingsTab tab) {
        TestSupport::runToCompletion(controller.showSettings(tab));
        return waitFor([&] { return window()->isVisible() && window()->isActiveWindow(); });
    }
    SettingsWindowView *window() const { return controller.window(); }
    static bool clickAt(QPoint at) {
        return QProcess::execute(QStringLiteral("xdotool"), {"mousemove", "--sync", QString::number(at.x()),
                                                             QString::number(at.y()), "click", "1"}) == 0;
    }

    std::shared_ptr<testing::NiceMock<MockTracker>> tracker = std::make_shared<testing::NiceMock<MockTracker>>();
    ScopedService<Tracker> installTracker{Tracker::slot(), tracker};
    std::shared_ptr<NotingAssistant> assistant = std::make_shared<NotingAssistant>();
    ScopedService<EditorAssistantController> installAssistant{EditorAssistantController::slot(), assistant};
    std::optional<ScopedService<AppGroupDefaults>> installStore;
    DesktopSettingsController controller;
};
TESTSUPPORT_CHILD_CASES("SettingsWindowOnX11.*");

TEST_F(SettingsWindowOnX11, ShowsCentredReusesItsPlaceAndHidesForOtherWindows) {
    EXPECT_FALSE(window()) << "nothing is made before the first showing";
    ASSERT_TRUE(show(SettingsTab::languages));
    SettingsWindowView *first = window();
    EXPECT_EQ(first->objectName(), "Preferences");
    EXPECT_EQ(first->width(), SettingsWindowView::contentWidth);
    EXPECT_TRUE(first->action(SettingsTab::languages)->isChecked());
    EXPECT_FALSE(first->action(SettingsTab::general)->isChecked());
    EXPECT_TRUE(dynamic_cast<LanguagesSettingsView *>(first->page()));
    const QRect screen = first->screen()->availableGeometry();
    EXPECT_LE((first->frameGeometry().center() - screen.center()).manhattanLength(), 40) << "centred on its screen";
    EXPECT_GE(assistant->closes, 1) << "becoming active closes the sidebar";
    EXPECT_GE(assistant->clears, 1);
    TestSupport::saveRender(*first, QStringLiteral("settings/window-languages.png"));
    const QPoint place = first->pos();

    // A click in another application's window hides it.
    TestSupport::HostWindow host;
    ASSERT_TRUE(host.start());
    QWindow *hostWindow = QWindow::fromWinId(WId(host.windowId()));
    const QPoint inHost = hostWindow->geometry().center();
    ASSERT_TRUE(clickAt(inHost));
    EXPECT_TRUE(waitFor([&] { return first->isHidden(); })) << "another application became active";

    // Shown again on another tab: the same window, where it was.
    ASSERT_TRUE(show(SettingsTab::apps));
    EXPECT_EQ(window(), first);
    // The window manager places the mapped frame again; it settles where it was.
    EXPECT_TRUE(waitFor([&] { return first->pos() == place; }, 3000)) << first->pos().x() << "," << first->pos().y();
    EXPECT_TRUE(first->action(SettingsTab::apps)->isChecked());

    // Another window of ours becoming active hides it too.
    QWidget other;
    other.resize(200, 120);
    other.show();
    other.activateWindow();
    EXPECT_TRUE(waitFor([&] { return first->isHidden(); })) << "our other window became active";
    other.hide();

    // Closing only hides; showing again reuses it.
    ASSERT_TRUE(show(SettingsTab::general));
    first->close();
    EXPECT_TRUE(waitFor([&] { return first->isHidden(); }));
    ASSERT_TRUE(show(SettingsTab::advanced));
    EXPECT_EQ(window(), first);
    TestSupport::saveRender(*first, QStringLiteral("settings/window-advanced.png"));
}

// Qt on X11 tells of a lost focus 400 ms late: closed and shown again at once, the window hears
// of the focus it lost before. It hides only once the desktop has another application in front.
TEST_F(SettingsWindowOnX11, ALateDeactivationHidesItOnlyWhenAnotherApplicationIsInFront) {
    const auto workspace = std::make_shared<FrontmostWorkspace>();
    const ScopedService<Platform::Workspace> installWorkspace{Platform::Workspace::slot(), workspace};
    const Platform::RunningApplication ours = runningApplication(pid_t(QCoreApplication::applicationPid()), "ours");
    for (const auto &[front, hides] :
         {std::pair{std::optional(ours), false}, std::pair{std::optional(runningApplication(1, "other")), true},
          std::pair{std::optional<Platform::RunningApplication>(), true}}) {
        SCOPED_TRACE(front ? front->bundleIdentifier()->toStdString() : "nothing in front");
        workspace->frontmost = ours;
        // Shown again only once Qt has let go of the focus the hidden window had.
        if (window() && window()->isHidden()) {
            ASSERT_TRUE(waitFor([] { return !QGuiApplication::focusWindow(); }));
        }
        ASSERT_TRUE(show(SettingsTab::general));
        workspace->frontmost = front;
        Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
        EXPECT_EQ(window()->isHidden(), hides);
    }
}

}  // namespace

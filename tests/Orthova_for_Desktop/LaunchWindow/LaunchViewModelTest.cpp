// The welcome window's controller and view model: the set-up state and what follows it, one
// window however often it is asked for, and the actions with their events, against recording
// controllers, a simulated desktop and locator, and the virtual clock.

#include "LaunchWindowFixture.h"
#include "Orthova_for_Desktop/LaunchWindow/DesktopLaunchWindowController.h"
#include "Orthova_for_Desktop/LaunchWindow/LaunchView.h"
#include "Orthova_for_Desktop/LaunchWindow/LaunchViewModel.h"
#include "Orthova_for_Desktop/LaunchWindow/LaunchWindow.h"
#include "Platform/UserDefaults/UserDefaults.h"
#include "support/WaitFor.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QWindow>

#include <gtest/gtest.h>

using namespace Orthova;
using TestSupport::waitFor;
using namespace std::chrono_literals;

namespace {

class LaunchViewModelTest : public LaunchWindowFixture {
protected:
    LaunchViewModel *viewModel() const { return controller.launchWindow()->findChild<LaunchViewModel *>(); }

    DesktopLaunchWindowController controller;
};

const QString unknownApp = QStringLiteral("org.example.NotInTheTable");

TEST_F(LaunchViewModelTest, SetupStateComesFromTrustFirstThenTheInstalledEnabledApps) {
    const QString installed = AppInfo::defaultEnabled().at(0).bundleID;
    const QString notInstalled = AppInfo::defaultEnabled().at(1).bundleID;
    installWithIcon(installed);
    locator->install(unknownApp);
    struct Case {
        const char *name;
        bool trusted;
        std::optional<QStringList> enabled;
        LaunchSetupState expected;
    };
    const std::vector<Case> cases = {
        {"untrusted, no setting", false, std::nullopt, LaunchSetupState::axPermissionsPending},
        {"untrusted, an installed app", false, QStringList{installed}, LaunchSetupState::axPermissionsPending},
        {"trusted, no setting", true, std::nullopt, LaunchSetupState::appSelectionPending},
        {"trusted, only uninstalled apps", true, QStringList{notInstalled}, LaunchSetupState::appSelectionPending},
        {"trusted, an installed app", true, QStringList{notInstalled, installed}, LaunchSetupState::complete},
        {"trusted, an unknown app the locator finds", true, QStringList{unknownApp}, LaunchSetupState::complete},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        desktop->setTrusted(row.trusted);
        store->setEnabledApps(row.enabled);
        EXPECT_EQ(LaunchViewModel::computeSetupState(), row.expected);
    }
}

TEST_F(LaunchViewModelTest, AllDefaultAppsEnabledAsksOnlyTheInstalledOnesAndFillsAnAbsentList) {
    // Nothing installed: true, and the setting stays absent.
    EXPECT_TRUE(LaunchViewModel::areAllDefaultAppsEnabled());
    EXPECT_FALSE(store->enabledApps());

    const QStringList installed = installDefaultApps(2);
    EXPECT_TRUE(LaunchViewModel::areAllDefaultAppsEnabled());
    ASSERT_TRUE(store->enabledApps());
    EXPECT_TRUE(store->enabledApps()->contains(installed[0]));

    store->setEnabledApps(QStringList{installed[1]});
    EXPECT_FALSE(LaunchViewModel::areAllDefaultAppsEnabled());
}

TEST_F(LaunchViewModelTest, TwoShowingsMakeOneWindowThatShowsAfterItsPause) {
    controller.showLaunchWindow(true, QStringLiteral("automatic"));
    LaunchWindow *window = controller.launchWindow();
    ASSERT_NE(window, nullptr);
    controller.showLaunchWindow(true, QStringLiteral("dock_icon"));

    EXPECT_EQ(controller.launchWindow(), window);
    EXPECT_EQ(journal.entries, (QStringList{"opened_launch_window", "opened_launch_window=automatic",
                                            "opened_launch_window=dock_icon"}));
    EXPECT_EQ(activation->calls(),
              (QStringList{"activate(ignoringOtherApps: true)", "activate(ignoringOtherApps: true)"}));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Welcome"));
    EXPECT_EQ(window->accessibleName(), QStringLiteral("LaunchWindow"));
    EXPECT_EQ(window->launchView()->accessibleName(), QStringLiteral("LaunchWindowView"));

    runQueued();
    EXPECT_FALSE(window->isVisible());
    clock->advance(200ms);
    EXPECT_TRUE(waitFor([&] { return window->isVisible(); }));
    EXPECT_EQ(window->size(), window->minimumSize());
    EXPECT_EQ(window->launchView()->width(), LaunchView::contentWidth + 24);
}

TEST_F(LaunchViewModelTest, AClosedWindowIsForgottenAndTheNextShowingReadsTheCheckBoxAgain) {
    controller.showLaunchWindow(false, QStringLiteral("automatic"));
    runQueued();
    clock->advance(200ms);
    QPointer<LaunchWindow> first = controller.launchWindow();
    ASSERT_TRUE(waitFor([&] { return first->isVisible(); }));
    EXPECT_FALSE(first->launchView()->checkBox()->isChecked());

    first->close();
    EXPECT_EQ(controller.launchWindow(), nullptr);
    EXPECT_EQ(journal.entries.last(), QStringLiteral("closed_launch_window"));
    EXPECT_TRUE(waitFor([&] { return first.isNull(); }));

    store->setDontShowLaunchWindow(true);
    controller.showLaunchWindow(true, QStringLiteral("dock_icon"));
    ASSERT_NE(controller.launchWindow(), nullptr);
    EXPECT_TRUE(controller.launchWindow()->launchView()->checkBox()->isChecked());
    EXPECT_EQ(activation->calls(), QStringList{"activate(ignoringOtherApps: true)"});
}

TEST_F(LaunchViewModelTest, EachActionCallsOutClosesTheWindowAndRecordsItsEvent) {
    const QString installed = AppInfo::defaultEnabled().at(0).bundleID;
    installWithIcon(installed);
    struct Case {
        const char *name;
        bool trusted;
        std::optional<QStringList> enabled;
        void (LaunchViewModel::*action)();
        QStringList expected;
    };
    const std::vector<Case> cases = {
        {"open the editor",
         true,
         QStringList{installed},
         &LaunchViewModel::openEditor,
         {"openEditor(none, plain, none)", "closed_launch_window", "opened_editor"}},
        {"the applications' settings",
         true,
         QStringList{installed},
         &LaunchViewModel::openAppSettings,
         {"closed_launch_window", "showSettings(apps)"}},
        {"continue: choose applications",
         true,
         std::nullopt,
         &LaunchViewModel::continueSetup,
         {"closed_launch_window", "opened_active_apps_settings", "showSettings(apps)"}},
        {"continue: the permission",
         false,
         QStringList{installed},
         &LaunchViewModel::continueSetup,
         {"showOnboarding(accessibility_3, none)", "closed_launch_window", "opened_onboarding_step_ax"}},
        {"continue: onboarding from its start",
         true,
         QStringList{installed},
         &LaunchViewModel::continueSetup,
         {"showOnboarding(welcome_1, none)", "closed_launch_window"}},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        desktop->setTrusted(row.trusted);
        store->setEnabledApps(row.enabled);
        controller.showLaunchWindow(false, QStringLiteral("automatic"));
        runQueued();
        journal.entries.clear();

        (viewModel()->*row.action)();
        EXPECT_EQ(controller.launchWindow(), nullptr);
        runQueued();
        EXPECT_EQ(journal.entries, row.expected);
    }
}

TEST_F(LaunchViewModelTest, TheStateFollowsAnotherProcessEnablingAnAppAndAFocusChange) {
    const QString installed = AppInfo::defaultEnabled().at(0).bundleID;
    installWithIcon(installed);
    controller.showLaunchWindow(false, QStringLiteral("automatic"));
    runQueued();
    ASSERT_EQ(viewModel()->setupState.value(), LaunchSetupState::appSelectionPending);
    EXPECT_NE(controller.launchWindow()->launchView()->setupStatusView(), nullptr);

    // The same suite opened apart, as the settings of another process.
    Platform::Result<std::unique_ptr<Platform::UserDefaults>> otherProcess =
        Platform::UserDefaults::open(QStringLiteral("test.launch-window"));
    ASSERT_TRUE(otherProcess);
    (*otherProcess)->setObject(QStringLiteral("enabledApps"), QVariantList{installed});
    EXPECT_TRUE(waitFor([&] { return viewModel()->setupState.value() == LaunchSetupState::complete; }));
    EXPECT_NE(controller.launchWindow()->launchView()->appsGrid(), nullptr);

    // Trust withdrawn shows at the next focus change, not before.
    desktop->setTrusted(false);
    runQueued();
    EXPECT_EQ(viewModel()->setupState.value(), LaunchSetupState::complete);
    QWindow focused;
    Q_EMIT qGuiApp->focusWindowChanged(&focused);
    runQueued();
    EXPECT_EQ(viewModel()->setupState.value(), LaunchSetupState::axPermissionsPending);
}

}  // namespace

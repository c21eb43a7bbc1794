#include "Orthova_for_Desktop/Installation/ScriptedUpdater.h"
#include "Orthova_for_Desktop/RecordingAlertRunner.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/Utilities/Bundle.h"
#include "Platform/Alerts/AlertMessageBox.h"
#include "Platform/Tasks/MainActor.h"
#include "Platform/Tasks/VirtualTaskClock.h"
#include "support/LogCapture.h"
#include "support/RunTask.h"
#include "support/TemporarySettings.h"
#include "support/ViewRender.h"

#include <QCoreApplication>
#include <QMessageBox>

using namespace Orthova;
using namespace Platform;
using namespace std::chrono_literals;

namespace {
Platform::UpdateItem updateControllerItem(const char *version = "1.1") {
    Platform::UpdateItem item;
    item.version = QString::fromLatin1(version);
    item.build = QStringLiteral("2");
    return item;
}
}  // namespace

class UpdateControllerTest : public TemporarySettings<> {
protected:
    UpdateControllerTest() : TemporarySettings(QStringLiteral("update-controller-test")) {}

    void SetUp() override {
        TemporarySettings::SetUp();
        installStore.emplace(AppGroupDefaults::slot(), store);
    }

    // Runs what is queued, moves the clock on by step and runs what fell due.
    void advance(std::chrono::nanoseconds step = 0s) {
        QCoreApplication::processEvents();
        clock->advance(step);
        QCoreApplication::processEvents();
    }
    QStringList lines(LogLevel lowest = LogLevel::Debug) const {
        QStringList kept;
        for (const LogRecord &record : log.records())
            if (record.level >= lowest)
                kept << record.revealedMessage;
        return kept;
    }

    std::shared_ptr<VirtualTaskClock> clock = std::make_shared<VirtualTaskClock>();
    ScopedService<TaskClock> installedClock{TaskClock::slot(), clock};
    std::shared_ptr<RecordingAlertRunner> alerts = std::make_shared<RecordingAlertRunner>();
    ScopedService<AlertRunner> installedAlerts{AlertRunner::slot(), alerts};
    std::optional<ScopedService<AppGroupDefaults>> installStore;
    LogCapture log{{.category = QStringLiteral("UpdateController")}};
    QObject context;
};

TEST_F(UpdateControllerTest, AUserCheckProbesWaitsAndEndsInTime) {
    const auto downloading = [](ScriptedUpdater &updater) {
        updater.delegate.willDownloadUpdate(updateControllerItem());
        updater.runSession(30s, [] {});
    };
    const struct {
        const char *name;
        ScriptedUpdater::Script before;
        ScriptedUpdater::Script probe;
        std::chrono::seconds endsAfter;
        int infoWaits;
        int downloadWaits;
        std::size_t alerts;
    } cases[] = {
        {"nothing new, found at once", {}, ScriptedUpdater::findsNothingAfter(1s), 2s, 0, 0, 1},
        {"nothing new, a slow probe", {}, ScriptedUpdater::findsNothingAfter(4s), 4s, 2, 0, 1},
        {"a probe that never ends", {}, [](ScriptedUpdater &updater) { updater.busy = true; }, 7s, 5, 0, 0},
        {"a download under way", downloading, {}, 17s, 5, 10, 0},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.name);
        alerts->requests.clear();
        log.clear();
        ScriptedUpdateController scripted({});
        scripted.updater->probe = test.probe;
        if (test.before)
            test.before(*scripted.updater);
        const auto started = clock->now();
        std::vector<std::pair<bool, std::chrono::nanoseconds>> checking;
        scripted.controller->isCheckingForUpdates.subscribe(
            &context, [&](bool value) { checking.emplace_back(value, clock->now() - started); });
        scripted.controller->checkForUpdatesAndWaitForDownload();
        for (int second = 0; second < 40; ++second)
            advance(1s);
        ASSERT_EQ(checking.size(), 3u);
        EXPECT_EQ(checking[1], std::pair(true, std::chrono::nanoseconds(0s)));
        EXPECT_EQ(checking[2], std::pair(false, std::chrono::nanoseconds(test.endsAfter)));
        EXPECT_EQ(scripted.updater->calls.filter(QStringLiteral("background check")).size(), 1);
        EXPECT_EQ(lines().filter(QStringLiteral("wait for update info loading to complete")).size(), test.infoWaits);
        EXPECT_EQ(lines().filter(QStringLiteral("wait for download to complete")).size(), test.downloadWaits);
        EXPECT_EQ(alerts->requests.size(), test.alerts);
        // Only the alert clears the user's mark: a later report of no update shows it once in all.
        scripted.controller->didNotFindUpdate();
        advance();
        EXPECT_EQ(alerts->requests.size(), 1u);
    }
}

TEST_F(UpdateControllerTest, TheNoUpdateAlertNamesTheRunningVersion) {
    ScriptedUpdateController scripted({});
    scripted.controller->checkForUpdatesAndWaitForDownload();
    for (int second = 0; second < 5; ++second)
        advance(1s);
    ASSERT_EQ(alerts->requests.size(), 1u);
    const AlertRequest &alert = alerts->requests[0];
    EXPECT_EQ(alert.style, AlertRequest::Style::informational);
    EXPECT_EQ(alert.messageText, LocalizedText::UpdaterNoUpdatesTitle());
    EXPECT_EQ(alert.informativeText,
              QStringLiteral("Version %1 is the newest version.").arg(Bundle::main().versionString()));
    EXPECT_EQ(alert.buttons, QStringList{LocalizedText::SystemPanelOkay()});
    const AlertMessageBox box = makeAlertMessageBox(alert);
    box.box->adjustSize();
    EXPECT_FALSE(TestSupport::saveRender(*box.box, QStringLiteral("updates/no-update-alert.png")).isEmpty());
}

TEST_F(UpdateControllerTest, TheBannerWaitsForTheCheckAndItsHiddenTime) {
    ScriptedUpdateController scripted({});
    DesktopUpdateController &controller = *scripted.controller;
    scripted.updater->probe = [](ScriptedUpdater &updater) {
        updater.runSession(1s, [&updater] { updater.delegate.didFindValidUpdate(updateControllerItem("1.2")); });
    };
    // At once, before the state follows: the outdated copy's reports stop from here on.
    scripted.controller->didFindValidUpdate(updateControllerItem("1.1"));
    EXPECT_EQ(store->defaults().stringForKey(QStringLiteral("latestAppVersion")), QStringLiteral("1.1"));
    EXPECT_FALSE(controller.shouldShowUpdateBanner());
    advance();
    EXPECT_TRUE(controller.shouldShowUpdateBanner());

    controller.hideUpdateBannerUntil.set(clock->wallNow() + 1h);
    EXPECT_FALSE(controller.shouldShowUpdateBanner());
    controller.checkForUpdatesAndWaitForDownload();
    advance();
    EXPECT_EQ(controller.hideUpdateBannerUntil.value(), std::nullopt);
    EXPECT_FALSE(controller.shouldShowUpdateBanner()) << "hidden while the check runs";
    for (int second = 0; second < 3; ++second)
        advance(1s);
    EXPECT_TRUE(controller.shouldShowUpdateBanner());
    EXPECT_EQ(store->defaults().stringForKey(QStringLiteral("latestAppVersion")), QStringLiteral("1.2"));

    controller.hideUpdateBannerUntil.set(clock->wallNow() + 1h);
    advance(1h - 1s);
    EXPECT_FALSE(controller.shouldShowUpdateBanner());
    advance(1s);
    EXPECT_TRUE(controller.shouldShowUpdateBanner());
}

TEST_F(UpdateControllerTest, AnImmediateInstallWaitsThirtySecondsForABusyClient) {
    ScriptedUpdateController scripted({});
    scripted.updater->runSession(31s, [] {});
    std::optional<bool> answer;
    startOnMainActor(
        [&]() -> QCoro::Task<void> { answer = co_await scripted.controller->checkForUpdatesAndInstallImmediately(); });
    for (int second = 0; second < 40 && !answer; ++second)
        advance(1s);
    EXPECT_EQ(answer, false);
    QStringList waits;
    for (int counter = 0; counter < 10; ++counter)
        waits << QStringLiteral("💾 checkForUpdatesAndInstallImmediately() > session in progress > waiting %1")
                     .arg(counter);
    waits << QStringLiteral("💾 checkForUpdatesAndInstallImmediately() > session still in progress > aborting");
    EXPECT_EQ(lines(LogLevel::Info), waits);
    EXPECT_EQ(scripted.updater->calls.filter(QStringLiteral("background check")), QStringList{});

    // A client that is free by then is asked at once.
    scripted.updater->runSession(10s, [] {});
    answer.reset();
    startOnMainActor(
        [&]() -> QCoro::Task<void> { answer = co_await scripted.controller->checkForUpdatesAndInstallImmediately(); });
    for (int second = 0; second < 40 && !answer; ++second)
        advance(1s);
    EXPECT_EQ(answer, true);
    EXPECT_EQ(scripted.updater->calls.filter(QStringLiteral("background check")), QStringList{"background check"});
}

TEST_F(UpdateControllerTest, AnUpdateReadyWithinSixtySecondsInstallsAtOnce) {
    const struct {
        std::chrono::seconds readyAfter;
        bool installs;
    } cases[] = {{59s, true}, {61s, false}};
    for (const auto &test : cases) {
        SCOPED_TRACE(test.readyAfter.count());
        ScriptedUpdateController scripted({});
        scripted.updater->backgroundCheck = {};
        EXPECT_TRUE(TestSupport::runToCompletion(scripted.controller->checkForUpdatesAndInstallImmediately()));
        advance(test.readyAfter);
        int installs = 0;
        EXPECT_EQ(scripted.controller->willInstallUpdateOnQuit(updateControllerItem(), [&] { ++installs; }),
                  test.installs);
        EXPECT_EQ(installs, test.installs ? 1 : 0);
        EXPECT_TRUE(scripted.controller->isReadyToInstallUpdateOnRelaunch.value());
    }
}

TEST_F(UpdateControllerTest, TheBetaChannelIsOfferedWhileTheSettingAllowsIt) {
    ScriptedUpdateController scripted({});
    EXPECT_EQ(scripted.controller->allowedChannels(), QStringList{});
    store->setBetaChannelUpdatesEnabled(true);
    EXPECT_EQ(scripted.controller->allowedChannels(), QStringList{"beta"});
    store->setBetaChannelUpdatesEnabled(false);
    EXPECT_EQ(scripted.controller->allowedChannels(), QStringList{});
    EXPECT_EQ(lines(), (QStringList{"💾 allowedChannels() > RELEASE", "💾 allowedChannels() > BETA",
                                    "💾 allowedChannels() > RELEASE"}));
}

// A copy built without an update key: the user's own check says so; the automatic one is silent.
TEST_F(UpdateControllerTest, WithoutAClientNothingIsCheckedOrInstalledAndTheUsersCheckSaysSo) {
    ScriptedUpdateController scripted({.hasClient = false});
    scripted.controller->checkForUpdatesAndWaitForDownload();
    std::vector<bool> checking;
    scripted.controller->isCheckingForUpdates.subscribe(&context, [&](bool value) { checking.push_back(value); });
    advance(10s);
    EXPECT_EQ(checking, std::vector{false});
    EXPECT_EQ(lines(LogLevel::Notice),
              QStringList{"💾 checkForUpdatesAndWaitForDownload() > updaterControler is not set"});
    ASSERT_EQ(alerts->requests.size(), 1u);
    const AlertRequest &alert = alerts->requests[0];
    EXPECT_EQ(alert.messageText, LocalizedText::UpdaterNotSetUpTitle());
    EXPECT_EQ(alert.informativeText, QStringLiteral("This copy of Orthova was built without an update key, so it "
                                                    "cannot look for new versions. A release copy updates itself."));
    EXPECT_EQ(alert.buttons, QStringList{LocalizedText::SystemPanelOkay()});
    const AlertMessageBox box = makeAlertMessageBox(alert);
    box.box->adjustSize();
    EXPECT_FALSE(TestSupport::saveRender(*box.box, QStringLiteral("updates/not-set-up-alert.png")).isEmpty());

    EXPECT_FALSE(TestSupport::runToCompletion(scripted.controller->checkForUpdatesAndInstallImmediately()));
    EXPECT_EQ(lines(LogLevel::Error),
              QStringList{"💾 checkForUpdatesAndInstallImmediately() > updaterController is not set"});
    EXPECT_EQ(alerts->requests.size(), 1u);
}

// A package's copy: the package manager owns its files, so no client is made even where the build
// has one, and the user's check names the package manager.
TEST_F(UpdateControllerTest, APackagedCopyNeverUpdatesItselfAndTheUsersCheckNamesThePackageManager) {
    ScriptedUpdateController scripted(
        {.allowUpdateInstallation = false, .packageManaged = true, .bundlePath = "/usr/lib/orthova-for-desktop"});
    EXPECT_EQ(scripted.updater, nullptr);
    scripted.controller->checkForUpdatesAndWaitForDownload();
    advance(10s);
    ASSERT_EQ(alerts->requests.size(), 1u);
    const AlertRequest &alert = alerts->requests[0];
    EXPECT_EQ(alert.messageText, QStringLiteral("Updates come through the package manager"));
    EXPECT_EQ(alert.informativeText, QStringLiteral("This copy of Orthova was installed as a package. New versions "
                                                    "come through your package manager, for example with \"sudo "
                                                    "apt upgrade\"."));
    const AlertMessageBox box = makeAlertMessageBox(alert);
    box.box->adjustSize();
    EXPECT_FALSE(TestSupport::saveRender(*box.box, QStringLiteral("updates/package-managed-alert.png")).isEmpty());
    EXPECT_FALSE(TestSupport::runToCompletion(scripted.controller->checkForUpdatesAndInstallImmediately()));
    scripted.controller->checkIfReadyToInstallAndRestart();
    EXPECT_TRUE(scripted.launches.empty());
    EXPECT_TRUE(scripted.exits.empty());
}

TEST_F(UpdateControllerTest, ARestartSwapsInTheStagedUpdateStartsTheNewCopyAndExitsAfterATenthOfASecond) {
    const QString path = QStringLiteral("/home/user/Applications/My \"Orthova\" for 'Desktop'");
    ScriptedUpdateController scripted({.bundlePath = path});
    // Nothing to install yet: nothing happens and nothing is logged.
    scripted.controller->checkIfReadyToInstallAndRestart();
    advance(1s);
    EXPECT_TRUE(scripted.launches.empty());
    EXPECT_TRUE(lines(LogLevel::Info).isEmpty());

    scripted.controller->isReadyToInstallUpdateOnRelaunch.set(true);
    scripted.controller->checkIfReadyToInstallAndRestart();
    EXPECT_EQ(scripted.updater->calls.mid(scripted.updater->calls.indexOf(QStringLiteral("install staged"))),
              (QStringList{"install staged", "launch"}));
    ASSERT_EQ(scripted.launches.size(), 1u);
    // The path is one argument of its own: no shell reads it.
    EXPECT_EQ(scripted.launches[0], (QStringList{path + QStringLiteral("/orthova"), "--wait-for-pid", "77"}));
    advance(99ms);
    EXPECT_TRUE(scripted.exits.empty());
    advance(1ms);
    EXPECT_EQ(scripted.exits, std::vector{0});
    EXPECT_EQ(lines(LogLevel::Info),
              (QStringList{"💾 checkIfReadyToInstallAndRestart() > update ready to install > restarting app",
                           "💾 restartApp() > RESTARTING " + path}));
}

TEST_F(UpdateControllerTest, ADevelopmentCopySimulatesTheDownloadAndNeverRestartsOnItsOwn) {
    ScriptedUpdateController scripted({.allowUpdateInstallation = false});
    EXPECT_FALSE(scripted.updater->automaticallyDownloads);
    EXPECT_TRUE(
        lines(LogLevel::Error).contains("💾 Init UpdaterController > Update installation is disabled in DEBUG mode"));
    scripted.controller->didFindValidUpdate(updateControllerItem());
    advance();
    advance();
    EXPECT_TRUE(scripted.controller->isDownloadInProgress.value());
    advance(5s);
    EXPECT_FALSE(scripted.controller->isDownloadInProgress.value());
    EXPECT_TRUE(scripted.controller->isReadyToInstallUpdateOnRelaunch.value());

    int installs = 0;
    EXPECT_TRUE(scripted.controller->willInstallUpdateOnQuit(updateControllerItem(), [&] { ++installs; }));
    EXPECT_EQ(installs, 0);
    scripted.controller->checkIfReadyToInstallAndRestart();
    advance(1s);
    EXPECT_TRUE(scripted.launches.empty());
    // Asked for directly, the restart starts the same copy again, with nothing swapped in.
    scripted.controller->restartApp();
    advance(1s);
    EXPECT_EQ(scripted.launches.size(), 1u);
    EXPECT_FALSE(scripted.updater->calls.contains(QStringLiteral("install staged")));
    EXPECT_TRUE(
        lines(LogLevel::Error).contains("💾⚠️ checkIfReadyToInstallAndRestart() > Not restarting in DEBUG mode"));
}

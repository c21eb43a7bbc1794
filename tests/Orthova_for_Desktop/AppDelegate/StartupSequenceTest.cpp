// The start-up sequence after installation, every shared object it reaches a journaling fake,
// on the simulated desktop and the virtual clock.
#include "Orthova_for_Desktop/StartupSequenceFakes.h"
#include "SlotDelegateNeighbours.h"

#include "Orthova_for_Desktop/AppDelegate/AppDelegate.h"
#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/Languages/PreferredUserLanguage.h"
#include "Orthova_for_Desktop/Seams/ClipboardObserver.h"
#include "Orthova_for_Desktop/Seams/FocusedTextObserver.h"
#include "Orthova_for_Desktop/Seams/KeyInputManager.h"
#include "Orthova_for_Desktop/Utilities/Bundle.h"
#include "Platform/Accessibility/Simulated/SimulatedDesktop.h"
#include "Platform/Logging/Logger.h"
#include "Platform/Tasks/VirtualTaskClock.h"
#include "Platform/UserDefaults/UserDefaults.h"
#include "Platform/Workspace/Simulated/SimulatedWorkspace.h"
#include "TNExperimentation/ExperimentationController.h"
#include "support/RunTask.h"
#include "support/ScriptedNetworking.h"

#include <QCoreApplication>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace Platform;
using namespace Orthova;

namespace {

using namespace std::chrono_literals;

const QString loginWindow = QStringLiteral("com.apple.loginwindow");
const QString textEdit = QStringLiteral("com.apple.TextEdit");

QDateTime startupWallTime() { return QDateTime(QDate(2026, 3, 4), QTime(10, 0), QTimeZone::utc()).toUTC(); }

class StartupSequence : public testing::Test {
protected:
    void SetUp() override {
        clock->setWallNow(
            std::chrono::system_clock::time_point(std::chrono::milliseconds(startupWallTime().toMSecsSinceEpoch())));
        auto opened = UserDefaults::open(QStringLiteral("StartupSequence"));
        ASSERT_TRUE(opened);
        suite = std::move(*opened);
        experiments = std::make_shared<TNExperimentation::ExperimentationController>(networking, *suite);
        experiments->clearCache();
        networking->script({{R"({"abExperimentsInfo": {"colour": {"variant": "red"}}})"}});
        scopedExperiments.emplace(TNExperimentation::ExperimentationController::slot(), experiments);

        // A settled start: onboarded, launched before, checked for updates long ago.
        AppGroupDefaults &defaults = *AppGroupDefaults::shared();
        defaults.setOnboardingCompleted(true);
        defaults.setDontShowLaunchWindow(false);
        defaults.setOpenOnSystemLaunch(false);
        defaults.setFirstUse(std::nullopt);
        defaults.setShowMenuBarExtrasIcon(true);
        defaults.setLastCheckedForAutoUpdateInstall(std::nullopt);
        defaults.defaults().setObject(QStringLiteral("currentAppVersion"), Bundle::main().versionString());
        // A stored list, so the language defaults ask nothing of the network.
        defaults.setPreferredLanguages({PreferredUserLanguage::fr});
        desktop->setTrusted(false);

        delegate = std::make_shared<AppDelegate>(delegateNeighboursOverSlots());
        Logging::addSink(journal);
    }
    void TearDown() override { Logging::removeSink(journal); }

    // Runs the sequence, marks its return and lets the tasks it started run.
    void runSequence() {
        QCoro::Task<void> sequence = delegate->setupAfterInstallation();
        journal->add("returned");
        ASSERT_TRUE(sequence.isReady()) << "the sequence never suspends";
        ASSERT_TRUE(
            TestSupport::waitUntil([&] { return journal->contains("AXMonitor.triggerFocusChangeNotification()"); }));
        ASSERT_TRUE(TestSupport::waitUntil(
            [&] { return journal->contains("🧪 Experimentation has been set up successfully."); }));
        QCoreApplication::processEvents();
    }
    // The journal without the experiments' line, which arrives whenever its fetch ends.
    QStringList sequenceEntries() const {
        QStringList entries = journal->entries();
        entries.removeIf([](const QString &entry) { return entry.startsWith(u"🧪"); });
        return entries;
    }
    qsizetype count(const QString &entry) const { return journal->entries().count(entry); }

    AXMonitor::Focus focusOn(const QString &bundleID, pid_t pid) {
        if (!desktop->runningApplication(pid))
            applications.insert_or_assign(
                pid, desktop->launchApplication({.pid = pid, .bundleIdentifier = bundleID, .name = bundleID}));
        return AXMonitor::Focus{.app = {AppInfo{bundleID}, *desktop->runningApplication(pid)},
                                .id = std::nullopt,
                                .textFieldIdentifier = std::nullopt,
                                .element = std::nullopt,
                                .role = std::nullopt,
                                .documentTitle = std::nullopt,
                                .documentElement = std::nullopt};
    }

    JournalPtr journal = std::make_shared<Journal>();
    std::map<pid_t, AXUIElement> applications;
    std::shared_ptr<VirtualTaskClock> clock = std::make_shared<VirtualTaskClock>();
    std::shared_ptr<SimulatedDesktop> desktop = SimulatedDesktop::create();
    std::shared_ptr<JournalAXMonitor> monitor = std::make_shared<JournalAXMonitor>(journal);
    std::shared_ptr<JournalUserEventMonitor> inputMonitor = std::make_shared<JournalUserEventMonitor>(journal);
    std::shared_ptr<QuietUserEventHandler> handler = std::make_shared<QuietUserEventHandler>();
    std::shared_ptr<FakeMenuBarExtraController> menuBar =
        std::make_shared<testing::NiceMock<FakeMenuBarExtraController>>();
    std::shared_ptr<JournalKeyboardShortcuts> shortcuts = std::make_shared<JournalKeyboardShortcuts>(journal);
    std::shared_ptr<JournalUpdateController> updates = std::make_shared<JournalUpdateController>(journal);
    std::shared_ptr<JournalActivationPolicy> policy = std::make_shared<JournalActivationPolicy>(journal);
    std::shared_ptr<FakeScreenConfigurationMonitor> screens = std::make_shared<FakeScreenConfigurationMonitor>();
    std::shared_ptr<JournalSelectionMonitor> selection = std::make_shared<JournalSelectionMonitor>(journal);
    std::shared_ptr<JournalScreenOverlaySetup> overlaySetup = std::make_shared<JournalScreenOverlaySetup>(journal);
    std::shared_ptr<ClipboardObserver> clipboard = ClipboardObserver::makeStandIn();
    std::shared_ptr<FocusedTextObserver> focusedText = FocusedTextObserver::makeStandIn();
    std::shared_ptr<OverlayWindowController> overlayController = std::make_shared<JournalOverlayWindowController>();

    ScopedService<TaskClock> scopedClock{TaskClock::slot(), clock};
    ScopedService<AXBackend> scopedBackend{AXBackend::slot(), desktop};
    ScopedService<Workspace> scopedWorkspace{Workspace::slot(), std::make_shared<SimulatedWorkspace>(desktop)};
    ScopedService<Tracker> scopedTracker{Tracker::slot(), std::make_shared<JournalTracker>(journal)};
    ScopedService<EmergencyUpdate> scopedEmergency{EmergencyUpdate::slot(),
                                                   std::make_shared<JournalEmergencyUpdate>(journal)};
    ScopedService<AXMonitor> scopedMonitor{AXMonitor::slot(), monitor};
    ScopedService<UserEventMonitor> scopedInputMonitor{UserEventMonitor::slot(), inputMonitor};
    ScopedService<UserEventHandler> scopedHandler{UserEventHandler::slot(), handler};
    ScopedService<MenuBarExtraController> scopedMenuBar{MenuBarExtraController::slot(), menuBar};
    ScopedService<LaunchWindowController> scopedLaunchWindow{LaunchWindowController::slot(),
                                                             std::make_shared<JournalLaunchWindowController>(journal)};
    ScopedService<OnboardingController> scopedOnboarding{OnboardingController::slot(),
                                                         std::make_shared<JournalOnboardingController>(journal)};
    ScopedService<KeyboardShortcuts> scopedShortcuts{KeyboardShortcuts::slot(), shortcuts};
    ScopedService<GlobalShortcutHandlers> scopedShortcutHandlers{
        GlobalShortcutHandlers::slot(), std::make_shared<JournalGlobalShortcutHandlers>(journal)};
    ScopedService<LaunchAgentHelper> scopedLaunchAgents{LaunchAgentHelper::slot(),
                                                        std::make_shared<JournalLaunchAgentHelper>(journal)};
    ScopedService<AccountController> scopedAccount{AccountController::slot(),
                                                   std::make_shared<testing::StrictMock<FakeAccountController>>()};
    ScopedService<UpdateController> scopedUpdates{UpdateController::slot(), updates};
    ScopedService<MissionControlMonitor> scopedMissionControl{MissionControlMonitor::slot(),
                                                              std::make_shared<JournalMissionControlMonitor>(journal)};
    ScopedService<OverlayWindowController::Factory> scopedOverlayFactory{
        OverlayWindowController::factorySlot(), std::make_shared<OverlayWindowController::Factory>([this] {
            journal->add("OverlayWindowController.make()");
            return overlayController;
        })};
    ScopedService<WidgetController> scopedWidget{WidgetController::slot(),
                                                 std::make_shared<JournalWidgetController>(journal)};
    ScopedService<ActivationPolicy> scopedPolicy{ActivationPolicy::slot(), policy};
    ScopedService<ScreenConfigurationMonitor> scopedScreens{ScreenConfigurationMonitor::slot(), screens};
    ScopedService<SelectionMonitor> scopedSelection{SelectionMonitor::slot(), selection};
    ScopedService<ClipboardObserver> scopedClipboard{ClipboardObserver::slot(), clipboard};
    ScopedService<FocusedTextObserver> scopedFocusedText{FocusedTextObserver::slot(), focusedText};
    ScopedService<CopyPasteActionMonitor> scopedPasteMonitor{CopyPasteActionMonitor::slot(),
                                                             std::make_shared<JournalCopyPasteActionMonitor>(journal)};
    ScopedService<ScreenOverlaySetup> scopedOverlaySetup{ScreenOverlaySetup::slot(), overlaySetup};
    ScopedService<DistributedNotificationCenter> scopedNotifications{
        DistributedNotificationCenter::slot(), std::make_shared<JournalNotificationCenter>(journal)};

    std::shared_ptr<ScriptedNetworking> networking = std::make_shared<ScriptedNetworking>();
    std::unique_ptr<UserDefaults> suite;
    std::shared_ptr<TNExperimentation::ExperimentationController> experiments;
    std::optional<ScopedService<TNExperimentation::ExperimentationController>> scopedExperiments;
    std::shared_ptr<AppDelegate> delegate;
};

TEST_F(StartupSequence, RunsTheStepsInOrderAndItsTasksAfterItReturns) {
    AppGroupDefaults::shared()->defaults().setObject(QStringLiteral("currentAppVersion"), QStringLiteral("0.9"));
    const QString version = Bundle::main().versionString();
    runSequence();
    EXPECT_EQ(
        sequenceEntries(),
        (QStringList{"LaunchWindowController.showLaunchWindow(true, automatic)",
                     "KeyboardShortcuts.onKeyUp(OpenInEditorShortcut)",
                     "KeyboardShortcuts.onKeyUp(Paraphrasing_Open)",
                     "KeyboardShortcuts.onKeyUp(Correction_Open)",
                     "LaunchAgentHelper.setupUninstallHelper()",
                     "setupAfterInstallation() > successfully updated from 0.9 to " + version,
                     "Tracker.track(update_success, lifecycle, system, every, -, -, previous_version=0.9, version=" +
                         version + ")",
                     "MissionControlMonitor.start(0.1)",
                     "OverlayWindowController.make()",
                     "WidgetController.start()",
                     "ActivationPolicy.setActivationPolicy(accessory)",
                     "SelectionMonitor.setFocusProvider()",
                     "SelectionMonitor.start()",
                     "CopyPasteActionMonitor.start()",
                     "ScreenOverlaySetup.setup(Orthova)",
                     "returned",
                     "EmergencyUpdate.check()",
                     "UserEventMonitor.start()",
                     "UpdateController.checkForUpdatesAndInstallImmediately()",
                     "AXMonitor.triggerFocusChangeNotification()"}));
    AppGroupDefaults &defaults = *AppGroupDefaults::shared();
    EXPECT_EQ(defaults.defaults().stringForKey(QStringLiteral("currentAppVersion")), version);
    EXPECT_EQ(defaults.lastCheckedForAutoUpdateInstall(), startupWallTime()) << "a successful check is noted";
    // Each registered shortcut calls its own handler.
    for (const QString name : {"OpenInEditorShortcut", "Paraphrasing_Open", "Correction_Open"})
        shortcuts->handlers.at(name)();
    EXPECT_EQ(journal->entries().mid(journal->entries().size() - 3),
              (QStringList{"GlobalShortcutHandlers.openInEditor()", "GlobalShortcutHandlers.paraphrasingOpen()",
                           "GlobalShortcutHandlers.correctionOpen()"}));
}

TEST_F(StartupSequence, LinksTheInputMonitorToItsHandlerAndOwnsTheOverlayController) {
    runSequence();
    EXPECT_EQ(delegate->userEventHandler, handler);
    EXPECT_EQ(inputMonitor->delegate.lock(), handler);
    EXPECT_EQ(monitor->permissionDelegate.lock(), delegate);
    EXPECT_EQ(delegate->underlinesOverlayController, overlayController);

    // A permission flip restarts the monitor through the delegate.
    const qsizetype before = journal->entries().size();
    TestSupport::runToCompletion(monitor->permissionDelegate.lock()->restartUserEventMonitor());
    EXPECT_EQ(journal->entries().mid(before), (QStringList{"UserEventMonitor.stop()", "UserEventMonitor.start()"}));
}

struct StartupCase {
    const char *name;
    bool trusted = false;
    bool onboardingCompleted = false;
    bool dontShowLaunchWindow = false;
    // Seconds from now; nothing: not set.
    std::optional<int> firstUse = std::nullopt;
    // The stored version: none, the running one, or the running one's first two numbers.
    enum class Stored {
        none,
        running,
        runningShort
    } storedVersion = Stored::none;
    // Hours before now; nothing: never checked.
    std::optional<int> lastUpdateCheck = std::nullopt;
    // Expected:
    bool onboardedAfter = false;
    bool opensAtLoginAfter = false;
    const char *shown = "";
    bool recordsUpdate = false;
    bool checksForUpdate = true;
};

void PrintTo(const StartupCase &startupCase, std::ostream *out) { *out << startupCase.name; }

class StartupCases : public StartupSequence, public testing::WithParamInterface<StartupCase> {};

TEST_P(StartupCases, SettleOnboardingVersionAndUpdates) {
    const StartupCase &startup = GetParam();
    desktop->setTrusted(startup.trusted);
    AppGroupDefaults &defaults = *AppGroupDefaults::shared();
    defaults.setOnboardingCompleted(startup.onboardingCompleted);
    defaults.setDontShowLaunchWindow(startup.dontShowLaunchWindow);
    if (startup.firstUse)
        defaults.setFirstUse(startupWallTime().addSecs(*startup.firstUse));
    const QString runningVersion = Bundle::main().versionString();
    if (startup.storedVersion == StartupCase::Stored::none)
        defaults.defaults().removeObject(QStringLiteral("currentAppVersion"));
    else
        defaults.defaults().setObject(QStringLiteral("currentAppVersion"),
                                      startup.storedVersion == StartupCase::Stored::running
                                          ? runningVersion
                                          : runningVersion.section(u'.', 0, 1));
    if (startup.lastUpdateCheck)
        defaults.setLastCheckedForAutoUpdateInstall(startupWallTime().addSecs(-3600 * *startup.lastUpdateCheck));

    runSequence();
    EXPECT_EQ(defaults.onboardingCompleted(), startup.onboardedAfter);
    EXPECT_EQ(defaults.openOnSystemLaunch(), startup.opensAtLoginAfter);
    const QString shown = QString::fromUtf8(startup.shown);
    EXPECT_EQ(count("LaunchWindowController.showLaunchWindow(true, automatic)"), shown == u"welcome" ? 1 : 0);
    EXPECT_EQ(count("OnboardingController.showOnboarding(welcome_1)"), shown == u"onboarding" ? 1 : 0);
    const bool recorded = std::ranges::any_of(
        journal->entries(), [](const QString &entry) { return entry.startsWith(u"Tracker.track(update_success"); });
    EXPECT_EQ(recorded, startup.recordsUpdate);
    EXPECT_EQ(defaults.defaults().stringForKey(QStringLiteral("currentAppVersion")), runningVersion);
    EXPECT_EQ(count("UpdateController.checkForUpdatesAndInstallImmediately()"), startup.checksForUpdate ? 1 : 0);
    EXPECT_EQ(count("💾 autoInstallPendingUpdate() > Last auto update check is less than 24 hours ago > do nothing"),
              startup.checksForUpdate ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartupCases,
    testing::Values(
        StartupCase{
            .name = "firstRunWithoutPermission", .firstUse = -1, .opensAtLoginAfter = true, .shown = "onboarding"},
        StartupCase{.name = "firstRunWithPermission",
                    .trusted = true,
                    .firstUse = -1,
                    .onboardedAfter = true,
                    .shown = "welcome"},
        StartupCase{.name = "permissionButNoWelcomeWindow",
                    .trusted = true,
                    .dontShowLaunchWindow = true,
                    .onboardedAfter = true},
        StartupCase{.name = "firstUse61SecondsOld", .firstUse = -61, .shown = "onboarding"},
        StartupCase{.name = "firstUseInTheFuture", .firstUse = 30, .opensAtLoginAfter = true, .shown = "onboarding"},
        StartupCase{.name = "noFirstUse", .shown = "onboarding"},
        StartupCase{.name = "sameVersion",
                    .onboardingCompleted = true,
                    .storedVersion = StartupCase::Stored::running,
                    .onboardedAfter = true,
                    .shown = "welcome"},
        // Texts are compared, not versions.
        StartupCase{.name = "sameVersionOtherText",
                    .onboardingCompleted = true,
                    .storedVersion = StartupCase::Stored::runningShort,
                    .onboardedAfter = true,
                    .shown = "welcome",
                    .recordsUpdate = true},
        StartupCase{.name = "updateChecked23HoursAgo",
                    .onboardingCompleted = true,
                    .lastUpdateCheck = 23,
                    .onboardedAfter = true,
                    .shown = "welcome",
                    .checksForUpdate = false},
        StartupCase{.name = "updateChecked25HoursAgo",
                    .onboardingCompleted = true,
                    .lastUpdateCheck = 25,
                    .onboardedAfter = true,
                    .shown = "welcome"}),
    [](const testing::TestParamInfo<StartupCase> &info) { return info.param.name; });

TEST_F(StartupSequence, WithoutLaunchAgentsTheUninstallHelperIsLeftAlone) {
    delegate->operatingSystemFacts = OperatingSystemFacts::describe(12, QStringLiteral("macOS 12"));
    runSequence();
    EXPECT_EQ(count("LaunchAgentHelper.setupUninstallHelper()"), 0);
}

TEST_F(StartupSequence, AFailedUpdateCheckInstallsADownloadedUpdate) {
    updates->answer = false;
    runSequence();
    ASSERT_TRUE(TestSupport::waitUntil(
        [&] { return journal->contains("UpdateController.checkIfReadyToInstallAndRestart()"); }));
    const QStringList entries = journal->entries();
    EXPECT_EQ(entries.indexOf("💾 autoInstallPendingUpdate() > update check failed > checking for installable update"),
              entries.indexOf("UpdateController.checkIfReadyToInstallAndRestart()") - 1);
    EXPECT_EQ(AppGroupDefaults::shared()->lastCheckedForAutoUpdateInstall(), std::nullopt);
}

TEST_F(StartupSequence, WithoutTheMenuBarIconTheProgramShowsATaskbarEntry) {
    AppGroupDefaults::shared()->setShowMenuBarExtrasIcon(false);
    runSequence();
    EXPECT_EQ(count("ActivationPolicy.setActivationPolicy(regular)"), 1);
    EXPECT_EQ(policy->activationPolicy(), ActivationPolicy::Policy::regular);
}

// Only a change of application counts, and only the login window triggers a check.
TEST_F(StartupSequence, EachChangeToTheLoginWindowTriggersOneUpdateCheck) {
    updates->answer = false;  // nothing stored, so every trigger checks
    runSequence();
    const QString trigger = QStringLiteral("💾 setupAfterInstallation() > trigger update checking");
    const auto checks = [&] { return count("UpdateController.checkForUpdatesAndInstallImmediately()"); };
    ASSERT_TRUE(TestSupport::waitUntil([&] { return checks() == 1; }));

    AXMonitor::Focus editor = focusOn(textEdit, 3);
    monitor->focus.set(editor);
    editor.id = QStringLiteral("other window");
    monitor->focus.set(editor);
    monitor->focus.set(focusOn(loginWindow, 2));
    monitor->focus.set(focusOn(loginWindow, 2));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return checks() == 2; }));
    monitor->focus.set(editor);
    monitor->focus.set(focusOn(loginWindow, 2));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return checks() == 3; }));
    // A relaunched login window is another application.
    desktop->quit(2);
    monitor->focus.set(focusOn(loginWindow, 2));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return checks() == 4; }));
    monitor->focus.set(std::nullopt);
    monitor->focus.set(std::nullopt);
    QCoreApplication::processEvents();
    EXPECT_EQ(count(trigger), 3);
    EXPECT_EQ(checks(), 4);
}

TEST_F(StartupSequence, TheFocusedTextObserverGetsEveryFocusMapped) {
    runSequence();
    ASSERT_TRUE(focusedText->focusProvider && focusedText->textChangedProvider);
    std::vector<std::optional<FocusedTextFocus>> received;
    int textChanges = 0;
    QObject context;
    focusedText->focusProvider(&context,
                               [&](const std::optional<FocusedTextFocus> &focus) { received.push_back(focus); });
    focusedText->textChangedProvider(&context, [&] { ++textChanges; });

    const AppInfo neverEnabled = *AppInfo::neverEnabled().cbegin();
    AXMonitor::Focus terminal = focusOn(neverEnabled.bundleID, 4);
    terminal.id = QStringLiteral("prompt");
    monitor->focus.set(terminal);
    monitor->focus.set(focusOn(textEdit, 3));
    monitor->focus.set(std::nullopt);
    monitor->focus.set(std::nullopt);
    Q_EMIT monitor->textChanged();

    ASSERT_EQ(received.size(), 5u) << "the current value, then every assignment";
    EXPECT_EQ(received[0], std::nullopt);
    EXPECT_EQ(received[1], (FocusedTextFocus{QStringLiteral("prompt"), std::nullopt, neverEnabled.bundleID, false}));
    EXPECT_EQ(received[2], (FocusedTextFocus{std::nullopt, std::nullopt, textEdit, true}));
    EXPECT_EQ(received[3], std::nullopt);
    EXPECT_EQ(received[4], std::nullopt);
    EXPECT_EQ(textChanges, 1);
}

TEST_F(StartupSequence, TheClipboardAndSelectionProvidersReadTheSharedObjects) {
    runSequence();
    ASSERT_TRUE(clipboard->ownWriteProvider && clipboard->titleSuppressionProvider && selection->focusProvider);
    inputMonitor->isEventProcessingDisabled = true;
    EXPECT_TRUE(clipboard->titleSuppressionProvider());
    inputMonitor->isEventProcessingDisabled = false;
    EXPECT_FALSE(clipboard->titleSuppressionProvider());
    // The stand-in key input manager has written nothing.
    EXPECT_EQ(KeyInputManager::shared()->ownPasteboardChangeCounts().isEmpty(), true);
    EXPECT_FALSE(clipboard->ownWriteProvider(1));

    QObject subscriber;
    std::vector<std::optional<SelectionMonitor::FocusedElement>> followed;
    selection->focusProvider(&subscriber, [&](const auto &focused) { followed.push_back(focused); });
    AXMonitor::Focus focus = focusOn(textEdit, 3);
    monitor->focus.set(focus);
    focus.element = desktop->addElement(applications.at(3), QStringLiteral("AXTextArea"));
    focus.role = QStringLiteral("AXTextArea");
    monitor->focus.set(focus);
    ASSERT_EQ(followed.size(), 3) << "the focus now, then each change";
    EXPECT_EQ(followed[0], std::nullopt);
    EXPECT_EQ(followed[1], std::nullopt) << "no element";
    ASSERT_TRUE(followed[2]);
    EXPECT_EQ(followed[2]->element, *focus.element);
    EXPECT_EQ(followed[2]->role, u"AXTextArea");
}

TEST_F(StartupSequence, TheFocusFrameIsTheInputsOwnOrItsVisibleContainers) {
    runSequence();
    desktop->setTrusted(true);
    AppGroupDefaults::shared()->setEnabledApps(QStringList{textEdit});
    AXMonitor::Focus focus = focusOn(textEdit, 3);
    const AXUIElement window = desktop->addWindow(applications.at(3), 1, QRectF(0, 0, 800, 600));
    const AXUIElement container = desktop->addElement(window, QStringLiteral("AXGroup"));
    const AXUIElement field = desktop->addElement(container, QStringLiteral("AXTextArea"));
    desktop->addElement(container, QStringLiteral("AXStaticText"));
    desktop->setFrame(container, QRectF(10, 20, 300, 200));
    desktop->setFrame(field, QRectF(10, 20, 300, 40));
    focus.element = field;
    focus.supportsChecking = true;
    monitor->focus.set(focus);
    const ScreenOverlaySetup::FrameProvider frame = overlaySetup->focusFrameProvider;
    ASSERT_TRUE(frame && frame());
    EXPECT_EQ(frame()->rect, QRectF(10, 20, 300, 40));

    desktop->setFrame(field, QRectF(10, 20, 300, 0));
    ASSERT_TRUE(frame());
    EXPECT_EQ(frame()->rect, QRectF(10, 20, 300, 200)) << "a zero-height input gives its container's frame";

    focus.supportsChecking = false;
    monitor->focus.set(focus);
    EXPECT_EQ(frame(), std::nullopt) << "not checked";
    focus.supportsChecking = true;
    monitor->focus.set(focus);
    AppGroupDefaults::shared()->setEnabledApps(QStringList{});
    EXPECT_EQ(frame(), std::nullopt) << "not enabled";
    monitor->focus.set(std::nullopt);
    EXPECT_EQ(frame(), std::nullopt);

    // Without an active AI cursor there is no anchor and no content.
    EXPECT_EQ(overlaySetup->aiCursorProvider(), std::nullopt);
    const Published<bool> active{true};
    const Published<ScreenOverlay::ScreenInfo> screen{ScreenOverlay::ScreenInfo{}};
    EXPECT_EQ(overlaySetup->contentProvider(screen, active), nullptr);
}

}  // namespace

#pragma once

#include "Orthova_for_Desktop/Seams/PermissionDelegate.h"
#include "Orthova_for_Desktop/Utilities/OperatingSystem.h"
#include "Platform/Application/Application.h"
#include "Platform/Pasteboard/Pasteboard.h"

#include <QCoro/QCoroTask>
#include <QMetaObject>
#include <QObject>
#include <QUrl>

#include <memory>
#include <vector>

namespace Orthova {

class AXMonitor;
class AccountController;
class Alerts;
class CopyPasteActionMonitor;
class EditorController;
class FocusedTextObserver;
class GlobalShortcutHandlers;
class InstallationController;
class KeyInputManager;
class KeyboardShortcuts;
class LaunchWindowController;
class MenuBarExtraController;
class MissionControlMonitor;
class OnboardingController;
class OverlayWindowController;
class ScreenOverlaySetup;
class SettingsController;
class UpdateController;
class UserEventHandler;
class UserEventMonitor;
class WidgetController;

// Receives the application's life-cycle callbacks: configures analytics and crash reporting
// at launch, runs the installation task and then the start-up sequence, and answers reopen
// and activation. One for the life of the process, owned through a shared pointer (the tasks
// it starts hold it). Main actor.
class AppDelegate : public QObject,
                    public PermissionDelegate,
                    public Platform::TerminationDelegate,
                    public std::enable_shared_from_this<AppDelegate> {
    Q_OBJECT

public:
    // What the start-up sequence wires together and the life-cycle callbacks call.
    struct Neighbours {
        std::shared_ptr<AXMonitor> monitor;
        std::shared_ptr<UserEventMonitor> input;
        std::shared_ptr<UserEventHandler> userEvents;
        std::shared_ptr<AccountController> account;
        std::shared_ptr<UpdateController> updates;
        std::shared_ptr<MenuBarExtraController> menuBar;
        std::shared_ptr<WidgetController> widget;
        std::shared_ptr<EditorController> editor;
        std::shared_ptr<LaunchWindowController> launchWindow;
        std::shared_ptr<OnboardingController> onboarding;
        std::shared_ptr<GlobalShortcutHandlers> shortcutHandlers;
        std::shared_ptr<KeyboardShortcuts> shortcuts;
        std::shared_ptr<KeyInputManager> keys;
        std::shared_ptr<FocusedTextObserver> focusedText;
        std::shared_ptr<CopyPasteActionMonitor> pasteMonitor;
        std::shared_ptr<ScreenOverlaySetup> overlay;
        std::shared_ptr<MissionControlMonitor> missionControl;
        std::shared_ptr<SettingsController> settings;
        std::shared_ptr<Alerts> alerts;
    };

    // init(): logs the launch.
    explicit AppDelegate(Neighbours neighbours);
    ~AppDelegate() override;

    virtual void applicationWillFinishLaunching();
    virtual void applicationDidFinishLaunching();
    // A later start of the program (a click on its icon); always true. The first one belongs
    // to the launch and only marks it.
    bool applicationShouldHandleReopen(bool hasVisibleWindows);
    void applicationDidBecomeActive();
    void applicationWillResignActive();
    // A quit request with a taskbar presence only hides the editor and keeps the program in
    // the tray; in tray mode, or while the computer shuts down, it is granted.
    Reply applicationShouldTerminate() override;
    void applicationWillTerminate() override;
    // The session ends: later quit requests are granted at once.
    void computerWillShutDown();
    // Addresses and files handed to the program: only the first one counts.
    void applicationOpen(const QList<QUrl> &urls);
    // Routes an "orthova://" link: sign-in, settings, editor, or only to the front.
    void handleDeepLinkURL(const QUrl &url);
    // The "open selection in editor" action: the first item's plain text goes to the editor.
    void handleOpenInEditorServiceRequest(const QList<Platform::PasteboardItem> &items);

    // The start-up sequence, run once after the installation check: wires the subsystems
    // together without suspending, so every task it starts runs after it has returned.
    virtual QCoro::Task<void> setupAfterInstallation();
    // Hands every experiment assignment and exposure to the tracker, then loads the
    // assignments in a task of its own.
    void setupExperiments();
    // Makes the launcher a login item, asks a running launcher to quit and ends a running
    // classic editor.
    void setupLoginItems();
    // At most once a day: checks for an update and installs it at once, in a task; a failed
    // check installs one downloaded earlier.
    void autoInstallPendingUpdate();
    QCoro::Task<void> restartUserEventMonitor() override;

    // The global input monitor's delegate; kept here because the monitor holds it weakly.
    std::shared_ptr<UserEventHandler> userEventHandler;
    // The overlay window controller of the start-up sequence; the delegate is its only owner.
    std::shared_ptr<OverlayWindowController> underlinesOverlayController;
    bool isComputerShuttingDown = false;
    // The start-up sequence's subscriptions, kept for the life of the process.
    std::vector<QMetaObject::Connection> subscriptions;
    // False until the first reopen.
    bool isUserLaunch = false;
    // What the start-up sequence knows of the system; tests set it.
    OperatingSystemFacts operatingSystemFacts = operatingSystem();

private:
    Neighbours m_neighbours;

    QCoro::Task<void> install(std::shared_ptr<InstallationController> installationController);
    void showWelcomeWindowOrOnboarding();
    void registerGlobalShortcuts();
    void followFocusForUpdates();
    void recordVersion();
    void connectOverlayAndPasteObservers();
};

}  // namespace Orthova

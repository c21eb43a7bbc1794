#include "Orthova_for_Desktop/AppDelegate/InstallServices.h"

#include "Orthova_for_Desktop/AICursor/AICursorProviders.h"
#include "Orthova_for_Desktop/AICursor/DesktopAICursor.h"
#include "Orthova_for_Desktop/AITools/AIToolCardsRegistration.h"
#include "Orthova_for_Desktop/AITools/DesktopOverlayToolbox.h"
#include "Orthova_for_Desktop/AXMonitoring/DesktopAXMonitor.h"
#include "Orthova_for_Desktop/AXMonitoring/DesktopUserEventHandler.h"
#include "Orthova_for_Desktop/AXMonitoring/DesktopUserEventMonitor.h"
#include "Orthova_for_Desktop/AXMonitoring/WaylandSessionNotice.h"
#include "Orthova_for_Desktop/AccountAndAnalytics/AnalyticsTracker.h"
#include "Orthova_for_Desktop/AccountAndAnalytics/ClientCrashReporter.h"
#include "Orthova_for_Desktop/AccountAndAnalytics/DesktopAccountController.h"
#include "Orthova_for_Desktop/AccountAndAnalytics/DesktopUserAccountStore.h"
#include "Orthova_for_Desktop/AppDelegate/MainMenuCommands.h"
#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/Checker/BackendLanguageDetector.h"
#include "Orthova_for_Desktop/Checker/DesktopChecker.h"
#include "Orthova_for_Desktop/Checker/DesktopCheckerTasks.h"
#include "Orthova_for_Desktop/Checker/DesktopMatchNavigationHelper.h"
#include "Orthova_for_Desktop/Checker/EnginePaidPlanQuery.h"
#include "Orthova_for_Desktop/Checker/EngineTextFieldRegistry.h"
#include "Orthova_for_Desktop/EditorAssistant/DesktopEditorAssistantController.h"
#include "Orthova_for_Desktop/FloatingWidget/DesktopWidgetController.h"
#include "Orthova_for_Desktop/Installation/DesktopEmergencyUpdate.h"
#include "Orthova_for_Desktop/Installation/DesktopInstallationController.h"
#include "Orthova_for_Desktop/Installation/DesktopUpdateController.h"
#include "Orthova_for_Desktop/Installation/DesktopUpdateInstallButton.h"
#include "Orthova_for_Desktop/InstallationShared/DesktopBrowserExtensionDetector.h"
#include "Orthova_for_Desktop/InstallationShared/DesktopLaunchAgentHelper.h"
#include "Orthova_for_Desktop/LaunchWindow/DesktopLaunchWindowController.h"
#include "Orthova_for_Desktop/MailSmartReply/DesktopMailSmartReplyController.h"
#include "Orthova_for_Desktop/MailSmartReply/MailSmartReplyRegistration.h"
#include "Orthova_for_Desktop/MenuBar/DesktopMenuBarExtraController.h"
#include "Orthova_for_Desktop/MenuBar/DesktopMenuBarHintController.h"
#include "Orthova_for_Desktop/MenuBar/PopoverCardRegistration.h"
#include "Orthova_for_Desktop/MenuBar/PopoverCards.h"
#include "Orthova_for_Desktop/Onboarding/DesktopOnboardingController.h"
#include "Orthova_for_Desktop/Onboarding/OnboardingView.h"
#include "Orthova_for_Desktop/Paraphrasing/DesktopParaphrasingController.h"
#include "Orthova_for_Desktop/Paraphrasing/ParaphrasingCardRegistration.h"
#include "Orthova_for_Desktop/Paraphrasing/TavrinParaphraserClient.h"
#include "Orthova_for_Desktop/PasteDetection/DesktopClipboardObserver.h"
#include "Orthova_for_Desktop/PasteDetection/DesktopCopyPasteActionMonitor.h"
#include "Orthova_for_Desktop/PasteDetection/DesktopFocusedTextObserver.h"
#include "Orthova_for_Desktop/ProposalCard/Card/CorrectionCardActions.h"
#include "Orthova_for_Desktop/ProposalCard/Card/CorrectionCardRegistration.h"
#include "Orthova_for_Desktop/ProposalCard/Card/DesktopProposalCardController.h"
#include "Orthova_for_Desktop/ProposalCard/Card/DesktopProposalCardState.h"
#include "Orthova_for_Desktop/ProposalCard/Card/ProposalCardContent.h"
#include "Orthova_for_Desktop/ProposalCard/Card/ProposalCardWindow.h"
#include "Orthova_for_Desktop/Seams/SettingsController.h"
#include "Orthova_for_Desktop/Seams/UpdateInstallButton.h"
#include "Orthova_for_Desktop/Settings/DesktopKeyboardShortcuts.h"
#include "Orthova_for_Desktop/Settings/DesktopSettingsController.h"
#include "Orthova_for_Desktop/Settings/GlobalKeyboardShortcutsController.h"
#include "Orthova_for_Desktop/Settings/MBDebugSettingsCardView.h"
#include "Orthova_for_Desktop/Settings/ShortcutsSettingsView.h"
#include "Orthova_for_Desktop/TextAccess/AXTextReplacer.h"
#include "Orthova_for_Desktop/TextAccess/AccessibleTextWriter.h"
#include "Orthova_for_Desktop/TextAccess/CorrectionHelper.h"
#include "Orthova_for_Desktop/TextAccess/DesktopKeyInputManager.h"
#include "Orthova_for_Desktop/TextAccess/ElectronTextReplacer.h"
#include "Orthova_for_Desktop/TextAccess/TextWriter.h"
#include "Orthova_for_Desktop/Texts/StringTable.h"
#include "Orthova_for_Desktop/Underlines/DesktopOverlayServices.h"
#include "Orthova_for_Desktop/Underlines/DesktopOverlayWindowController.h"
#include "Orthova_for_Desktop/Underlines/FocusElementGeometry.h"
#include "Orthova_for_Desktop/Underlines/TextHighlightSource.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Orthova_for_Desktop/WebLinks/DesktopAlerts.h"
#include "Orthova_for_Desktop/WebWindows/ChildEditorWindowContent.h"
#include "Orthova_for_Desktop/WebWindows/DesktopEditorController.h"
#include "Platform/Accessibility/DesktopBackends.h"
#include "Platform/Accessibility/FollowedApplications.h"
#include "Platform/Alerts/AlertRunner.h"
#include "Platform/Application/X11/X11ActivationPolicy.h"
#include "Platform/Configuration/Configuration.h"
#include "Platform/GlobalShortcuts/GlobalShortcutGrabs.h"
#include "Platform/Pasteboard/ClipboardPaste.h"
#include "Platform/WindowList/X11/X11WindowList.h"
#include "Platform/Workspace/WindowServiceSetup.h"
#include "Platform/Workspace/Workspace.h"
#include "TNExperimentation/ExperimentationController.h"

#include <QGuiApplication>

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace Orthova {

using namespace Platform;

namespace {
// What installServices put in place, for uninstallServices to take out again.
std::vector<std::function<void()>> &installed() {
    static std::vector<std::function<void()>> undo;
    return undo;
}

template <typename Service>
void install(ServiceSlot<Service> &slot, std::type_identity_t<std::shared_ptr<Service>> service) {
    slot.exchange(std::move(service));
    installed().push_back([&slot] { slot.exchange(nullptr); });
}

// The desktop that accessibility and the workspace talk to, as configured or as the session
// suggests. Until one is installed, both answer as an empty desktop. Answers whether fixes go
// in through accessibility first: native windows take no keys of the X display.
bool installDesktop() {
    const DesktopChoice choice = chooseDesktop(currentDesktopFacts());
    appLogger(u"AppDelegate")
        .info("🖥️ %{public}s > %{public}s > desktop backend \"%{public}s\"", "main", choice.description,
              choice.backend);
    const QString fixturePath = Configuration::shared()->value(QStringLiteral("desktop_fixture"), QString());
    if (const Result<void> installed = installDesktopBackends(choice.backend, fixturePath, choice); !installed)
        appLogger(u"AppDelegate")
            .error("❌ %{public}s > desktop backend not installed: %{public}s", "main", installed.error().description());
    const bool nativeWindowsPlaced = Platform::placesNativeWindows();
    if (nativeWindowsPlaced)
        appLogger(u"AppDelegate")
            .info("🖥️ %{public}s > native Wayland applications placed through the GNOME Shell extension", "main");
    else if (const std::shared_ptr<WindowServiceSetup> setup = WindowServiceSetup::shared();
             setup->stage.value() != WindowServiceSetup::Stage::none) {
        // The popover's card tells where the setup stands; the run that installed it says so.
        if (setup->installedNow)
            showShellExtensionNotice();
    } else if (choice.followsOnlyXWayland)
        showWaylandSessionNotice();
    return (nativeWindowsPlaced || !choice.followsOnlyXWayland) && choice.session == DesktopSessionKind::wayland &&
           choice.backend == u"x11";
}
}  // namespace

// Real implementations of the later subsystems go into their slots here, before the delegate
// exists.
void installServices() {
    install(TextSource::slot(), std::make_shared<StringTable>(StringTable::main()));
    const bool writesThroughAccessibility = installDesktop();
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        install(ActivationPolicy::slot(), std::make_shared<X11ActivationPolicy>());
    install(WindowListSource::slot(), makeX11WindowList());
    install(TNExperimentation::ExperimentationController::slot(),
            std::make_shared<TNExperimentation::ExperimentationController>(nullptr, standardUserDefaults()));
    const auto input = std::make_shared<DesktopUserEventMonitor>();
    install(UserEventMonitor::slot(), input);
    const auto tracker = std::make_shared<AnalyticsTracker>(AnalyticsTracker::Environment::running());
    install(Tracker::slot(), tracker);
    // The desktop's workspace and followed applications came with installDesktop().
    const auto axMonitor =
        std::make_shared<DesktopAXMonitor>(DesktopAXMonitor::Neighbours{.workspace = Workspace::shared(),
                                                                        .input = input,
                                                                        .tracker = tracker,
                                                                        .followed = FollowedApplications::shared()});
    install(AXMonitor::slot(), axMonitor);
    const auto userEventHandler = std::make_shared<DesktopUserEventHandler>();
    install(UserEventHandler::slot(), userEventHandler);
    const auto keyInput = std::make_shared<DesktopKeyInputManager>();
    install(KeyInputManager::slot(), keyInput);
    // Through accessibility and the compositor's clipboard first where native windows take no keys.
    std::shared_ptr<TextWriter> textWriter = TextWriter::makeKeyEventWriter(keyInput);
    if (writesThroughAccessibility)
        textWriter = std::make_shared<AccessibleTextWriter>(std::move(textWriter), ClipboardPaste::shared());
    const auto clipboard = std::make_shared<PasteDetection::DesktopClipboardObserver>();
    install(ClipboardObserver::slot(), clipboard);
    const auto focusedText = std::make_shared<PasteDetection::DesktopFocusedTextObserver>();
    install(FocusedTextObserver::slot(), focusedText);
    const auto pasteMonitor = std::make_shared<PasteDetection::DesktopCopyPasteActionMonitor>(clipboard, focusedText);
    install(CopyPasteActionMonitor::slot(), pasteMonitor);
    // The check road: the checker, then the tasks that publish to it.
    const auto detector = std::make_shared<BackendLanguageDetector>();
    install(LanguageDetector::slot(), detector);
    const auto checker = std::make_shared<DesktopChecker>(
        DesktopChecker::Neighbours{.monitor = axMonitor, .detector = detector, .pasteMonitor = pasteMonitor});
    install(Checker::slot(), checker);
    const auto textFields = std::make_shared<EngineTextFieldRegistry>();
    install(OVCoreTextFields::slot(), textFields);
    const auto checkerTasks = std::make_shared<DesktopCheckerTasks>(
        DesktopCheckerTasks::Neighbours{
            .checker = checker, .monitor = axMonitor, .detector = detector, .textFields = textFields},
        AppGroupDefaults::apiBaseURL());
    install(CheckerTasks::slot(), checkerTasks);
    const auto navigation = std::make_shared<DesktopMatchNavigationHelper>();
    install(MatchNavigationHelper::slot(), navigation);
    install(PaidPlanQuery::slot(), std::make_shared<EnginePaidPlanQuery>());
    install(InstallationController::factorySlot(), std::make_shared<InstallationController::Factory>([] {
                return std::make_shared<DesktopInstallationController>();
            }));
    install(EmergencyUpdate::slot(), DesktopEmergencyUpdate::makeConfigured());
    // Before the menu bar, whose popover follows it.
    install(UpdateController::slot(), std::make_shared<DesktopUpdateController>());
    install(UpdateInstallButton::factorySlot(),
            std::make_shared<UpdateInstallButton::Factory>(&DesktopUpdateInstallButton::make));
    install(BrowserExtensionDetector::slot(), std::make_shared<DesktopBrowserExtensionDetector>());
    install(LaunchAgentHelper::slot(), std::make_shared<DesktopLaunchAgentHelper>());
    install(MissionControlMonitor::slot(), std::make_shared<DesktopMissionControlMonitor>());
    install(ScreenOverlaySetup::slot(), std::make_shared<DesktopScreenOverlaySetup>());
    registerParaphrasingCard(*ProposalCardContent::shared());
    registerAIToolCards(*ProposalCardContent::shared());
    registerPopoverCards(*PopoverCards::shared());
    registerDebugSettingsCard(*PopoverCards::shared());
    install(ParaphraserClient::slot(), std::make_shared<TavrinParaphraserClient>());
    const auto cardState = std::make_shared<DesktopProposalCardState>(checker);
    install(ProposalCardState::slot(), cardState);
    const auto card = std::make_shared<DesktopProposalCardController>(
        DesktopProposalCardController::Neighbours{.state = cardState,
                                                  .monitor = axMonitor,
                                                  .checker = checker,
                                                  .navigation = navigation,
                                                  .userEvents = userEventHandler});
    install(ProposalCardController::slot(), card);
    card->window().setWindowActionDelegate(card);
    // After the card state and the user event handler it follows.
    const auto toolbox = std::make_shared<DesktopOverlayToolbox>();
    install(OverlayToolbox::slot(), toolbox);
    const auto aiCursor = std::make_shared<DesktopAICursor>(&makeAICursorProviders);
    install(AICursor::slot(), aiCursor);
    const auto cover = OwnWindowCover::ofThisProcess(WindowStacking::shared(), axMonitor);
    install(OverlayWindowController::factorySlot(),
            std::make_shared<OverlayWindowController::Factory>(
                DesktopOverlayWindowController::factory({.checker = checker,
                                                         .monitor = axMonitor,
                                                         .userEvents = userEventHandler,
                                                         .card = card,
                                                         .cardState = cardState,
                                                         .aiCursor = aiCursor,
                                                         .toolbox = toolbox,
                                                         .highlights = TextHighlightSource::shared(),
                                                         .geometry = FocusElementGeometry::shared(),
                                                         .cover = cover})));
    const auto paraphrasing = std::make_shared<DesktopParaphrasingController>();
    install(ParaphrasingController::slot(), paraphrasing);
    // The crash reporter drops captures until configureSentry() starts it.
    install(CrashReporter::slot(), std::make_shared<ClientCrashReporter>());
    install(UserAccountStore::slot(), DesktopUserAccountStore::makeRunning());
    const auto accountController = std::make_shared<DesktopAccountController>();
    install(AccountController::slot(), accountController);
    // After the checker, the monitor, the tracker and the account controller it follows.
    install(MenuBarExtraController::slot(), std::make_shared<DesktopMenuBarExtraController>());
    // After the menu-bar controller its hints hang from.
    install(MenuBarHintController::slot(), std::make_shared<DesktopMenuBarHintController>());
    // Before the widget, which keeps the smart reply it shows.
    const auto mailSmartReply = std::make_shared<DesktopMailSmartReplyController>();
    install(MailSmartReplyController::slot(), mailSmartReply);
    registerMailSmartReplyCard(*ProposalCardContent::shared(), mailSmartReply);
    // Started by the start-up sequence.
    install(WidgetController::slot(), std::make_shared<DesktopWidgetController>());
    install(AlertRunner::slot(), AlertRunner::makeMessageBoxRunner());
    const auto alerts = std::make_shared<DesktopAlerts>();
    install(Alerts::slot(), alerts);
    const auto correctionHelper = std::make_shared<CorrectionHelper>(CorrectionHelper::Neighbours{
        .electronTextReplacer = std::make_shared<ElectronTextReplacer>(keyInput, textWriter),
        .axTextReplacer = std::make_shared<AXTextReplacer>(textWriter, keyInput),
        .monitor = axMonitor,
        .checker = checker,
        .tasks = checkerTasks,
        .cardState = cardState,
        .card = card,
        .keys = keyInput,
        .navigation = navigation,
        .textFields = textFields,
        .account = accountController,
        .alerts = alerts,
    });
    install(CorrectionHelper::slot(), correctionHelper);
    // After the desktop: the shortcuts take its key grabs.
    install(KeyboardShortcuts::slot(),
            std::make_shared<DesktopKeyboardShortcuts>(standardUserDefaults(), GlobalShortcutGrabs::shared()));
    install(GlobalShortcutHandlers::slot(), std::make_shared<GlobalKeyboardShortcutsController>());
    install(SettingsController::slot(), std::make_shared<DesktopSettingsController>([] {
                return std::make_unique<ShortcutsSettingsView>(standardUserDefaults());
            }));
    install(OnboardingController::slot(), std::make_shared<DesktopOnboardingController>(makeOnboardingView));
    install(LaunchWindowController::slot(), std::make_shared<DesktopLaunchWindowController>());
    // After the settings controller's line: the settings command opens that controller's window.
    install(ApplicationMenu::slot(), std::make_shared<MainMenuCommands>(SettingsController::shared()));
    // Its window and the web engine live in a child process while the window is open.
    install(EditorController::slot(),
            std::make_shared<DesktopEditorController>([] { return std::make_unique<ChildEditorWindowContent>(); }));
    // Builds its hidden panel at once and follows the monitor's focus from then on.
    const std::shared_ptr<EditorAssistantController> editorAssistant = DesktopEditorAssistantController::make();
    install(EditorAssistantController::slot(), editorAssistant);
    registerCorrectionCards(
        *ProposalCardContent::shared(),
        std::make_shared<const CorrectionCardActions>(CorrectionCardNeighbours{
            .helper = correctionHelper, .card = card, .assistant = editorAssistant, .monitor = axMonitor}));
    // Every object is in its slot: from here they follow each other, whatever the order above.
    // The account's first check is queued, so it runs once the event loop turns. The input
    // monitor's own start() is the start-up sequence's: it begins taking the desktop's input.
    axMonitor->start();
    userEventHandler->start();
    checker->start(checkerTasks);
    paraphrasing->start();
    mailSmartReply->start();
    accountController->start();
    // The overlay asks for the pill's place only while an offer is active, so the cursor
    // cannot wait for that first request to start.
    aiCursor->start();
}

void uninstallServices() {
    std::vector<std::function<void()>> undo;
    undo.swap(installed());
    for (auto step = undo.rbegin(); step != undo.rend(); ++step)
        (*step)();
}

}  // namespace Orthova

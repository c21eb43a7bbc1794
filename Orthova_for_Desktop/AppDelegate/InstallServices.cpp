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

// The input, the accessibility monitor and the paste detection: what every road follows.
struct Monitoring {
    std::shared_ptr<DesktopUserEventMonitor> input;
    std::shared_ptr<DesktopAXMonitor> monitor;
    std::shared_ptr<DesktopKeyInputManager> keys;
    std::shared_ptr<PasteDetection::DesktopFocusedTextObserver> focusedText;
    std::shared_ptr<PasteDetection::DesktopCopyPasteActionMonitor> pasteMonitor;
};

// The checker, the tasks that publish to it, and what the user's input means for them.
struct CheckRoad {
    std::shared_ptr<BackendLanguageDetector> detector;
    std::shared_ptr<DesktopChecker> checker;
    std::shared_ptr<EngineTextFieldRegistry> textFields;
    std::shared_ptr<DesktopCheckerTasks> tasks;
    std::shared_ptr<DesktopMatchNavigationHelper> navigation;
    std::shared_ptr<DesktopUserEventHandler> userEvents;
};

// The proposal card and what draws over the other application's window.
struct CardAndOverlay {
    std::shared_ptr<DesktopProposalCardState> cardState;
    std::shared_ptr<DesktopProposalCardController> card;
    std::shared_ptr<DesktopAICursor> aiCursor;
    std::shared_ptr<FocusElementGeometry> geometry;
    std::shared_ptr<DesktopScreenOverlaySetup> overlay;
    std::shared_ptr<DesktopMissionControlMonitor> missionControl;
};

// The features beside the check road, and the account and alerts they share with it.
struct Features {
    std::shared_ptr<DesktopParaphrasingController> paraphrasing;
    std::shared_ptr<DesktopAccountController> account;
    std::shared_ptr<DesktopMenuBarExtraController> menuBar;
    std::shared_ptr<DesktopMailSmartReplyController> mailSmartReply;
    std::shared_ptr<DesktopWidgetController> widget;
    std::shared_ptr<DesktopAlerts> alerts;
};

struct CorrectionRoad {
    std::shared_ptr<CorrectionHelper> helper;
};

// The program's own windows and commands that the delegate opens.
struct Shell {
    std::shared_ptr<KeyboardShortcuts> shortcuts;
    std::shared_ptr<GlobalShortcutHandlers> shortcutHandlers;
    std::shared_ptr<SettingsController> settings;
    std::shared_ptr<OnboardingController> onboarding;
    std::shared_ptr<LaunchWindowController> launchWindow;
    std::shared_ptr<EditorController> editor;
};

Monitoring buildMonitoring(const std::shared_ptr<Tracker> &tracker) {
    const auto input = std::make_shared<DesktopUserEventMonitor>();
    install(UserEventMonitor::slot(), input);
    const auto monitor =
        std::make_shared<DesktopAXMonitor>(DesktopAXMonitor::Neighbours{.workspace = Workspace::shared(),
                                                                        .input = input,
                                                                        .tracker = tracker,
                                                                        .followed = FollowedApplications::shared()});
    install(AXMonitor::slot(), monitor);
    const auto keys = std::make_shared<DesktopKeyInputManager>();
    install(KeyInputManager::slot(), keys);
    const auto clipboard = std::make_shared<PasteDetection::DesktopClipboardObserver>();
    install(ClipboardObserver::slot(), clipboard);
    const auto focusedText = std::make_shared<PasteDetection::DesktopFocusedTextObserver>();
    install(FocusedTextObserver::slot(), focusedText);
    const auto pasteMonitor = std::make_shared<PasteDetection::DesktopCopyPasteActionMonitor>(clipboard, focusedText);
    install(CopyPasteActionMonitor::slot(), pasteMonitor);
    return {input, monitor, keys, focusedText, pasteMonitor};
}

CheckRoad buildCheckRoad(const Monitoring &monitoring) {
    const auto detector = std::make_shared<BackendLanguageDetector>();
    install(LanguageDetector::slot(), detector);
    const auto checker = std::make_shared<DesktopChecker>(DesktopChecker::Neighbours{
        .monitor = monitoring.monitor, .detector = detector, .pasteMonitor = monitoring.pasteMonitor});
    install(Checker::slot(), checker);
    const auto textFields = std::make_shared<EngineTextFieldRegistry>();
    install(OVCoreTextFields::slot(), textFields);
    const auto tasks = std::make_shared<DesktopCheckerTasks>(
        DesktopCheckerTasks::Neighbours{
            .checker = checker, .monitor = monitoring.monitor, .detector = detector, .textFields = textFields},
        AppGroupDefaults::apiBaseURL());
    install(CheckerTasks::slot(), tasks);
    const auto navigation = std::make_shared<DesktopMatchNavigationHelper>();
    install(MatchNavigationHelper::slot(), navigation);
    install(PaidPlanQuery::slot(), std::make_shared<EnginePaidPlanQuery>());
    const auto userEvents = std::make_shared<DesktopUserEventHandler>(
        DesktopUserEventHandler::Neighbours{.monitor = monitoring.monitor, .checker = checker, .tasks = tasks});
    install(UserEventHandler::slot(), userEvents);
    return {detector, checker, textFields, tasks, navigation, userEvents};
}

// The installation's services, the update controller that the menu bar's popover follows.
std::shared_ptr<UpdateController> buildInstallation() {
    install(InstallationController::factorySlot(), std::make_shared<InstallationController::Factory>([] {
                return std::make_shared<DesktopInstallationController>();
            }));
    install(EmergencyUpdate::slot(), DesktopEmergencyUpdate::makeConfigured());
    const auto updates = std::make_shared<DesktopUpdateController>();
    install(UpdateController::slot(), updates);
    install(UpdateInstallButton::factorySlot(),
            std::make_shared<UpdateInstallButton::Factory>(&DesktopUpdateInstallButton::make));
    install(BrowserExtensionDetector::slot(), std::make_shared<DesktopBrowserExtensionDetector>());
    install(LaunchAgentHelper::slot(), std::make_shared<DesktopLaunchAgentHelper>());
    return updates;
}

CardAndOverlay buildCardAndOverlay(const Monitoring &monitoring, const CheckRoad &checkRoad,
                                   ProposalCardContent &cardContent) {
    const auto missionControl = std::make_shared<DesktopMissionControlMonitor>();
    install(MissionControlMonitor::slot(), missionControl);
    const auto overlay = std::make_shared<DesktopScreenOverlaySetup>();
    install(ScreenOverlaySetup::slot(), overlay);
    registerParaphrasingCard(cardContent);
    registerAIToolCards(cardContent);
    install(ParaphraserClient::slot(), std::make_shared<TavrinParaphraserClient>());
    const auto cardState = std::make_shared<DesktopProposalCardState>(checkRoad.checker);
    install(ProposalCardState::slot(), cardState);
    const auto card = std::make_shared<DesktopProposalCardController>(
        DesktopProposalCardController::Neighbours{.state = cardState,
                                                  .monitor = monitoring.monitor,
                                                  .checker = checkRoad.checker,
                                                  .navigation = checkRoad.navigation,
                                                  .userEvents = checkRoad.userEvents});
    install(ProposalCardController::slot(), card);
    card->window().setWindowActionDelegate(card);
    const auto toolbox = std::make_shared<DesktopOverlayToolbox>(DesktopOverlayToolbox::Neighbours{
        .cardState = cardState, .userEvents = checkRoad.userEvents, .overlay = overlay});
    install(OverlayToolbox::slot(), toolbox);
    const auto aiCursor =
        std::make_shared<DesktopAICursor>(DesktopAICursor::Neighbours{.monitor = monitoring.monitor,
                                                                      .checker = checkRoad.checker,
                                                                      .userEvents = checkRoad.userEvents,
                                                                      .toolbox = toolbox,
                                                                      .overlay = overlay},
                                          &makeAICursorProviders);
    install(AICursor::slot(), aiCursor);
    const std::shared_ptr<FocusElementGeometry> geometry = FocusElementGeometry::shared();
    const auto cover = OwnWindowCover::ofThisProcess(WindowStacking::shared(), monitoring.monitor);
    install(OverlayWindowController::factorySlot(),
            std::make_shared<OverlayWindowController::Factory>(
                DesktopOverlayWindowController::factory({.checker = checkRoad.checker,
                                                         .monitor = monitoring.monitor,
                                                         .userEvents = checkRoad.userEvents,
                                                         .card = card,
                                                         .cardState = cardState,
                                                         .aiCursor = aiCursor,
                                                         .toolbox = toolbox,
                                                         .highlights = TextHighlightSource::shared(),
                                                         .geometry = geometry,
                                                         .cover = cover})));
    return {cardState, card, aiCursor, geometry, overlay, missionControl};
}

Features buildFeatures(const Monitoring &monitoring, const CheckRoad &checkRoad, const CardAndOverlay &cardAndOverlay,
                       const std::shared_ptr<UpdateController> &updates, ProposalCardContent &cardContent) {
    const auto paraphrasing = std::make_shared<DesktopParaphrasingController>(
        DesktopParaphrasingController::Neighbours{.monitor = monitoring.monitor,
                                                  .checker = checkRoad.checker,
                                                  .tasks = checkRoad.tasks,
                                                  .detector = checkRoad.detector,
                                                  .cardState = cardAndOverlay.cardState,
                                                  .card = cardAndOverlay.card});
    install(ParaphrasingController::slot(), paraphrasing);
    // The crash reporter drops captures until configureSentry() starts it.
    install(CrashReporter::slot(), std::make_shared<ClientCrashReporter>());
    install(UserAccountStore::slot(), DesktopUserAccountStore::makeRunning());
    const auto account = std::make_shared<DesktopAccountController>();
    install(AccountController::slot(), account);
    const std::shared_ptr<PopoverCards> popoverCards = PopoverCards::shared();
    registerPopoverCards(*popoverCards);
    registerDebugSettingsCard(*popoverCards);
    const auto menuBar = std::make_shared<DesktopMenuBarExtraController>(DesktopMenuBarExtraController::Neighbours{
        .checker = checkRoad.checker, .monitor = monitoring.monitor, .account = account, .updates = updates});
    install(MenuBarExtraController::slot(), menuBar);
    install(MenuBarHintController::slot(), std::make_shared<DesktopMenuBarHintController>(menuBar));
    const auto mailSmartReply = std::make_shared<DesktopMailSmartReplyController>(
        DesktopMailSmartReplyController::Neighbours{.monitor = monitoring.monitor,
                                                    .checker = checkRoad.checker,
                                                    .cardState = cardAndOverlay.cardState,
                                                    .geometry = cardAndOverlay.geometry,
                                                    .userEvents = checkRoad.userEvents,
                                                    .keys = monitoring.keys});
    install(MailSmartReplyController::slot(), mailSmartReply);
    registerMailSmartReplyCard(cardContent, mailSmartReply);
    // Its start() is the start-up sequence's.
    const auto widget = std::make_shared<DesktopWidgetController>(
        DesktopWidgetController::Neighbours{.monitor = monitoring.monitor,
                                            .checker = checkRoad.checker,
                                            .userEvents = checkRoad.userEvents,
                                            .mailSmartReply = mailSmartReply});
    install(WidgetController::slot(), widget);
    install(AlertRunner::slot(), AlertRunner::makeMessageBoxRunner());
    const auto alerts = std::make_shared<DesktopAlerts>();
    install(Alerts::slot(), alerts);
    return {paraphrasing, account, menuBar, mailSmartReply, widget, alerts};
}

// Fixes go in through accessibility and the compositor's clipboard first where native windows
// take no keys.
CorrectionRoad buildCorrectionRoad(bool writesThroughAccessibility, const Monitoring &monitoring,
                                   const CheckRoad &checkRoad, const CardAndOverlay &cardAndOverlay,
                                   const Features &features) {
    std::shared_ptr<TextWriter> textWriter = TextWriter::makeKeyEventWriter(monitoring.keys);
    if (writesThroughAccessibility)
        textWriter = std::make_shared<AccessibleTextWriter>(std::move(textWriter), ClipboardPaste::shared());
    const auto helper = std::make_shared<CorrectionHelper>(CorrectionHelper::Neighbours{
        .electronTextReplacer = std::make_shared<ElectronTextReplacer>(monitoring.keys, textWriter),
        .axTextReplacer = std::make_shared<AXTextReplacer>(textWriter, monitoring.keys),
        .monitor = monitoring.monitor,
        .checker = checkRoad.checker,
        .tasks = checkRoad.tasks,
        .cardState = cardAndOverlay.cardState,
        .card = cardAndOverlay.card,
        .keys = monitoring.keys,
        .navigation = checkRoad.navigation,
        .textFields = checkRoad.textFields,
        .account = features.account,
        .alerts = features.alerts,
    });
    install(CorrectionHelper::slot(), helper);
    return {helper};
}

// The windows and commands of the program's own: settings, onboarding, the editor and its
// assistant, the correction cards that the assistant shares.
Shell buildShell(const Monitoring &monitoring, const CheckRoad &checkRoad, const CardAndOverlay &cardAndOverlay,
                 const Features &features, const CorrectionRoad &correctionRoad, ProposalCardContent &cardContent) {
    const auto shortcuts =
        std::make_shared<DesktopKeyboardShortcuts>(standardUserDefaults(), GlobalShortcutGrabs::shared());
    install(KeyboardShortcuts::slot(), shortcuts);
    const auto settings = std::make_shared<DesktopSettingsController>(
        [] { return std::make_unique<ShortcutsSettingsView>(standardUserDefaults()); });
    install(SettingsController::slot(), settings);
    const auto onboarding = std::make_shared<DesktopOnboardingController>(makeOnboardingView);
    install(OnboardingController::slot(), onboarding);
    const auto launchWindow = std::make_shared<DesktopLaunchWindowController>();
    install(LaunchWindowController::slot(), launchWindow);
    install(ApplicationMenu::slot(), std::make_shared<MainMenuCommands>(settings));
    // Its window and the web engine live in a child process while the window is open.
    const auto editor =
        std::make_shared<DesktopEditorController>([] { return std::make_unique<ChildEditorWindowContent>(); });
    install(EditorController::slot(), editor);
    const auto shortcutHandlers = std::make_shared<GlobalKeyboardShortcutsController>(
        GlobalKeyboardShortcutsController::Neighbours{.monitor = monitoring.monitor,
                                                      .editor = editor,
                                                      .paraphrasing = features.paraphrasing,
                                                      .card = cardAndOverlay.card});
    install(GlobalShortcutHandlers::slot(), shortcutHandlers);
    // Builds its hidden panel at once and follows the monitor's focus from then on.
    const std::shared_ptr<EditorAssistantController> editorAssistant =
        DesktopEditorAssistantController::make({.monitor = monitoring.monitor,
                                                .account = features.account,
                                                .alerts = features.alerts,
                                                .cardState = cardAndOverlay.cardState,
                                                .menuBar = features.menuBar,
                                                .checker = checkRoad.checker,
                                                .card = cardAndOverlay.card,
                                                .navigation = checkRoad.navigation});
    install(EditorAssistantController::slot(), editorAssistant);
    registerCorrectionCards(cardContent, std::make_shared<const CorrectionCardActions>(
                                             CorrectionCardNeighbours{.helper = correctionRoad.helper,
                                                                      .card = cardAndOverlay.card,
                                                                      .assistant = editorAssistant,
                                                                      .monitor = monitoring.monitor}));
    return {shortcuts, shortcutHandlers, settings, onboarding, launchWindow, editor};
}

// Each object took its neighbours when it was made; now they begin to follow the desktop. The
// account's first check is queued, so it runs once the event loop turns. The input monitor's own
// start() is the start-up sequence's: it begins taking the desktop's input.
void start(const Monitoring &monitoring, const CheckRoad &checkRoad, const CardAndOverlay &cardAndOverlay,
           const Features &features) {
    monitoring.monitor->start();
    checkRoad.userEvents->start();
    checkRoad.checker->start(checkRoad.tasks);
    features.paraphrasing->start();
    features.mailSmartReply->start();
    features.account->start();
    // The overlay asks for the pill's place only while an offer is active, so the cursor
    // cannot wait for that first request to start.
    cardAndOverlay.aiCursor->start();
}
}  // namespace

// Real implementations of the later subsystems go into their slots here, before the delegate
// exists.
AppDelegate::Neighbours installServices() {
    install(TextSource::slot(), std::make_shared<StringTable>(StringTable::main()));
    const bool writesThroughAccessibility = installDesktop();
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        install(ActivationPolicy::slot(), std::make_shared<X11ActivationPolicy>());
    install(WindowListSource::slot(), makeX11WindowList());
    install(TNExperimentation::ExperimentationController::slot(),
            std::make_shared<TNExperimentation::ExperimentationController>(nullptr, standardUserDefaults()));
    const auto tracker = std::make_shared<AnalyticsTracker>(AnalyticsTracker::Environment::running());
    install(Tracker::slot(), tracker);
    const Monitoring monitoring = buildMonitoring(tracker);
    const CheckRoad checkRoad = buildCheckRoad(monitoring);
    const std::shared_ptr<UpdateController> updates = buildInstallation();
    const std::shared_ptr<ProposalCardContent> cardContent = ProposalCardContent::shared();
    const CardAndOverlay cardAndOverlay = buildCardAndOverlay(monitoring, checkRoad, *cardContent);
    const Features features = buildFeatures(monitoring, checkRoad, cardAndOverlay, updates, *cardContent);
    const CorrectionRoad correctionRoad =
        buildCorrectionRoad(writesThroughAccessibility, monitoring, checkRoad, cardAndOverlay, features);
    const Shell shell = buildShell(monitoring, checkRoad, cardAndOverlay, features, correctionRoad, *cardContent);
    start(monitoring, checkRoad, cardAndOverlay, features);
    return {.monitor = monitoring.monitor,
            .input = monitoring.input,
            .userEvents = checkRoad.userEvents,
            .account = features.account,
            .updates = updates,
            .menuBar = features.menuBar,
            .widget = features.widget,
            .editor = shell.editor,
            .launchWindow = shell.launchWindow,
            .onboarding = shell.onboarding,
            .shortcutHandlers = shell.shortcutHandlers,
            .shortcuts = shell.shortcuts,
            .keys = monitoring.keys,
            .focusedText = monitoring.focusedText,
            .pasteMonitor = monitoring.pasteMonitor,
            .overlay = cardAndOverlay.overlay,
            .missionControl = cardAndOverlay.missionControl,
            .settings = shell.settings,
            .alerts = features.alerts};
}

void uninstallServices() {
    std::vector<std::function<void()>> undo;
    undo.swap(installed());
    for (auto step = undo.rbegin(); step != undo.rend(); ++step)
        (*step)();
}

}  // namespace Orthova

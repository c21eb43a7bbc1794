#include "Orthova_for_Desktop/AppGroup/AppInfo.h"
#include "Orthova_for_Desktop/MockLaunchWindowController.h"
#include "Orthova_for_Desktop/Seams/AICursor.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/AccountController.h"
#include "Orthova_for_Desktop/Seams/Alerts.h"
#include "Orthova_for_Desktop/Seams/ApplicationMenu.h"
#include "Orthova_for_Desktop/Seams/BackgroundBlurView.h"
#include "Orthova_for_Desktop/Seams/BrowserExtensionDetector.h"
#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Orthova_for_Desktop/Seams/CheckerTasks.h"
#include "Orthova_for_Desktop/Seams/ClipboardObserver.h"
#include "Orthova_for_Desktop/Seams/CopyPasteActionMonitor.h"
#include "Orthova_for_Desktop/Seams/CrashReporter.h"
#include "Orthova_for_Desktop/Seams/EditorAssistantController.h"
#include "Orthova_for_Desktop/Seams/EditorController.h"
#include "Orthova_for_Desktop/Seams/EmergencyUpdate.h"
#include "Orthova_for_Desktop/Seams/FocusedTextObserver.h"
#include "Orthova_for_Desktop/Seams/GlobalShortcutHandlers.h"
#include "Orthova_for_Desktop/Seams/InstallationController.h"
#include "Orthova_for_Desktop/Seams/KeyInputManager.h"
#include "Orthova_for_Desktop/Seams/KeyboardShortcuts.h"
#include "Orthova_for_Desktop/Seams/LaunchAgentHelper.h"
#include "Orthova_for_Desktop/Seams/MailSmartReplyController.h"
#include "Orthova_for_Desktop/Seams/MatchNavigationHelper.h"
#include "Orthova_for_Desktop/Seams/MenuBarExtraController.h"
#include "Orthova_for_Desktop/Seams/MenuBarHintController.h"
#include "Orthova_for_Desktop/Seams/MissionControlMonitor.h"
#include "Orthova_for_Desktop/Seams/NotBuiltYet.h"
#include "Orthova_for_Desktop/Seams/OnboardingController.h"
#include "Orthova_for_Desktop/Seams/OverlayToolbox.h"
#include "Orthova_for_Desktop/Seams/OverlayWindowController.h"
#include "Orthova_for_Desktop/Seams/PaidPlanQuery.h"
#include "Orthova_for_Desktop/Seams/ProposalCardController.h"
#include "Orthova_for_Desktop/Seams/ProposalCardState.h"
#include "Orthova_for_Desktop/Seams/ScreenConfigurationMonitor.h"
#include "Orthova_for_Desktop/Seams/ScreenOverlaySetup.h"
#include "Orthova_for_Desktop/Seams/ServerType.h"
#include "Orthova_for_Desktop/Seams/SettingsController.h"
#include "Orthova_for_Desktop/Seams/Tracker.h"
#include "Orthova_for_Desktop/Seams/UpdateController.h"
#include "Orthova_for_Desktop/Seams/UserAccountStore.h"
#include "Orthova_for_Desktop/Seams/UserEventHandler.h"
#include "Orthova_for_Desktop/Seams/UserEventMonitor.h"
#include "Orthova_for_Desktop/Seams/WidgetController.h"
#include "Platform/Application/ActivationPolicy.h"
#include "Platform/Errors/PlatformError.h"
#include "Platform/Json/Json.h"
#include "Platform/Logging/Logger.h"
#include "support/LogCapture.h"
#include "support/RunTask.h"

#include <QApplication>
#include <QImage>

#include <gmock/gmock.h>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <thread>

using namespace Platform;
using namespace Orthova;

namespace {

using namespace std::chrono_literals;
using TestSupport::runToCompletion;

class StandIns : public testing::Test {
protected:
    // How many lines, read as "<category>: <message>", contain text.
    qsizetype linesContaining(const QString &text) const {
        return std::ranges::count_if(log.records(), [&](const LogRecord &record) {
            return (record.category + QStringLiteral(": ") + record.revealedMessage).contains(text);
        });
    }

    LogCapture log;
};

TEST_F(StandIns, AnswerAsTheirOwnersDoWithoutMachinery) {
    const std::shared_ptr<Tracker> tracker = Tracker::shared();
    tracker->configureAmplitude();
    tracker->configureSentry();
    tracker->trackAmplitudeEvent(TrackerEvent::launched_app, TrackerContext::lifecycle);
    runToCompletion(tracker->sync(2s));
    runToCompletion(tracker->refreshBrowserExtensionState());
    tracker->enableTracking();
    tracker->disableTracking();
    tracker->updateUserProperties();
    tracker->updateUsageDates();
    tracker->setDeviceID(QStringLiteral("device"));
    tracker->trackAIChatEvent(QStringLiteral("chat_opened"), false);
    EXPECT_FALSE(runToCompletion(tracker->waitForSetupCompletion(1s)));
    const std::shared_ptr<CrashReporter> reporter = CrashReporter::shared();
    reporter->setUser(QStringLiteral("42"));
    reporter->captureMessage(QStringLiteral("dropped"));
    reporter->close();
    runToCompletion(reporter->flush(1s));
    for (int call = 0; call < 2; ++call) {
        tracker->trackAssignment(TNExperimentation::AssignmentPayload({{"colour", {"blue", "red", true, "{}"}}}, ""));
        tracker->trackExposure(TNExperimentation::ExposurePayload("colour", "red"));
    }

    const std::shared_ptr<AccountController> account = AccountController::shared();
    EXPECT_FALSE(account->isLoggedIn.value());
    EXPECT_FALSE(account->isPremium.value());
    EXPECT_EQ(runToCompletion(account->checkAccountStatus()), AccountCheckResult::signedOut);
    EXPECT_FALSE(runToCompletion(account->handleLoginTokenDeepLink(QUrl("orthova://login?user=a&userId=1&token=t"))));
    account->logout();
    account->setSessionCredentials(QStringLiteral("a"), QStringLiteral("t"), 1);
    account->refreshPublishedState();
    EXPECT_EQ(account->username.value(), std::nullopt);
    const std::shared_ptr<UserAccountStore> store = UserAccountStore::shared();
    EXPECT_TRUE(runToCompletion(store->loadToken()));
    store->setCredentials(QStringLiteral("t"), QStringLiteral("a"), 1);
    EXPECT_EQ(store->token(), std::nullopt);
    EXPECT_EQ(store->username(), std::nullopt);
    EXPECT_EQ(store->userId(), std::nullopt);
    EXPECT_FALSE(store->isLoggedIn());
    store->clearCredentials();
    EXPECT_THROW(runToCompletion(PaidPlanQuery::shared()->checkForPaidSubscription("a", "t")), PlatformError);
    const std::shared_ptr<ActivationPolicy> application = ActivationPolicy::shared();
    application->setActivationPolicy(ActivationPolicy::Policy::regular);
    application->activate(true);
    EXPECT_EQ(application->activationPolicy(), ActivationPolicy::Policy::regular);

    const std::shared_ptr<AXMonitor> monitor = AXMonitor::shared();
    EXPECT_EQ(monitor->focus.value(), std::nullopt);
    monitor->triggerFocusChangeNotification();
    UserEventMonitor::shared()->start();
    UserEventMonitor::shared()->stop();
    const std::shared_ptr<UserEventHandler> handler = UserEventHandler::shared();
    handler->onKeyboardCommand(KeyboardCommand::host);
    handler->onEscape();
    handler->onArrowKeyNavigation();
    handler->onScrollStart();
    handler->onScrollEnd();
    handler->onWindowDragStart();
    handler->onWindowDragEnd();
    runToCompletion(handler->onEditorResize());
    handler->onClick(GlobalEvent{}, nullptr);
    handler->onMouseDragged(GlobalEvent{}, nullptr);
    monitor->updateFocus(std::nullopt);
    monitor->resetFocusElement();
    monitor->handleClick();
    monitor->handleDragEnd();
    runToCompletion(monitor->updateActiveAppWhenFocusAvailable());
    EXPECT_EQ(monitor->focus.value(), std::nullopt);

    const std::shared_ptr<Checker> checker = Checker::shared();
    EXPECT_FALSE(checker->isCheckingEnabled());
    EXPECT_EQ(checker->checkingPauseState.value().value, CheckingPauseState::Case::notPaused);
    runToCompletion(CheckerTasks::shared()->checkText(QStringLiteral("com.apple.mail"), true));
    runToCompletion(CheckerTasks::shared()->recalculateProposalPositions(std::nullopt));
    ProposalCardController::shared()->hideCard(false);
    ProposalCardState::shared()->refreshActiveProposal();
    ProposalCardState::shared()->clearActiveProposal();
    EXPECT_FALSE(ProposalCardState::shared()->isCardHovered());
    MenuBarHintController::shared()->showHintIfNeeded(QStringLiteral("com.apple.mail"));
    EXPECT_FALSE(runToCompletion(BrowserExtensionDetector::shared()->isExtensionInstalled("com.apple.Safari")));
    EXPECT_EQ(runToCompletion(BrowserExtensionDetector::shared()->defaultBrowserIdentifier()), std::nullopt);
    EXPECT_FALSE(AICursor::shared()->isOfferShowing());
    EXPECT_EQ(AICursor::shared()->activeProviderKind(), std::nullopt);
    EXPECT_EQ(linesContaining("CheckerTasks: ⚠️ checkText(activeAppID:sendToServer:) > not built yet"), 1);

    const std::shared_ptr<EditorController> editor = EditorController::shared();
    EXPECT_EQ(editor->editorWindow(), nullptr);
    EXPECT_EQ(editor->editorViewController().webView(), nullptr);
    editor->openEditor(std::nullopt, false, std::nullopt);
    editor->handleOpenFileURL(QUrl::fromLocalFile("/tmp/notes.txt"));
    runToCompletion(editor->openWithClipboardContent());
    runToCompletion(editor->openFileWithPanel());
    editor->editorViewController().sendMessage({EditorScriptRequestCommand::SEARCH});
    editor->editorViewController().reloadEditor();
    runToCompletion(editor->resetEditorSession());
    QWidget menuWindow;
    ApplicationMenu::shared()->attach(menuWindow);
    ApplicationMenu::shared()->attach(menuWindow);
    EXPECT_TRUE(menuWindow.actions().isEmpty());
    EXPECT_EQ(linesContaining("ApplicationMenu: ⚠️ attach(window:) > not built yet"), 1);

    const std::shared_ptr<MenuBarExtraController> menuBar = MenuBarExtraController::shared();
    menuBar->setup();
    menuBar->popover().close();
    EXPECT_FALSE(menuBar->showRatingPrompt.value());
    runToCompletion(SettingsController::shared()->showSettings(SettingsTab::languages));
    KeyboardShortcuts::shared()->onKeyUp(ShortcutName::openInEditorShortcut(), [] {});
    EXPECT_EQ(KeyboardShortcuts::shared()->shortcutDescription(ShortcutName::openInEditorShortcut()),
              QStringLiteral("Ctrl+Alt+Shift+L"));
    EXPECT_EQ(KeyboardShortcuts::shared()->shortcutDescription({QStringLiteral("Unset"), std::nullopt}), std::nullopt);
    LaunchWindowController::shared()->showLaunchWindow(true, "automatic");
    OnboardingController::shared()->showOnboarding(SetupStep::welcome_1);

    const std::shared_ptr<InstallationController> installation = InstallationController::make();
    installation->identifyUserIfInstallingFromDiskImage();
    runToCompletion(installation->installIfNeeded());
    runToCompletion(EmergencyUpdate::checkForEmergencyUpdate());
    setupUninstallHelper();
    EXPECT_FALSE(runToCompletion(UpdateController::shared()->checkForUpdatesAndInstallImmediately()));
    UpdateController::shared()->checkIfReadyToInstallAndRestart();

    EXPECT_EQ(linesContaining("EditorViewController: 📝 sendMessage(message:) > no web view"), 1);
    EXPECT_EQ(linesContaining("Tracker: ⚠️ trackAssignment(payload:) > not built yet"), 1);
    EXPECT_EQ(linesContaining("Tracker: ⚠️ trackExposure(payload:) > not built yet"), 1);
    EXPECT_EQ(linesContaining("Tracker: ⚠️ waitForSetupCompletion(timeout:) > not built yet"), 1);
}

TEST_F(StandIns, OverlaySeamsShowNothingAndTakeNoClick) {
    EXPECT_FALSE(OverlayToolbox::shared()->isOpen.value());
    EXPECT_EQ(OverlayToolbox::shared()->lastAbsorbedClickTimestamp(), 0);
    EXPECT_TRUE(OverlayWindowController::make());
    MissionControlMonitor::shared()->start(1);
    EXPECT_FALSE(MissionControlMonitor::shared()->isMissionControlActive());
    ScreenOverlaySetup::shared()->setup("Orthova", nullptr, nullptr, nullptr);
    ASSERT_FALSE(ScreenConfigurationMonitor::shared()->screens.value().isEmpty());
    EXPECT_EQ(ScreenConfigurationMonitor::shared()->screens.value().first().screen, QGuiApplication::primaryScreen());
    EXPECT_EQ(linesContaining("OverlayWindowController: ⚠️ init() > not built yet"), 1);
    EXPECT_EQ(linesContaining("ScreenOverlay: ⚠️ setup(productName:focusFrame:aiCursor:content:) > not built yet"),
              1);
}

// What the start-up sequence reaches of the widget, the shortcuts, the paste detection and
// the AI cursor: each says it is not built yet, keeps what it is given and builds nothing.
TEST_F(StandIns, StartUpNeighboursKeepTheirProvidersAndBuildNothing) {
    WidgetController::shared()->start();
    CopyPasteActionMonitor::shared()->start();
    const std::shared_ptr<GlobalShortcutHandlers> handlers = GlobalShortcutHandlers::shared();
    handlers->openInEditor();
    handlers->paraphrasingOpen();
    handlers->correctionOpen();
    handlers->correctionOpen();
    for (const char *line :
         {"WidgetController: ⚠️ start() > not built yet", "CopyPasteActionMonitor: ⚠️ start() > not built yet",
          "GlobalShortcutHandlers: ⚠️ openInEditor() > not built yet",
          "GlobalShortcutHandlers: ⚠️ paraphrasingOpen() > not built yet",
          "GlobalShortcutHandlers: ⚠️ correctionOpen() > not built yet"})
        EXPECT_EQ(linesContaining(line), 1) << line;

    const std::shared_ptr<ClipboardObserver> clipboard = ClipboardObserver::makeStandIn();
    EXPECT_FALSE(clipboard->ownWriteProvider || clipboard->titleSuppressionProvider);
    clipboard->ownWriteProvider = [](qint64 count) { return count == 3; };
    EXPECT_TRUE(clipboard->ownWriteProvider(3));
    const std::shared_ptr<FocusedTextObserver> focusedText = FocusedTextObserver::makeStandIn();
    EXPECT_FALSE(focusedText->focusProvider || focusedText->textChangedProvider);

    const std::shared_ptr<AICursor> cursor = AICursor::shared();
    EXPECT_EQ(cursor->activeAnchor(), std::nullopt);
    const Published<bool> active{true};
    const Published<ScreenOverlay::ScreenInfo> screen{ScreenOverlay::ScreenInfo{}};
    EXPECT_EQ(cursor->makeContentView(screen, active), nullptr);
}

TEST_F(StandIns, SayNotBuiltYetOncePerOperation) {
    NotBuiltYet notBuiltYet(QStringLiteral("SeamsTest"));
    notBuiltYet("first()");
    notBuiltYet("first()");
    notBuiltYet("second(value:)", QStringLiteral("dock_icon"));
    notBuiltYet("second(value:)", QStringLiteral("automatic"));

    EXPECT_EQ(linesContaining("SeamsTest: ⚠️ first() > not built yet"), 1);
    EXPECT_EQ(linesContaining("SeamsTest: ⚠️ second(value:) > not built yet > dock_icon"), 1);
    EXPECT_EQ(linesContaining("SeamsTest: ⚠️ second(value:) > not built yet > automatic"), 0);
}

TEST_F(StandIns, WritersNeighboursWriteAndShowNothing) {
    const std::shared_ptr<KeyInputManager> keys = KeyInputManager::shared();
    keys->insertWithPasteboard(QStringLiteral("never pasted"));
    keys->insertWithKeyEvent(QStringLiteral("never typed"));
    runToCompletion(keys->moveCursor(-3));
    runToCompletion(keys->extendSelection(2));
    runToCompletion(keys->pressPageUp());
    EXPECT_TRUE(keys->ownPasteboardChangeCounts().isEmpty());

    const std::shared_ptr<MailSmartReplyController> reply = MailSmartReplyController::shared();
    EXPECT_EQ(reply->answerOptions(), std::nullopt);
    reply->setStatus(SmartReplyStatus::Case::analyzingEmailThread);
    EXPECT_EQ(reply->status(), SmartReplyStatus(SmartReplyStatus::Case::analyzingEmailThread));
    reply->dispatchAnalyzeMailThread(false);
    reply->dispatchGenerateMultiQuestionsReply();
    ProposalCardController::shared()->showMailSmartReply();
    Alerts::shared()->showLoginRequired(LoginRequiredReason::dictionary);
    runToCompletion(MatchNavigationHelper::shared()->scrollToMatch(OVCore::TextError{}, false));
    EXPECT_EQ(Checker::shared()->getFullText(QStringLiteral("com.apple.mail")), std::nullopt);

    EXPECT_EQ(linesContaining("KeyInputManager: ⚠️ insertWithKeyEvent(_:) > not built yet"), 1);
    EXPECT_EQ(linesContaining("MailSmartReplyController: ⚠️ dispatchAnalyzeMailThread(skipCache:) > not built yet"),
              1);
    EXPECT_EQ(linesContaining("Alerts: ⚠️ showLoginRequired(for:) > not built yet"), 1);
    EXPECT_EQ(linesContaining("MatchNavigationHelper: ⚠️ scrollToMatch(_:evenIfVisible:) > not built yet"), 1);
    EXPECT_EQ(linesContaining("never"), 0);
}

TEST_F(StandIns, MailSmartReplyIsNeverOfferedBeforeItIsBuilt) {
    const std::shared_ptr<MailSmartReplyController> reply = MailSmartReplyController::makeStandIn();
    EXPECT_EQ(reply->featureAvailability.value(), MailSmartReplyController::FeatureAvailability::unavailable);
    EXPECT_TRUE(reply->submissionID.value().isNull());
}

TEST_F(StandIns, EditorAssistantOpensNoSidebar) {
    const std::shared_ptr<EditorAssistantController> assistant = EditorAssistantController::shared();
    const qsizetype windowsBefore = QApplication::topLevelWidgets().size();
    runToCompletion(assistant->showAssistant(EditorAssistantOpenSource::correctionCard));
    runToCompletion(assistant->showAssistant(EditorAssistantOpenSource::widget));
    assistant->closeFloatingWindow();
    EXPECT_FALSE(assistant->isFloatingWindowVisible());
    EXPECT_EQ(QApplication::topLevelWidgets().size(), windowsBefore);
    EXPECT_EQ(linesContaining("EditorAssistantController: ⚠️ showAssistant(_:) > not built yet"), 1);
    EXPECT_EQ(linesContaining("EditorAssistantController: ⚠️ closeFloatingWindow() > not built yet"), 1);
}

TEST(ServiceSlot, ScopedOverrideIsRestored) {
    const std::shared_ptr<LaunchWindowController> standIn = LaunchWindowController::shared();
    {
        auto fake = std::make_shared<MockLaunchWindowController>();
        ScopedService scoped(LaunchWindowController::slot(), fake);
        EXPECT_CALL(*fake, showLaunchWindow(true, QString("dock_icon")));
        EXPECT_EQ(LaunchWindowController::shared().get(), fake.get());
        LaunchWindowController::shared()->showLaunchWindow(true, "dock_icon");
    }
    EXPECT_EQ(LaunchWindowController::shared(), standIn);
}

TEST(ServiceSlot, EveryThreadGetsTheSameFirstInstance) {
    ServiceSlot<int> slot([] { return std::make_shared<int>(0); });
    std::vector<std::shared_ptr<int>> seen(8);
    std::vector<std::thread> threads;
    for (auto &result : seen)
        threads.emplace_back([&slot, &result] { result = slot.get(); });
    for (auto &thread : threads)
        thread.join();
    for (const auto &result : seen)
        EXPECT_EQ(result, seen.front());
}

TEST(EditorScriptDefaultRequest, EncodesFieldsInOrderAndLeavesAbsentOnesOut) {
    EXPECT_EQ(nlohmann::ordered_json(EditorScriptDefaultRequest{EditorScriptRequestCommand::SEARCH}).dump(),
              R"({"command":"SEARCH"})");
    const EditorScriptDefaultRequest full{EditorScriptRequestCommand::CHECK_TEXT, "a \"b\"<br>c", true, "svc",
                                          "mac:shortcut"};
    EXPECT_EQ(
        nlohmann::ordered_json(full).dump(),
        R"({"command":"CHECK_TEXT","text":"a \"b\"<br>c","isHTML":true,"service":"svc","trackingEvent":"mac:shortcut"})");
    EXPECT_EQ(
        nlohmann::ordered_json(EditorScriptDefaultRequest{.command = EditorScriptRequestCommand::UNDO, .isHTML = false})
            .dump(),
        R"({"command":"UNDO","isHTML":false})");
}

TEST(ServerType, OnlyTheExactRawValuesParse) {
    EXPECT_EQ(ServerType::fromRawValue(u"cloud"), ServerType::cloud);
    EXPECT_EQ(ServerType::fromRawValue(u"local"), ServerType::local);
    EXPECT_EQ(ServerType::fromRawValue(u"other"), ServerType::other);
    for (const char *text : {"Cloud", "", "LOCAL", "custom"})
        EXPECT_EQ(ServerType::fromRawValue(QString::fromLatin1(text)), std::nullopt) << text;
}

TEST(AppInfo, IsTheSameApplicationByBundleIdentifier) {
    const AppInfo mail{"com.apple.mail"};
    EXPECT_EQ(mail, AppInfo{"com.apple.mail"});
    EXPECT_NE(mail, AppInfo{"com.apple.Mail"});
    EXPECT_EQ(qHash(mail), qHash(AppInfo{"com.apple.mail"}));
    EXPECT_EQ(std::hash<AppInfo>()(mail), std::hash<AppInfo>()(AppInfo{"com.apple.mail"}));
}

TEST(BackgroundBlurView, PaintsATranslucentFillAndTakesNewSettings) {
    BackgroundBlurView view(BackgroundBlurView::Material::popover, BackgroundBlurView::BlendingMode::withinWindow);
    view.resize(20, 20);
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    view.render(&image, {}, {}, QWidget::DrawChildren);
    const int alpha = qAlpha(image.pixel(10, 10));
    EXPECT_GT(alpha, 0);
    EXPECT_LT(alpha, 255);

    view.setEffect(BackgroundBlurView::Material::popover, BackgroundBlurView::BlendingMode::behindWindow);
    EXPECT_EQ(view.blendingMode(), BackgroundBlurView::BlendingMode::behindWindow);
}

}  // namespace

#include "Orthova_for_Desktop/CheckerOutcomeSetup.h"
#include "Orthova_for_Desktop/MonitoringTestDesktop.h"
#include "Orthova_for_Desktop/RecordingCheckerTasks.h"

#include "AccessibilityExtensions/AXUIElementTree.h"
#include "ContentParser/ParserKind.h"
#include "Orthova_for_Desktop/AXMonitoring/DesktopUserEventHandler.h"
#include "Orthova_for_Desktop/AXMonitoring/FocusModel.h"
#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/Seams/AICursor.h"
#include "Orthova_for_Desktop/Seams/BrowserExtensionDetector.h"
#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Orthova_for_Desktop/Seams/CheckerTasks.h"
#include "Orthova_for_Desktop/Seams/MenuBarHintController.h"
#include "Orthova_for_Desktop/Seams/ProposalCardController.h"
#include "Platform/Application/BundleIdentifier.h"
#include "Platform/UserDefaults/UserDefaults.h"

#include <QGuiApplication>
#include <QScreen>

using namespace Platform;
using namespace Orthova;
using namespace std::chrono_literals;
using testing::ElementsAre;

namespace {

class FakeChecker : public Checker {
public:
    bool isCheckingEnabled() override { return enabled; }
    ContentParser::AXContentParser *slackParser() override { return parser.get(); }
    QList<QRectF> boundsForSentenceRange(const SentenceRange &) override { return {}; }

    bool enabled = true;
    std::unique_ptr<ContentParser::AXContentParser> parser =
        ContentParser::makeParser(ContentParser::ParserKind::general, ContentParser::defaultTextPartSeparators());
};

class CountingCard : public ProposalCardController {
public:
    void hideCard(bool viaCloseButton) override { hides += viaCloseButton ? 100 : 1; }
    void showMailSmartReply() override {}
    void showCorrectionCard(const CorrectionProposal &) override {}
    int hides = 0;
};

class RecordingHints : public MenuBarHintController {
public:
    void showHintIfNeeded(const QString &bundleID) override { hints << bundleID; }
    QStringList hints;
};

class AnsweringDetector : public BrowserExtensionDetector {
public:
    QCoro::Task<std::optional<QString>> defaultBrowserIdentifier() override { co_return std::nullopt; }
    QCoro::Task<bool> isExtensionInstalled(QString bundleID) override {
        asked << bundleID;
        co_return installed;
    }
    QStringList asked;
    bool installed = false;
};

class SettableCursor : public AICursor {
public:
    bool isOfferShowing() const override { return showing; }
    std::optional<AICursorProviderKind> activeProviderKind() const override { return kind; }
    bool isActiveProviderPresentable() const override { return presentable; }
    std::optional<CSM::CSMRect> activeAnchor() const override { return std::nullopt; }
    QWidget *makeContentView(const Platform::Published<ScreenOverlay::ScreenInfo> &,
                             const Platform::Published<bool> &) override {
        return nullptr;
    }
    bool showing = false;
    bool presentable = false;
    std::optional<AICursorProviderKind> kind;
};

class UserEventHandlerTest : public MonitoringDesktop {
protected:
    UserEventHandlerTest() {
        handler->start();
        AppGroupDefaults::shared()->setEnabledApps(QStringList{"com.apple.Notes", "com.apple.Pages",
                                                               "com.microsoft.Word", "com.tinyspeck.slackmacgap",
                                                               "net.whatsapp.WhatsApp"});
        AppGroupDefaults::shared()->setOnboardingCompleted(true);
        QObject::connect(&*handler, &UserEventHandler::onClickEvent, &receiver, [this] { ++clickEvents; });
        QObject::connect(&*handler, &UserEventHandler::onKeyboardCommandEvent, &receiver, [this] { ++commandEvents; });
        QObject::connect(&*handler, &UserEventHandler::onEscapeEvent, &receiver, [this] { ++escapeEvents; });
        QObject::connect(&*axMonitor, &AXMonitor::textChanged, &receiver, [this] { ++textChanges; });
        drain();
        card->hides = 0;
    }

    // A host in front whose focused text area is the published focus.
    AXMonitor::Focus focusIn(const QString &bundleID, bool supportsChecking = true) {
        const Host host = launch(nextPid++, bundleID);
        const AXUIElement field = add(host.window, QStringLiteral("AXTextArea"));
        desktop->focusElement(field);
        desktop->activate(host.pid);
        return publish(field, bundleID, host.running, supportsChecking);
    }
    AXMonitor::Focus publish(const AXUIElement &element, const QString &bundleID, const RunningApplication &running,
                             bool supportsChecking = true) {
        const AXMonitor::Focus focus = makeFocus(element, supportsChecking, {AppInfo{bundleID}, running});
        axMonitor->focus.set(focus);
        drain();
        return focus;
    }
    void click() {
        handler->onClick(GlobalEvent{}, QGuiApplication::primaryScreen());
        drain();
    }

    std::shared_ptr<FakeAXMonitor> axMonitor = std::make_shared<testing::NiceMock<FakeAXMonitor>>();
    ScopedService<AXMonitor> installAXMonitor{AXMonitor::slot(), axMonitor};
    std::shared_ptr<FakeChecker> checker = std::make_shared<FakeChecker>();
    ScopedService<Checker> installChecker{Checker::slot(), checker};
    std::shared_ptr<RecordingCheckerTasks> tasks = std::make_shared<RecordingCheckerTasks>();
    ScopedService<CheckerTasks> installTasks{CheckerTasks::slot(), tasks};
    std::shared_ptr<CountingCard> card = std::make_shared<CountingCard>();
    ScopedService<ProposalCardController> installCard{ProposalCardController::slot(), card};
    std::shared_ptr<RecordingHints> hints = std::make_shared<RecordingHints>();
    ScopedService<MenuBarHintController> installHints{MenuBarHintController::slot(), hints};
    std::shared_ptr<AnsweringDetector> detector = std::make_shared<AnsweringDetector>();
    ScopedService<BrowserExtensionDetector> installDetector{BrowserExtensionDetector::slot(), detector};
    std::shared_ptr<SettableCursor> cursor = std::make_shared<SettableCursor>();
    ScopedService<AICursor> installCursor{AICursor::slot(), cursor};
    std::shared_ptr<DesktopUserEventHandler> handler = std::make_shared<DesktopUserEventHandler>(
        DesktopUserEventHandler::Neighbours{.monitor = axMonitor, .checker = checker, .tasks = tasks});
    QObject receiver;
    int clickEvents = 0;
    int commandEvents = 0;
    int escapeEvents = 0;
    int textChanges = 0;
    pid_t nextPid = 400;
};

// --- Clicks --------------------------------------------------------------------------------

TEST_F(UserEventHandlerTest, AClickWhileThisProgramIsInFrontDoesNothing) {
    desktop->activate(launch(nextPid++, appBundleIdentifier()).pid);
    log.clear();
    click();
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_EQ(clickEvents, 0);
    EXPECT_TRUE(tasks->requests.isEmpty());
}

TEST_F(UserEventHandlerTest, AClickIsLoggedWithTheAICursorsState) {
    focusIn(QStringLiteral("com.microsoft.Word"));
    cursor->showing = true;
    cursor->presentable = true;
    cursor->kind = AICursorProviderKind::proactiveFixGrammar;
    click();
    cursor->presentable = false;
    cursor->kind.reset();
    click();
    EXPECT_EQ(count("🔔 click host=com.microsoft.Word presentable=true content=proactiveFixGrammar"), 1);
    EXPECT_EQ(count("🔔 click host=com.microsoft.Word presentable=false content=none"), 1);
}

TEST_F(UserEventHandlerTest, WhatAClickRequestsDependsOnTheFocusedApplication) {
    struct Case {
        const char *app;
        QStringList requests;
    };
    for (const Case &each : std::vector<Case>{
             {"com.microsoft.Word", {"positions com.microsoft.Word"}},
             {"com.apple.Pages", {}},
             {"org.example.unlisted", {}},  // not in the enabled list
             {"com.1password.1password", {}},
         }) {
        focusIn(QString::fromLatin1(each.app));
        tasks->requests.clear();
        clickEvents = 0;
        click();
        EXPECT_EQ(clickEvents, 1) << each.app;
        EXPECT_EQ(tasks->requests, each.requests) << each.app;
    }
    EXPECT_EQ(count("🔔 onClick(event:screen:) > no valid focus\n    active app: org.example.unlisted\n    checker "
                    "can check: true\n    focus can check: true"),
              0)
        << "an application missing from the enabled list stops without a word";
}

TEST_F(UserEventHandlerTest, AClickWithoutScreenIsAnError) {
    focusIn(QStringLiteral("com.microsoft.Word"));
    handler->onClick(GlobalEvent{}, nullptr);
    drain();
    EXPECT_EQ(count("🔔 onClick(event:screen:) > no screen (something is very wrong!)"), 1);
    EXPECT_EQ(clickEvents, 0);
}

TEST_F(UserEventHandlerTest, AClickWithTheWordAddInOpenHasNoValidFocus) {
    AXMonitor::Focus focus = focusIn(QStringLiteral("com.microsoft.Word"));
    focus.hasActivePlugin = true;
    axMonitor->focus.set(focus);
    click();
    EXPECT_EQ(count("🔔 onClick(event:screen:) > no valid focus\n    active app: com.microsoft.Word\n    checker can "
                    "check: true\n    focus can check: false"),
              1);
    EXPECT_TRUE(tasks->requests.isEmpty());
}

TEST_F(UserEventHandlerTest, AClickAfterTheFocusWasLostForcesAFocusUpdate) {
    const AXMonitor::Focus focus = focusIn(QStringLiteral("com.microsoft.Word"));
    desktop->quit(focus.app.runningApp.processIdentifier());
    EXPECT_CALL(*axMonitor, updateActiveAppWhenFocusAvailable()).WillOnce([]() -> QCoro::Task<void> { co_return; });
    click();
    EXPECT_EQ(count("🔔 onClick(event:screen:) > lost focus > force updating app"), 1);
}

TEST_F(UserEventHandlerTest, AClickIntoAnotherNotesTableCellReadsTheFocusAgain) {
    const Host notes = launch(nextPid++, QStringLiteral("com.apple.Notes"));
    const AXUIElement table = add(notes.window, QStringLiteral("AXTable"));
    const AXUIElement firstCell = add(add(table, QStringLiteral("AXRow")), QStringLiteral("AXCell"));
    const AXUIElement secondCell = add(add(table, QStringLiteral("AXRow")), QStringLiteral("AXCell"));
    const AXUIElement first = add(firstCell, QStringLiteral("AXTextArea"));
    const AXUIElement second = add(secondCell, QStringLiteral("AXTextArea"));
    desktop->focusElement(first);
    desktop->activate(notes.pid);
    publish(first, QStringLiteral("com.apple.Notes"), notes.running);

    EXPECT_FALSE(handler->notesCellChanged());
    click();
    EXPECT_THAT(tasks->requests, ElementsAre("positions com.apple.Notes"));

    desktop->focusElement(second);
    EXPECT_TRUE(handler->notesCellChanged());
    EXPECT_CALL(*axMonitor, triggerFocusChangeNotification()).Times(2);
    click();
    handler->onArrowKeyNavigation();
    drain();
    EXPECT_EQ(tasks->requests.size(), 1);
}

// --- Click side effects --------------------------------------------------------------------

TEST_F(UserEventHandlerTest, AClickRechecksABlockedEmptyCheck) {
    const AXMonitor::Focus focus = focusIn(QStringLiteral("com.microsoft.Word"));
    EXPECT_CALL(*axMonitor, handleClick()).Times(2);
    handler->handleClickSideEffects(focus.app);
    drain();
    EXPECT_TRUE(tasks->requests.isEmpty());

    checker->status.set({Checker::Status::Case::blocked});
    handler->handleClickSideEffects(focus.app);
    drain();
    EXPECT_THAT(tasks->requests, ElementsAre("check com.microsoft.Word sending"));
}

TEST_F(UserEventHandlerTest, ASlackClickRechecksOnlyWhenTheTextChanged) {
    const AXMonitor::Focus focus = focusIn(QStringLiteral("com.tinyspeck.slackmacgap"));
    desktop->setText(*focus.element, QStringLiteral("hello"));
    setParsedTree(*checker, checker->parser->parse(*focus.element, QStringLiteral("com.tinyspeck.slackmacgap")));

    handler->handleClickSideEffects(focus.app);
    drain();
    EXPECT_TRUE(tasks->requests.isEmpty());

    desktop->setText(*focus.element, QStringLiteral("hello there"));
    handler->handleClickSideEffects(focus.app);
    drain();
    EXPECT_THAT(tasks->requests, ElementsAre("check com.tinyspeck.slackmacgap sending"));
}

// --- Keys, scrolls, drags ------------------------------------------------------------------

TEST_F(UserEventHandlerTest, ACommandShortcutInWhatsAppIsATextChangeWhileChecking) {
    focusIn(QStringLiteral("net.whatsapp.WhatsApp"));
    handler->onKeyboardCommand(KeyboardCommand::host);
    drain();
    EXPECT_EQ(commandEvents, 1);
    EXPECT_EQ(textChanges, 1);

    checker->enabled = false;
    handler->onKeyboardCommand(KeyboardCommand::host);
    drain();
    EXPECT_EQ(commandEvents, 2);
    EXPECT_EQ(textChanges, 1);

    handler->onEscape();
    EXPECT_EQ(escapeEvents, 1);
}

// Our own shortcut's key grab takes the field's focus while its keys are down; a host's command
// that finds no field has really lost it.
TEST_F(UserEventHandlerTest, OnlyAHostsCommandWithoutAFocusedFieldForcesAFocusUpdate) {
    const AXMonitor::Focus focus = focusIn(QStringLiteral("com.microsoft.Word"));
    desktop->quit(focus.app.runningApp.processIdentifier());
    EXPECT_CALL(*axMonitor, updateActiveAppWhenFocusAvailable()).Times(0);
    handler->onKeyboardCommand(KeyboardCommand::ownShortcut);
    drain();
    EXPECT_EQ(count("🔔 onKeyboardCommand() > lost focus > force updating app"), 0);
    EXPECT_EQ(commandEvents, 1);
    testing::Mock::VerifyAndClearExpectations(axMonitor.get());

    EXPECT_CALL(*axMonitor, updateActiveAppWhenFocusAvailable()).WillOnce([]() -> QCoro::Task<void> { co_return; });
    handler->onKeyboardCommand(KeyboardCommand::host);
    drain();
    EXPECT_EQ(count("🔔 onKeyboardCommand() > lost focus > force updating app"), 1);
}

TEST_F(UserEventHandlerTest, ScrollsAndWindowDragsHideTheCardThenReposition) {
    focusIn(QStringLiteral("com.microsoft.Word"));
    std::vector<bool> scrolling;
    handler->isScrolling.subscribe(&receiver, [&](bool value) { scrolling.push_back(value); });
    card->hides = 0;

    handler->onScrollStart();
    handler->onScrollEnd();
    handler->onWindowDragStart();
    EXPECT_TRUE(handler->isDraggingWindow.value());
    handler->onWindowDragEnd();
    drain();
    EXPECT_THAT(scrolling, ElementsAre(false, true, false));
    EXPECT_FALSE(handler->isDraggingWindow.value());
    EXPECT_EQ(card->hides, 2);
    EXPECT_THAT(tasks->requests, ElementsAre("positions com.microsoft.Word", "positions com.microsoft.Word"));

    checker->enabled = false;
    handler->onScrollEnd();
    EXPECT_CALL(*axMonitor, handleDragEnd()).Times(0);
    handler->onMouseDragged(GlobalEvent{}, nullptr);
    drain();
    EXPECT_EQ(tasks->requests.size(), 2);
}

TEST_F(UserEventHandlerTest, ADragInTheHostRereadsThroughTheMonitorAndAResizeAwaitsPositions) {
    focusIn(QStringLiteral("com.apple.Notes"));
    EXPECT_CALL(*axMonitor, handleDragEnd()).Times(1);
    handler->onMouseDragged(GlobalEvent{}, nullptr);

    QCoro::waitFor(handler->onEditorResize());
    EXPECT_THAT(tasks->requests, ElementsAre("positions com.apple.Notes"));
}

// --- Application changes -------------------------------------------------------------------

TEST_F(UserEventHandlerTest, OnlyAnotherApplicationOrALostFocusHidesTheCard) {
    const AXMonitor::Focus word = focusIn(QStringLiteral("com.microsoft.Word"));
    card->hides = 0;
    const AXUIElement another = add(*AccessibilityExtensions::parent(*word.element), QStringLiteral("AXTextField"));
    publish(another, word.app.appInfo.bundleID, word.app.runningApp);
    EXPECT_EQ(card->hides, 0) << "another field of the same application";

    focusIn(QStringLiteral("com.apple.Notes"));
    EXPECT_EQ(card->hides, 1);
    axMonitor->focus.set(std::nullopt);
    drain();
    EXPECT_EQ(card->hides, 2);
}

TEST_F(UserEventHandlerTest, AnApplicationMissingFromTheEnabledListGetsItsHintAtOnce) {
    focusIn(QStringLiteral("org.example.unlisted"));
    focusIn(QStringLiteral("com.microsoft.Word"));
    EXPECT_THAT(hints->hints, ElementsAre("org.example.unlisted"));
}

TEST_F(UserEventHandlerTest, ABrowserWhileCheckingIsPausedGetsItsHintWhenTheExtensionIsMissing) {
    checker->checkingPauseState.set({.value = CheckingPauseState::Case::pausedIndefinitely, .until = {}});
    focusIn(QStringLiteral("com.apple.Safari"));
    EXPECT_THAT(detector->asked, ElementsAre("com.apple.Safari"));
    EXPECT_THAT(hints->hints, ElementsAre("com.apple.Safari"));

    detector->installed = true;
    focusIn(QStringLiteral("org.mozilla.firefox"));
    EXPECT_THAT(hints->hints, ElementsAre("com.apple.Safari"));

    AppGroupDefaults::shared()->setOnboardingCompleted(false);
    focusIn(QStringLiteral("com.google.Chrome"));
    EXPECT_EQ(detector->asked.size(), 2);
}

// The monitor it was made with, whatever the slot holds.
TEST_F(UserEventHandlerTest, FollowsTheMonitorItIsGiven) {
    const std::shared_ptr<FakeAXMonitor> other = std::make_shared<testing::NiceMock<FakeAXMonitor>>();
    const auto second = std::make_shared<DesktopUserEventHandler>(
        DesktopUserEventHandler::Neighbours{.monitor = other, .checker = checker, .tasks = tasks});
    axMonitor->axPermissions.set(true);
    other->axPermissions.set(true);
    second->start();
    drain();
    card->hides = 0;
    axMonitor->axPermissions.set(false);
    drain();
    EXPECT_EQ(card->hides, 1) << "the fixture's handler alone";
    other->axPermissions.set(false);
    drain();
    EXPECT_EQ(card->hides, 2);
}

TEST_F(UserEventHandlerTest, RevokingThePermissionHidesTheCard) {
    axMonitor->axPermissions.set(true);
    drain();
    card->hides = 0;
    axMonitor->axPermissions.set(false);
    drain();
    EXPECT_EQ(card->hides, 1);
}

}  // namespace

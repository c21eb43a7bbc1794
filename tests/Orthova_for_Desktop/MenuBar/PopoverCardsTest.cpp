// The popover's own cards, header and footer, and the column that holds them, with recording
// neighbours on the virtual clock; each view is also rendered, light and dark, under
// test-output/menu-bar/.
#include "MenuBarFakes.h"
#include "Orthova_for_Desktop/AccountAndAnalytics/TermsUpdateJuly2026.h"
#include "Orthova_for_Desktop/AppGroup/DebugModeLogging.h"
#include "Orthova_for_Desktop/Assets/Appearance.h"
#include "Orthova_for_Desktop/Assets/Assets.h"
#include "Orthova_for_Desktop/Assets/ImageSymbols.h"
#include "Orthova_for_Desktop/MenuBar/AccessibilityPermissionPrompt.h"
#include "Orthova_for_Desktop/MenuBar/MBButtonRowView.h"
#include "Orthova_for_Desktop/MenuBar/MBEditorCardView.h"
#include "Orthova_for_Desktop/MenuBar/MBFooterView.h"
#include "Orthova_for_Desktop/MenuBar/MBGrantAXPermissionsRowView.h"
#include "Orthova_for_Desktop/MenuBar/MBPauseCheckingRowView.h"
#include "Orthova_for_Desktop/MenuBar/MBUserAccountCardView.h"
#include "Orthova_for_Desktop/MenuBar/MenuBarCardBackground.h"
#include "Orthova_for_Desktop/MenuBar/MenuBarPopopverView.h"
#include "Orthova_for_Desktop/MenuBar/MenuBarPopoverHeaderView.h"
#include "Orthova_for_Desktop/MenuBar/PopoverCardRegistration.h"
#include "Orthova_for_Desktop/MenuBar/PopoverCards.h"
#include "Orthova_for_Desktop/MenuBar/PopoverOptionsButton.h"
#include "Orthova_for_Desktop/MenuBar/UpdateSpinnerView.h"
#include "Orthova_for_Desktop/RecordingAlertRunner.h"
#include "Orthova_for_Desktop/RecordingWorkspace.h"
#include "Orthova_for_Desktop/Seams/BackgroundBlurView.h"
#include "Orthova_for_Desktop/Seams/MenuBarExtraController.h"
#include "Orthova_for_Desktop/Seams/UpdateController.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/Texts/Placeholders.h"
#include "Orthova_for_Desktop/UIKit/KitButton.h"
#include "Orthova_for_Desktop/Utilities/NotificationNames.h"
#include "Orthova_for_Desktop/WebLinks/WebURLs.h"
#include "Platform/Accessibility/Simulated/SimulatedDesktop.h"
#include "Platform/LocalBackendAccess/LocalBackendAccess.h"
#include "Platform/Logging/LogRecord.h"
#include "Platform/Notifications/NotificationCenter.h"
#include "Platform/ServiceSlots/ServiceSlot.h"
#include "Platform/Tasks/VirtualTaskClock.h"
#include "Platform/Workspace/Simulated/SimulatedWorkspace.h"
#include "Platform/Workspace/WindowServiceSetup.h"
#include "PopoverFakes.h"
#include "PopoverRender.h"
#include "SlotPopoverNeighbours.h"
#include "support/RunTask.h"
#include "support/TemporarySettings.h"
#include "support/ViewRender.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using Orthova::Appearance;
using Orthova::AppGroupDefaults;
using Orthova::Checker;
using Orthova::MBEditorCardView;
using Orthova::MBFooterView;
using Orthova::MenuBarPopopverView;
using Orthova::PopoverCardKind;
using Orthova::ScopedAppearance;
using Orthova::TrackerContext;
using Orthova::TrackerEvent;
using Platform::ScopedService;
using TestSupport::saveRender;
using namespace std::chrono_literals;
using EventType = Orthova::Tracker::EventType;

namespace {

struct RecordedEvent {
    TrackerEvent event;
    std::optional<TrackerContext> context;
    EventType type;
    std::optional<QString> appID;
};

class PopoverCards : public TemporarySettings<> {
protected:
    PopoverCards() : TemporarySettings(QStringLiteral("test.popover-cards")) {}

    void SetUp() override {
        TemporarySettings::SetUp();
        installStore.emplace(AppGroupDefaults::slot(), store);
        ON_CALL(*tracker, trackAmplitudeEvent)
            .WillByDefault([this](TrackerEvent event, std::optional<TrackerContext> context, bool, EventType type,
                                  std::optional<QString> appID, QVariant, QVariantMap) {
                events.push_back({event, context, type, std::move(appID)});
            });
        ON_CALL(*tracker, sync).WillByDefault([](std::chrono::duration<double>) -> QCoro::Task<void> { co_return; });
        desktop->launchApplication({.pid = 41,
                                    .bundleIdentifier = QStringLiteral("com.apple.mail"),
                                    .name = QStringLiteral("Mail"),
                                    .finishedLaunching = true,
                                    .hidden = false});
        desktop->activate(41);
    }

    void TearDown() override {
        // The terms notice's fetch holds the tracker until its refused connection is reported.
        EXPECT_TRUE(TestSupport::waitUntil([&] { return tracker.use_count() <= 2; }));
    }

    // How often the event was recorded, in that context and of that type.
    int recorded(TrackerEvent event, TrackerContext context, EventType type = EventType::user) const {
        return int(std::count_if(events.begin(), events.end(), [&](const RecordedEvent &recorded) {
            return recorded.event == event && recorded.context == context && recorded.type == type;
        }));
    }
    void settle() { QCoreApplication::processEvents(); }
    void signedInWithPermission() {
        monitor->axPermissions.set(true);
        monitor->focusOn(QStringLiteral("com.apple.mail"));
        account->isLoggedIn.set(true);
    }
    std::vector<PopoverCardKind> kinds(const MenuBarPopopverView &view) const {
        std::vector<PopoverCardKind> kinds;
        for (const Orthova::PopoverSlot &slot : view.currentLayout().slots)
            kinds.push_back(slot.kind);
        return kinds;
    }

    // The user's own LocalBackend, answering, with the popover's cards for a signed-in user.
    std::shared_ptr<Platform::LocalBackendAccess> readyBackendSignedIn() {
        auto backend =
            std::make_shared<Platform::LocalBackendAccess>(QUrl(QStringLiteral("http://127.0.0.1:9")), QString());
        backend->setReady("key");
        installBackend.emplace(Platform::LocalBackendAccess::slot(), backend);
        Orthova::registerPopoverCards(*registry);
        signedInWithPermission();
        return backend;
    }

    CallLog log = std::make_shared<QStringList>();
    std::vector<RecordedEvent> events;
    std::optional<ScopedService<Platform::LocalBackendAccess>> installBackend;
    std::optional<ScopedService<AppGroupDefaults>> installStore;
    std::shared_ptr<Platform::VirtualTaskClock> clock = std::make_shared<Platform::VirtualTaskClock>();
    ScopedService<Platform::TaskClock> installClock{Platform::TaskClock::slot(), clock};
    std::shared_ptr<testing::NiceMock<MockTracker>> tracker = std::make_shared<testing::NiceMock<MockTracker>>();
    ScopedService<Orthova::Tracker> installTracker{Orthova::Tracker::slot(), tracker};
    std::shared_ptr<QuietChecker> checker = std::make_shared<QuietChecker>();
    ScopedService<Orthova::Checker> installChecker{Orthova::Checker::slot(), checker};
    std::shared_ptr<CountingAXMonitor> monitor = std::make_shared<CountingAXMonitor>();
    ScopedService<Orthova::AXMonitor> installMonitor{Orthova::AXMonitor::slot(), monitor};
    std::shared_ptr<CountingAccountController> account = std::make_shared<CountingAccountController>();
    ScopedService<Orthova::AccountController> installAccount{Orthova::AccountController::slot(), account};
    std::shared_ptr<FakeUpdateController> updates = std::make_shared<FakeUpdateController>();
    ScopedService<Orthova::UpdateController> installUpdates{Orthova::UpdateController::slot(), updates};
    std::shared_ptr<RecordingSettingsController> settings = std::make_shared<RecordingSettingsController>();
    ScopedService<Orthova::SettingsController> installSettings{Orthova::SettingsController::slot(), settings};
    std::shared_ptr<RecordingOnboarding> onboarding = std::make_shared<RecordingOnboarding>();
    ScopedService<Orthova::OnboardingController> installOnboarding{Orthova::OnboardingController::slot(), onboarding};
    std::shared_ptr<FixedShortcuts> shortcuts = std::make_shared<FixedShortcuts>();
    ScopedService<Orthova::KeyboardShortcuts> installShortcuts{Orthova::KeyboardShortcuts::slot(), shortcuts};
    std::shared_ptr<RecordingEditorController> editor = std::make_shared<RecordingEditorController>(log);
    ScopedService<Orthova::EditorController> installEditor{Orthova::EditorController::slot(), editor};
    std::shared_ptr<FakePopoverController> popover = std::make_shared<FakePopoverController>(log);
    ScopedService<Orthova::MenuBarExtraController> installPopover{Orthova::MenuBarExtraController::slot(), popover};
    std::shared_ptr<Platform::SimulatedDesktop> desktop = Platform::SimulatedDesktop::create();
    ScopedService<Platform::AXBackend> installDesktop{Platform::AXBackend::slot(), desktop};
    std::shared_ptr<Platform::SimulatedWorkspace> workspace = std::make_shared<Platform::SimulatedWorkspace>(desktop);
    ScopedService<Platform::Workspace> installWorkspace{Platform::Workspace::slot(), workspace};
    ScopedService<Orthova::TermsUpdateJuly2026> installTerms{
        Orthova::TermsUpdateJuly2026::slot(),
        std::make_shared<Orthova::TermsUpdateJuly2026>(QUrl(QStringLiteral("http://127.0.0.1:9/")))};
    std::shared_ptr<RecordingAlertRunner> alerts = std::make_shared<RecordingAlertRunner>();
    ScopedService<Platform::AlertRunner> installAlerts{Platform::AlertRunner::slot(), alerts};
    std::shared_ptr<Orthova::PopoverCards> registry = std::make_shared<Orthova::PopoverCards>();
    ScopedService<Orthova::PopoverCards> installRegistry{Orthova::PopoverCards::slot(), registry};
};

// --- Footer -----------------------------------------------------------------------------------

TEST_F(PopoverCards, FiveTapsInARowOnTheHeartSwitchDebugModeAndPrivateLogging) {
    QObject follower;
    Orthova::followDebugModeInLogging(&follower);
    MBFooterView footer;
    const auto tapHeart = [&](int taps) {
        for (int tap = 0; tap < taps; ++tap) {
            QTest::mouseClick(footer.heartLabel(), Qt::LeftButton);
            clock->advance(100ms);
        }
    };
    EXPECT_EQ(footer.heartLabel()->text(), MBFooterView::heart(false));

    tapHeart(4);
    EXPECT_FALSE(store->debugMode());
    // A pause longer than a double click starts a new row: four and one make no five.
    clock->advance(2s);
    tapHeart(1);
    EXPECT_FALSE(store->debugMode());
    tapHeart(4);
    EXPECT_TRUE(store->debugMode());
    EXPECT_TRUE(Platform::Logging::revealsPrivateData());
    EXPECT_EQ(footer.heartLabel()->text(), QStringLiteral("\U0001F499"));
    MBFooterView debugFooter;
    debugFooter.setFixedWidth(356);
    saveOnPopoverFill(debugFooter, QStringLiteral("footer-debug"));

    tapHeart(5);
    EXPECT_FALSE(store->debugMode());
    EXPECT_FALSE(Platform::Logging::revealsPrivateData());
    EXPECT_EQ(footer.heartLabel()->text(), QStringLiteral("\u2764\uFE0F"));

    footer.setFixedWidth(356);
    saveOnPopoverFill(footer, QStringLiteral("footer"));
}

// --- Header -----------------------------------------------------------------------------------

TEST_F(PopoverCards, TheSpinnerTurnsOnlyWhileAnUpdateCheckRuns) {
    Orthova::MenuBarPopoverHeaderView header(updates, settings);
    Orthova::UpdateSpinnerView *spinner = header.spinner();
    EXPECT_EQ(spinner->opacity(), 0);
    EXPECT_FALSE(spinner->isVisibleTo(&header)) << "hidden from accessibility";

    updates->isCheckingForUpdates.set(true);
    EXPECT_EQ(spinner->opacity(), 1);
    EXPECT_TRUE(spinner->isVisibleTo(&header));
    clock->advance(750ms);
    EXPECT_DOUBLE_EQ(spinner->angle(), 180);
    clock->advance(750ms);
    EXPECT_NEAR(spinner->angle(), 0, 1e-9);

    updates->isCheckingForUpdates.set(false);
    EXPECT_EQ(spinner->opacity(), 0);
    EXPECT_FALSE(spinner->isVisibleTo(&header));
}

TEST_F(PopoverCards, EachOptionsItemCallsItsOwnerAndRecordsItsEvent) {
    Orthova::MenuBarPopoverHeaderView header(updates, settings);
    EXPECT_EQ(header.optionsButton()->objectName(), QStringLiteral("MenuBarPopUpDropdownButton"));
    std::unique_ptr<QMenu> menu(header.makeOptionsMenu(nullptr));
    const QList<QAction *> items = menu->actions();
    ASSERT_EQ(items.size(), 5);
    EXPECT_TRUE(items[3]->isSeparator());
    EXPECT_EQ(items[1]->objectName(), QStringLiteral("MenuBarPopUpFeedbackButton"));
    EXPECT_EQ(items[2]->objectName(), QStringLiteral("MenuBarPopUpSettingsButton"));
    EXPECT_EQ(items[4]->text(), Orthova::replacingPlaceholder(Orthova::LocalizedText::MenuBarPopoverQuit(), "Orthova"));

    items[0]->trigger();
    EXPECT_EQ(updates->userChecks, 1);
    EXPECT_EQ(recorded(TrackerEvent::clicked_check_updates, TrackerContext::menu_bar_popover), 1);

    items[1]->trigger();
    EXPECT_EQ(workspace->openedUrls(), std::vector{*Orthova::URL::desktopSurvey(QStringLiteral("Menu Bar Popover"))});
    EXPECT_EQ(recorded(TrackerEvent::opened_feedback_form, TrackerContext::menu_bar_popover), 1);
    {
        // A survey the browser did not take is not recorded.
        const auto refusing = std::make_shared<RecordingWorkspace>();
        refusing->opens = false;
        const ScopedService<Platform::Workspace> installRefusing(Platform::Workspace::slot(), refusing);
        items[1]->trigger();
        EXPECT_EQ(refusing->opened.size(), 1u);
        EXPECT_EQ(recorded(TrackerEvent::opened_feedback_form, TrackerContext::menu_bar_popover), 1);
    }

    items[2]->trigger();
    EXPECT_EQ(recorded(TrackerEvent::opened_settings, TrackerContext::menu_bar_popover), 1);
    settle();
    EXPECT_EQ(settings->tabs, std::vector<Orthova::SettingsTab>{Orthova::SettingsTab::general});

    items[4]->trigger();
    EXPECT_EQ(alerts->requests.size(), 1u);
    EXPECT_EQ(recorded(TrackerEvent::shown_quit_application_alert, TrackerContext::menu_bar_popover, EventType::system),
              1);
}

TEST_F(PopoverCards, TheHoverBackgroundFollowsTheMenuArea) {
    Orthova::MenuBarPopoverHeaderView header(updates, settings);
    header.setFixedWidth(356);
    Orthova::PopoverOptionsButton *options = header.optionsButton();
    const auto moveTo = [options](QPoint at) {
        QMouseEvent move(QEvent::MouseMove, at, options->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(options, &move);
    };
    moveTo(QPoint(2, 15));
    EXPECT_FALSE(options->isHovered()) << "beside the 40 × 30 area";
    moveTo(Orthova::PopoverOptionsButton::menuArea().center());
    EXPECT_TRUE(options->isHovered());
    saveOnPopoverFill(header, QStringLiteral("header-hovered"));
    updates->isCheckingForUpdates.set(true);
    saveOnPopoverFill(header, QStringLiteral("header-checking-hovered"));
}

// --- Editor card ------------------------------------------------------------------------------

TEST_F(PopoverCards, TheEditorLineShowsTheRecordedCombinationEscaped) {
    const QColor cta(0x12, 0x34, 0x56);
    const QString callToAction = QStringLiteral(" <span style=\"color:#123456\">%1</span>")
                                     .arg(Orthova::LocalizedText::MenuBarPopoverSectionEditorCta());
    struct LineCase {
        const char *name;
        std::optional<QString> combination;
        QString description;
        QString expected;
    };
    const LineCase cases[] = {
        {"none", std::nullopt, MBEditorCardView::defaultDescription(),
         Orthova::LocalizedText::MenuBarPopoverSectionEditorNoShortcutDescription().toHtmlEscaped()},
        {"a combination", QStringLiteral("Ctrl+Alt+Shift+L"), QStringLiteral("Press %{shortcut} now."),
         QStringLiteral("Press Ctrl+Alt+Shift+L now.")},
        {"no placeholder", QStringLiteral("Ctrl+E"), QStringLiteral("Use the shortcut."),
         QStringLiteral("Use the shortcut.")},
        {"markup", QStringLiteral("Ctrl+<"), QStringLiteral("Press %{shortcut} & go."),
         QStringLiteral("Press Ctrl+&lt; &amp; go.")},
    };
    for (const LineCase &line : cases)
        EXPECT_EQ(MBEditorCardView::shortcutDescription(line.combination, cta, line.description),
                  line.expected + callToAction)
            << line.name;
}

TEST_F(PopoverCards, TheEditorButtonsCloseThePopoverFirst) {
    monitor->axPermissions.set(true);
    shortcuts->description = QStringLiteral("Ctrl+<");
    MBEditorCardView card(monitor, settings, &MenuBarPopopverView::closeMenubarPopover);
    card.setFixedWidth(356);
    ASSERT_NE(card.descriptionLine(), nullptr);
    EXPECT_TRUE(card.descriptionLine()->text().contains(QStringLiteral("Ctrl+&lt;")));

    QTest::mouseClick(card.descriptionLine(), Qt::LeftButton);
    settle();
    EXPECT_EQ(settings->tabs, std::vector<Orthova::SettingsTab>{Orthova::SettingsTab::general});
    EXPECT_TRUE(log->isEmpty()) << "the popover stays open";

    QTest::mouseClick(card.button(), Qt::LeftButton);
    EXPECT_EQ(*log, QStringList({"close", "executeEditorShortcut menu_bar"}));
    saveOnPopoverFill(card, QStringLiteral("editor-permission"));

    log->clear();
    monitor->axPermissions.set(false);
    EXPECT_EQ(card.descriptionLine(), nullptr) << "no shortcut without the permission";
    QTest::mouseClick(card.button(), Qt::LeftButton);
    EXPECT_EQ(*log, QStringList({"close", "openEditor '' html=no event=none"}));
    ASSERT_EQ(recorded(TrackerEvent::opened_editor, TrackerContext::menu_bar), 1);
    EXPECT_EQ(events.back().appID, QStringLiteral("com.apple.mail"));
    saveOnPopoverFill(card, QStringLiteral("editor-no-permission"));
}

TEST_F(PopoverCards, ThePermissionsLayoutShowsAtOnceWhenItChangesWhileTheCardShows) {
    monitor->axPermissions.set(false);
    MBEditorCardView card(monitor, settings, &MenuBarPopopverView::closeMenubarPopover);
    card.setFixedWidth(356);
    card.show();
    const int withoutPermission = card.sizeHint().height();
    monitor->axPermissions.set(true);
    ASSERT_NE(card.descriptionLine(), nullptr);
    // Measured and drawn before the event loop turns: the popover sizes itself to it.
    EXPECT_TRUE(card.descriptionLine()->isVisible());
    EXPECT_TRUE(card.button()->isVisible());
    EXPECT_NE(card.sizeHint().height(), withoutPermission);
}

// --- Account, permission and pause ----------------------------------------------------------

TEST_F(PopoverCards, TheGrantButtonRecordsInTheHintContextThenOpensOnboarding) {
    Orthova::MBGrantAXPermissionsRowView row(onboarding);
    row.setFixedWidth(356);
    QTest::mouseClick(row.grantButton(), Qt::LeftButton);
    EXPECT_EQ(recorded(TrackerEvent::clicked_grant_permission, TrackerContext::menu_bar_hint), 1);
    EXPECT_EQ(recorded(TrackerEvent::clicked_grant_permission, TrackerContext::menu_bar_popover), 0);
    EXPECT_EQ(onboarding->steps, std::vector<Orthova::SetupStep>{Orthova::SetupStep::accessibility_3});

    saveOnPopoverFill(row, QStringLiteral("grant-permission"));
}

TEST_F(PopoverCards, TheAccountCardOpensLoginAndSignUpFromThePopover) {
    Orthova::MBUserAccountCardView accountCard;
    accountCard.setFixedWidth(356);
    QTest::mouseClick(accountCard.loginButton(), Qt::LeftButton);
    QTest::mouseClick(accountCard.signUpButton(), Qt::LeftButton);
    EXPECT_EQ(recorded(TrackerEvent::clicked_login_button, TrackerContext::menu_bar_popover), 1);
    EXPECT_EQ(recorded(TrackerEvent::clicked_sign_up_button, TrackerContext::menu_bar_popover), 1);
    ASSERT_EQ(workspace->openedUrls().size(), 2u);
    EXPECT_EQ(workspace->openedUrls()[0].adjusted(QUrl::RemoveQuery), Orthova::URL::appLoginPage());
    EXPECT_EQ(workspace->openedUrls()[1], Orthova::URL::registerPage());
    saveOnPopoverFill(accountCard, QStringLiteral("account"));
}

TEST_F(PopoverCards, EachPermissionRequestAsksTheDesktopOnce) {
    Orthova::requestAccessibilityPermissionWithPrompt();
    EXPECT_EQ(desktop->trustRequestCount(), 1);
    Orthova::requestAccessibilityPermissionWithPrompt();
    EXPECT_EQ(desktop->trustRequestCount(), 2);
}

TEST_F(PopoverCards, ThePauseMenuOffersSevenDurationsAroundOneSeparator) {
    Orthova::PauseCheckingViewModel model(Orthova::Checker::shared(), Orthova::AXMonitor::shared());
    Orthova::MBPauseCheckingRowView row(model, 20);
    row.setFixedWidth(332);
    std::unique_ptr<QMenu> menu(row.makeMenu(nullptr));
    const QList<QAction *> items = menu->actions();
    ASSERT_EQ(items.size(), 8);
    EXPECT_TRUE(items[2]->isSeparator());
    EXPECT_EQ(std::count_if(items.begin(), items.end(), [](QAction *item) { return item->isSeparator(); }), 1);
    EXPECT_EQ(items[0]->text(), Orthova::LocalizedText::MenuBarPopoverPauseForRestOfDay());
    EXPECT_EQ(items[1]->text(), Orthova::LocalizedText::MenuBarPopoverPauseCheckingUntilRestart());
    for (const auto &[index, number] : {std::pair{3, "5"}, {4, "10"}, {5, "15"}, {6, "30"}, {7, "1"}}) {
        EXPECT_TRUE(items[index]->text().contains(QString::fromLatin1(number))) << items[index]->text().toStdString();
        EXPECT_FALSE(items[index]->text().contains(QStringLiteral("%{"))) << items[index]->text().toStdString();
    }

    items[1]->trigger();
    EXPECT_EQ(checker->checkingPauseState.value(), Orthova::CheckingPauseState::pausedIndefinitely());
    EXPECT_EQ(recorded(TrackerEvent::selected_pause_checking, TrackerContext::menu_bar_popover), 1);

    // The label and the spacer take no click of their own: the row opens the menu.
    const QPoint onLabel(40, 10);
    EXPECT_EQ(row.childAt(onLabel), nullptr);
    QTest::mousePress(&row, Qt::LeftButton, {}, onLabel);
    ASSERT_NE(row.openedMenu(), nullptr);
    row.openedMenu()->close();

    saveOnPopoverFill(row, QStringLiteral("pause-row"));
}

TEST_F(PopoverCards, AButtonRowRunsItsActionOnAClickAnywhere) {
    int runs = 0;
    Orthova::MBButtonRowView row(Orthova::Images::iconReload(), QString(), [&runs] { ++runs; });
    row.setFixedWidth(300);
    QTest::mouseClick(&row, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseClick(&row, Qt::LeftButton, {}, QPoint(250, 10));
    EXPECT_EQ(runs, 2);
    Orthova::MBButtonRowView labelled(Orthova::Images::iconReload(), QStringLiteral("Reload <b>all</b>"), [] {});
    EXPECT_EQ(labelled.accessibleName(), QStringLiteral("Reload <b>all</b>"));
    EXPECT_EQ(labelled.findChild<QLabel *>()->textFormat(), Qt::PlainText);
}

TEST_F(PopoverCards, ACardShowsItsColourOrTheMaterial) {
    Orthova::MenuBarCardBackground *plain = Orthova::menuBarCardBackground(new QLabel(QStringLiteral("material")));
    Orthova::MenuBarCardBackground *coloured =
        Orthova::menuBarCardBackground(new QLabel(QStringLiteral("colour")), QStringLiteral("color-bgnd-error-subtle"));
    std::unique_ptr<QWidget> owners[] = {std::unique_ptr<QWidget>(plain), std::unique_ptr<QWidget>(coloured)};
    ASSERT_NE(plain->material(), nullptr);
    EXPECT_EQ(plain->material()->material(), Orthova::BackgroundBlurView::Material::popover);
    EXPECT_EQ(plain->material()->blendingMode(), Orthova::BackgroundBlurView::BlendingMode::withinWindow);
    EXPECT_EQ(coloured->material(), nullptr);
    EXPECT_EQ(plain->layout()->contentsMargins(), QMargins(12, 12, 12, 12));
    EXPECT_EQ(plain->cornerRadius(), 12);
}

// --- The column -------------------------------------------------------------------------------

TEST_F(PopoverCards, TheAccountBannerIsRecordedOncePerShowing) {
    monitor->axPermissions.set(true);
    monitor->focusOn(QStringLiteral("com.apple.mail"));
    MenuBarPopopverView view(popoverNeighboursOverSlots());
    ASSERT_NE(view.card(PopoverCardKind::userAccount), nullptr);
    EXPECT_EQ(recorded(TrackerEvent::shown_account_banner, TrackerContext::menu_bar_popover, EventType::system), 0)
        << "the popover is closed";

    Platform::NotificationCenter::defaultCenter().post(Orthova::NotificationName::menubarPopoverOpened());
    popover->setShown(true);
    EXPECT_EQ(recorded(TrackerEvent::shown_account_banner, TrackerContext::menu_bar_popover, EventType::system), 1);

    // A rebuild that keeps the card keeps its widget and records nothing.
    QWidget *accountCard = view.card(PopoverCardKind::userAccount);
    checker->status.set(Checker::Status(Checker::Status::Case::checking));
    checker->status.set(Checker::Status(Checker::Status::Case::done));
    settle();
    EXPECT_EQ(view.card(PopoverCardKind::userAccount), accountCard);
    EXPECT_EQ(recorded(TrackerEvent::shown_account_banner, TrackerContext::menu_bar_popover, EventType::system), 1);

    account->isLoggedIn.set(true);
    settle();
    EXPECT_EQ(view.card(PopoverCardKind::userAccount), nullptr);
    account->isLoggedIn.set(false);
    settle();
    EXPECT_EQ(recorded(TrackerEvent::shown_account_banner, TrackerContext::menu_bar_popover, EventType::system), 2)
        << "entering the open popover is a showing";

    popover->setShown(false);
    Platform::NotificationCenter::defaultCenter().post(Orthova::NotificationName::menubarPopoverOpened());
    EXPECT_EQ(recorded(TrackerEvent::shown_account_banner, TrackerContext::menu_bar_popover, EventType::system), 3);
}

TEST_F(PopoverCards, TheColumnFollowsItsNeighboursOncePerTurn) {
    signedInWithPermission();
    MenuBarPopopverView view(popoverNeighboursOverSlots());
    using Kind = PopoverCardKind;
    EXPECT_EQ(kinds(view), (std::vector{Kind::header, Kind::appCard, Kind::settings, Kind::editor, Kind::footer}));
    EXPECT_EQ(view.width(), 380);

    // An unknown stored server type reads as the cloud.
    store->setServerType(QStringLiteral("Cloud"));
    store->setDebugMode(true);
    popover->showRatingPrompt.set(true);
    EXPECT_EQ(kinds(view).size(), 5u) << "nothing changes before the event loop turns";
    settle();
    EXPECT_EQ(kinds(view), (std::vector{Kind::header, Kind::ratingPrompt, Kind::appCard, Kind::settings,
                                        Kind::debugSettings, Kind::editor, Kind::footer}));
    EXPECT_EQ(view.width(), 460);

    store->setServerType(QStringLiteral("local"));
    settle();
    EXPECT_EQ(view.currentLayout().slots[1].kind, Kind::message);
    EXPECT_EQ(view.card(Kind::editor), nullptr);
}

// The cause of every check's wait comes first, with the log's line, for as long as it lasts.
TEST_F(PopoverCards, ALocalBackendThatStopsAnsweringPutsItsCardFirst) {
    const auto backend = readyBackendSignedIn();
    checker->status.set(
        Checker::Status::error(OVCore::TextFieldError(OVCore::TextFieldErrorCategory::connectionError)));
    MenuBarPopopverView view(popoverNeighboursOverSlots());
    const auto message = [&] {
        return view.currentLayout().slots[1].message.value_or(Orthova::MessageCardParameters{});
    };
    ASSERT_EQ(view.currentLayout().slots[1].kind, PopoverCardKind::message);
    EXPECT_EQ(message().description, Orthova::LocalizedText::CheckerErrorConnectionError());

    const QString problem =
        QStringLiteral("LocalBackend does not answer after 3 restarts: LocalBackend 4321 ended (it crashed)");
    backend->setFailed(problem);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return message().description.contains(problem); }));
    EXPECT_EQ(message().type, Orthova::MessageBoxType::error);
    EXPECT_FALSE(message().button);
    saveOnPopoverFill(view, QStringLiteral("column-local-backend-down"));

    backend->setReady("key");
    EXPECT_TRUE(TestSupport::waitUntil(
        [&] { return message().description == Orthova::LocalizedText::CheckerErrorConnectionError(); }));
}

// A restart of the LocalBackend that takes more than two seconds says so; a quicker one shows
// nothing, and the note goes once it serves again.
TEST_F(PopoverCards, ALocalBackendStartingForMoreThanAMomentSaysSo) {
    const auto backend = readyBackendSignedIn();
    MenuBarPopopverView view(popoverNeighboursOverSlots());
    const auto starting = [&] {
        for (const Orthova::PopoverSlot &slot : view.currentLayout().slots)
            if (slot.message &&
                slot.message->description == Orthova::LocalizedText::MenuBarPopoverLocalBackendStarting())
                return true;
        return false;
    };
    backend->setStarting();
    QCoreApplication::processEvents();
    clock->advance(1900ms);
    QCoreApplication::processEvents();
    EXPECT_FALSE(starting());
    clock->advance(100ms);
    ASSERT_TRUE(TestSupport::waitUntil(starting));
    saveOnPopoverFill(view, QStringLiteral("column-local-backend-starting"));
    backend->setReady("key");
    EXPECT_TRUE(TestSupport::waitUntil([&] { return !starting(); }));
}

// What the user is offered while the desktop's setup for native windows waits: logging out
// for it, or turning it on again, each button asking the setup once.
TEST_F(PopoverCards, TheWindowServiceCardOffersWhatTheSetupWaitsFor) {
    struct RecordingSetup final : Platform::WindowServiceSetup {
        void turnOn() override { ++turnOns; }
        void logOut() override { ++logOuts; }
        int turnOns = 0;
        int logOuts = 0;
    };
    using Stage = Platform::WindowServiceSetup::Stage;
    const auto setup = std::make_shared<RecordingSetup>();
    const ScopedService<Platform::WindowServiceSetup> installSetup(Platform::WindowServiceSetup::slot(), setup);
    Orthova::registerPopoverCards(*registry);
    signedInWithPermission();
    MenuBarPopopverView view(popoverNeighboursOverSlots());
    EXPECT_NE(view.currentLayout().slots[1].kind, PopoverCardKind::message);

    const struct {
        Stage stage;
        const QString &(*description)();
        const QString &(*button)();
        int RecordingSetup::*asked;
        const char *render;
    } cases[] = {
        {Stage::afterNextLogin, &Orthova::LocalizedText::MenuBarPopoverShellExtensionAfterLogin,
         &Orthova::LocalizedText::MenuBarPopoverShellExtensionLogOut, &RecordingSetup::logOuts,
         "card-shell-extension-after-login"},
        {Stage::turnedOff, &Orthova::LocalizedText::MenuBarPopoverShellExtensionTurnedOff,
         &Orthova::LocalizedText::MenuBarPopoverShellExtensionTurnOn, &RecordingSetup::turnOns,
         "card-shell-extension-turned-off"},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.render);
        setup->stage.set(row.stage);
        ASSERT_TRUE(TestSupport::waitUntil([&] {
            const Orthova::PopoverSlot &slot = view.currentLayout().slots[1];
            return slot.message && slot.message->description == row.description();
        }));
        QWidget *card = view.card(PopoverCardKind::message);
        ASSERT_NE(card, nullptr);
        QAbstractButton *button = card->findChild<QAbstractButton *>();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), row.button());
        saveOnPopoverFill(view, QString::fromLatin1(row.render));
        button->click();
        EXPECT_EQ((*setup).*row.asked, 1);
    }
    EXPECT_EQ(setup->turnOns + setup->logOuts, 2) << "a button asked the setup for the other step";
    setup->stage.set(Stage::none);
    EXPECT_TRUE(TestSupport::waitUntil([&] { return view.currentLayout().slots[1].kind != PopoverCardKind::message; }));
}

TEST_F(PopoverCards, RegisteredCardsReplaceTheirStandIns) {
    signedInWithPermission();
    Orthova::PauseCheckingViewModel *handedModel = nullptr;
    registry->registerFactory(PopoverCardKind::settings,
                              [&handedModel](const Orthova::PopoverSlot &, const Orthova::PopoverCardContext &context) {
                                  handedModel = &context.pauseCheckingViewModel;
                                  return new QLabel(QStringLiteral("settings card"));
                              });
    MenuBarPopopverView view(popoverNeighboursOverSlots());
    EXPECT_EQ(handedModel, &view.pauseCheckingViewModel());
    EXPECT_EQ(view.card(PopoverCardKind::settings)->objectName(), QStringLiteral("MBSettingsCardView"));
    QWidget *standIn = view.card(PopoverCardKind::appCard);
    ASSERT_NE(standIn, nullptr);
    EXPECT_EQ(standIn->objectName(), QStringLiteral("MBAppCardView"));
    const QList<QLabel *> labels = standIn->findChildren<QLabel *>();
    ASSERT_FALSE(labels.isEmpty());
    EXPECT_TRUE(labels[0]->text().startsWith(QStringLiteral("MBAppCardView")));
}

// The whole popover in the states a new user meets.
TEST_F(PopoverCards, ColumnsRenderInTheirStates) {
    struct ColumnState {
        const char *name;
        std::function<void()> apply;
    };
    const ColumnState states[] = {
        {"signed-out", [&] { account->isLoggedIn.set(false); }},
        {"no-permission-chrome",
         [&] {
             monitor->axPermissions.set(false);
             monitor->focusOn(QStringLiteral("com.google.Chrome"));
         }},
        {"session-limit",
         [&] {
             checker->status.set(
                 Checker::Status::error(OVCore::TextFieldError(OVCore::TextFieldErrorCategory::sessionLimitExceeded)));
         }},
        {"local-server", [&] { store->setServerType(QStringLiteral("local")); }},
        {"debug-mode", [&] { store->setDebugMode(true); }},
    };
    for (const ColumnState &state : states) {
        signedInWithPermission();
        checker->status.set(Checker::Status());
        store->setServerType(QStringLiteral("cloud"));
        store->setDebugMode(false);
        state.apply();
        MenuBarPopopverView view(popoverNeighboursOverSlots());
        EXPECT_EQ(view.width(), 380);
        EXPECT_GT(view.height(), 200) << state.name;
        saveOnPopoverFill(view, QStringLiteral("column-") + QString::fromLatin1(state.name));
    }
}

}  // namespace

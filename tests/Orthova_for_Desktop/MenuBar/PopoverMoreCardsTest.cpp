// The popover's application, pause, settings and notice cards over recording seams on the
// virtual clock; each card is also rendered, light and dark, under test-output/menu-bar/.
#include "MenuBarFakes.h"
#include "MoreCardsFakes.h"
#include "OVCore/OVCoreTestSupport.h"
#include "Orthova_for_Desktop/AccountAndAnalytics/TermsUpdateJuly2026.h"
#include "Orthova_for_Desktop/AppGroup/LiveAppList.h"
#include "Orthova_for_Desktop/AppGroup/PreferenceKey.h"
#include "Orthova_for_Desktop/Assets/Appearance.h"
#include "Orthova_for_Desktop/Assets/Assets.h"
#include "Orthova_for_Desktop/Checker/EngineTextFieldRegistry.h"
#include "Orthova_for_Desktop/MenuBar/MBAppCardHeaderView.h"
#include "Orthova_for_Desktop/MenuBar/MBAppCardView.h"
#include "Orthova_for_Desktop/MenuBar/MBAppDownloadPromptCardView.h"
#include "Orthova_for_Desktop/MenuBar/MBAppNotSupportedCardView.h"
#include "Orthova_for_Desktop/MenuBar/MBCheckingPausedCardView.h"
#include "Orthova_for_Desktop/MenuBar/MBMessageCardView.h"
#include "Orthova_for_Desktop/MenuBar/MBSettingsCardView.h"
#include "Orthova_for_Desktop/MenuBar/MBSwitchRowView.h"
#include "Orthova_for_Desktop/MenuBar/MBTermsUpdateCardView.h"
#include "Orthova_for_Desktop/MenuBar/MBUpdateCardView.h"
#include "Orthova_for_Desktop/MenuBar/MenuBarHintView.h"
#include "Orthova_for_Desktop/MenuBar/MenuBarPopopverView.h"
#include "Orthova_for_Desktop/MenuBar/PauseCheckingViewModel.h"
#include "Orthova_for_Desktop/RecordingCheckerTasks.h"
#include "Orthova_for_Desktop/Seams/MenuBarHint.h"
#include "Orthova_for_Desktop/Seams/UpdateInstallButton.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/UIKit/KitButton.h"
#include "Orthova_for_Desktop/UIKit/Line.h"
#include "Orthova_for_Desktop/Utilities/NotificationNames.h"
#include "Orthova_for_Desktop/WebLinks/WebURLs.h"
#include "Platform/Accessibility/Simulated/SimulatedDesktop.h"
#include "Platform/Notifications/NotificationCenter.h"
#include "Platform/ServiceSlots/ServiceSlot.h"
#include "Platform/Tasks/VirtualTaskClock.h"
#include "Platform/Workspace/Simulated/SimulatedApplicationLocator.h"
#include "Platform/Workspace/Simulated/SimulatedWorkspace.h"
#include "PopoverFakes.h"
#include "PopoverRender.h"
#include "support/LogCapture.h"
#include "support/TemporarySettings.h"
#include "support/ViewRender.h"
#include "support/WaitFor.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QToolButton>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using Orthova::Appearance;
using Orthova::AppGroupDefaults;
using Orthova::AppInfo;
using Orthova::Checker;
using Orthova::MBAppCardView;
using Orthova::ScopedAppearance;
using Orthova::SupportedLanguageVariant;
using Orthova::TrackerContext;
using Orthova::TrackerEvent;
using Platform::ScopedService;
using namespace std::chrono_literals;

namespace {

// The cards' neighbours: the fakes in the slots.
Orthova::PopoverCardNeighbours cardNeighbours() {
    return {.checker = Orthova::Checker::shared(), .monitor = Orthova::AXMonitor::shared()};
}

// At the popover's content width, on its fill.
void saveMoreCardRender(QWidget &view, const QString &name) {
    view.setFixedWidth(Orthova::popoverWidth - 2 * Orthova::MenuBarPopopverView::padding);
    saveOnPopoverFill(view, name);
}

struct ToggleEvent {
    TrackerEvent event;
    std::optional<TrackerContext> context;
    std::optional<QString> appID;
    QVariantMap properties;
};

const QString mailID = QStringLiteral("com.apple.mail");
const QString writerID = QStringLiteral("org.example.Writer");

class PopoverMoreCards : public TemporarySettings<> {
protected:
    PopoverMoreCards() : TemporarySettings(QStringLiteral("test.popover-more-cards")) {}

    void SetUp() override {
        TemporarySettings::SetUp();
        installStore.emplace(AppGroupDefaults::slot(), store);
        ON_CALL(*tracker, trackAmplitudeEvent)
            .WillByDefault([this](TrackerEvent event, std::optional<TrackerContext> context, bool, auto,
                                  std::optional<QString> appID, QVariant, QVariantMap properties) {
                events.push_back({event, context, std::move(appID), std::move(properties)});
            });
    }

    // Runs what the cards queued on the main actor and on the engine's actor.
    void settle() {
        for (int turn = 0; turn < 5; ++turn)
            QCoreApplication::processEvents();
    }
    void focusOnField(const QString &bundleID, std::optional<QString> textFieldIdentifier) {
        monitor->focusOn(bundleID);
        Orthova::AXMonitor::Focus focus = *monitor->focus.value();
        focus.textFieldIdentifier = std::move(textFieldIdentifier);
        monitor->focus.set(focus);
    }
    void setEnabledApps(const QStringList &bundleIDs) {
        QList<AppInfo> apps;
        for (const QString &bundleID : bundleIDs)
            apps.append(AppInfo{bundleID});
        store->setEnabledAppList(apps);
    }

    std::vector<ToggleEvent> events;
    std::optional<ScopedService<AppGroupDefaults>> installStore;
    std::shared_ptr<Platform::VirtualTaskClock> clock = std::make_shared<Platform::VirtualTaskClock>();
    ScopedService<Platform::TaskClock> installClock{Platform::TaskClock::slot(), clock};
    std::shared_ptr<testing::NiceMock<MockTracker>> tracker = std::make_shared<testing::NiceMock<MockTracker>>();
    ScopedService<Orthova::Tracker> installTracker{Orthova::Tracker::slot(), tracker};
    std::shared_ptr<SwitchableChecker> checker = std::make_shared<SwitchableChecker>();
    ScopedService<Orthova::Checker> installChecker{Orthova::Checker::slot(), checker};
    std::shared_ptr<CountingAXMonitor> monitor = std::make_shared<CountingAXMonitor>();
    ScopedService<Orthova::AXMonitor> installMonitor{Orthova::AXMonitor::slot(), monitor};
    std::shared_ptr<RecordingCheckerTasks> checks = std::make_shared<RecordingCheckerTasks>();
    ScopedService<Orthova::CheckerTasks> installChecks{Orthova::CheckerTasks::slot(), checks};
    std::shared_ptr<LanguageRecordingTextFields> fields = std::make_shared<LanguageRecordingTextFields>();
    ScopedService<Orthova::OVCoreTextFields> installFields{Orthova::OVCoreTextFields::slot(), fields};
    std::shared_ptr<RecordingAssistantSidebar> sidebar = std::make_shared<RecordingAssistantSidebar>();
    ScopedService<Orthova::EditorAssistantController> installSidebar{Orthova::EditorAssistantController::slot(),
                                                                     sidebar};
    std::shared_ptr<FixedExtensionDetector> extensions = std::make_shared<FixedExtensionDetector>();
    ScopedService<Orthova::BrowserExtensionDetector> installExtensions{Orthova::BrowserExtensionDetector::slot(),
                                                                       extensions};
    std::shared_ptr<Platform::SimulatedDesktop> desktop = Platform::SimulatedDesktop::create();
    ScopedService<Platform::AXBackend> installDesktop{Platform::AXBackend::slot(), desktop};
    std::shared_ptr<Platform::SimulatedWorkspace> workspace = std::make_shared<Platform::SimulatedWorkspace>(desktop);
    ScopedService<Platform::Workspace> installWorkspace{Platform::Workspace::slot(), workspace};
    std::shared_ptr<Orthova::TermsUpdateJuly2026> terms =
        std::make_shared<Orthova::TermsUpdateJuly2026>(QUrl(QStringLiteral("http://127.0.0.1:9/")));
    ScopedService<Orthova::TermsUpdateJuly2026> installTerms{Orthova::TermsUpdateJuly2026::slot(), terms};
};

using MenuBarPopopverView = Orthova::MenuBarPopopverView;

// --- Current-application card ---------------------------------------------------------------

TEST_F(PopoverMoreCards, TheAppSwitchDisablesAtOnceAndEnablesWithACheck) {
    setEnabledApps({mailID});
    checker->status.set(Checker::Status::Case::checking);
    MBAppCardView card(AppInfo{mailID}, cardNeighbours(), [] {});
    ASSERT_TRUE(card.isAppEnabled());
    EXPECT_TRUE(card.switchRow()->toggle()->isChecked());

    card.switchRow()->toggle()->click();
    EXPECT_FALSE(card.isAppEnabled());
    EXPECT_FALSE(card.switchRow()->toggle()->isChecked());
    EXPECT_FALSE(store->enabledAppList().contains(AppInfo{mailID}));
    EXPECT_EQ(checker->status.value(), Checker::Status::Case::appDisabled);
    settle();
    EXPECT_TRUE(checks->requests.isEmpty());

    card.switchRow()->toggle()->click();
    EXPECT_TRUE(store->enabledAppList().contains(AppInfo{mailID}));
    EXPECT_TRUE(TestSupport::waitUntil([&] { return !checks->requests.isEmpty(); }));
    EXPECT_EQ(checks->requests, QStringList{QStringLiteral("check com.apple.mail sending")});

    ASSERT_EQ(events.size(), 2u);
    for (std::size_t index = 0; index < events.size(); ++index) {
        EXPECT_EQ(events[index].event, TrackerEvent::toggled_app);
        EXPECT_EQ(events[index].context, TrackerContext::menu_bar_popover);
        EXPECT_EQ(events[index].appID, mailID);
        EXPECT_EQ(events[index].properties, (QVariantMap{{QStringLiteral("value"), index == 1}}));
    }
}

TEST_F(PopoverMoreCards, TheLanguageMenuFollowsTheStoredListAndTheSidebarTheServerType) {
    struct Case {
        const char *serverType;  // nullptr: missing
        bool sidebar;
    };
    for (const Case &example :
         {Case{nullptr, true}, Case{"cloud", true}, Case{"Cloud", true}, Case{"local", false}, Case{"other", false}}) {
        SCOPED_TRACE(example.serverType ? example.serverType : "missing");
        if (example.serverType)
            store->setServerType(QString::fromLatin1(example.serverType));
        else
            store->defaults().removeObject(Orthova::PreferenceKey::serverType);
        setEnabledApps({writerID});
        MBAppCardView card(AppInfo{mailID}, cardNeighbours(), [] {});
        EXPECT_FALSE(card.showsLanguagePicker());
        EXPECT_EQ(card.showsSidebarButton(), example.sidebar);

        // Written elsewhere (the settings window): the card follows the stored list.
        setEnabledApps({writerID, mailID});
        EXPECT_TRUE(card.showsLanguagePicker());
    }
}

TEST_F(PopoverMoreCards, TheHeaderTellsFullFromBetaSupportAndTheTitleNamesTheApp) {
    const MBAppCardView full(AppInfo{mailID}, cardNeighbours(), [] {});
    EXPECT_EQ(full.header()->supportLine()->text(),
              Orthova::LocalizedText::MenuBarPopoverSectionAppStatusFullSupport());
    EXPECT_EQ(full.header()->betaBadge(), nullptr);
    const MBAppCardView beta(AppInfo{writerID}, cardNeighbours(), [] {});
    EXPECT_EQ(beta.header()->supportLine()->text(),
              Orthova::LocalizedText::MenuBarPopoverSectionAppStatusBetaSupport());
    EXPECT_NE(beta.header()->betaBadge(), nullptr);
    // Exact comparison: another case is another application.
    EXPECT_FALSE(Orthova::MBAppCardHeaderView::isFullySupported(QStringLiteral("com.apple.Mail")));

    const AppInfo mail{mailID};
    EXPECT_EQ(MBAppCardView::switchTitle(QStringLiteral("Check in %{appName}"), *Orthova::AXMonitor::shared(), mail),
              QStringLiteral("Check in ") + mail.localizedName());
    EXPECT_EQ(MBAppCardView::switchTitle(QStringLiteral("Check here"), *Orthova::AXMonitor::shared(), mail),
              QStringLiteral("Check here"));
    EXPECT_EQ(full.switchRow()->toggle()->objectName(),
              MBAppCardView::switchTitle(Orthova::LocalizedText::MenuBarPopoverSectionActiveApplicationToggleChecking(),
                                         *Orthova::AXMonitor::shared(), mail));
}

// The desktops' editors are one application: its card names the one in front, and follows the
// front to another of them; another application's card keeps its own name.
TEST_F(PopoverMoreCards, TheCardNamesTheProgramInFront) {
    const QString editorID = QStringLiteral("com.apple.TextEdit");
    desktop->launchApplication({91, editorID, QStringLiteral("KWrite")});
    desktop->launchApplication({92, editorID, QStringLiteral("Text Editor")});
    const auto focusOn = [&](pid_t pid) {
        monitor->focus.set(Orthova::AXMonitor::Focus{.app = {AppInfo{editorID}, *desktop->runningApplication(pid)}});
    };
    focusOn(91);
    const MBAppCardView card(AppInfo{editorID}, cardNeighbours(), [] {});
    EXPECT_EQ(card.header()->nameLabel()->text(), QStringLiteral("KWrite"));
    EXPECT_THAT(card.switchRow()->toggle()->objectName().toStdString(), testing::HasSubstr("KWrite"));
    focusOn(92);
    EXPECT_EQ(card.header()->nameLabel()->text(), QStringLiteral("Text Editor"));
    EXPECT_THAT(card.switchRow()->toggle()->objectName().toStdString(), testing::HasSubstr("Text Editor"));
    EXPECT_EQ(MBAppCardView(AppInfo{mailID}, cardNeighbours(), [] {}).header()->nameLabel()->text(),
              AppInfo{mailID}.localizedName());
}

// A program in front that never joined the accessibility bus (a Qt 5 editor that missed the
// bus's address as it started) is named so, rather than left unexplained.
TEST_F(PopoverMoreCards, TheHeaderSaysWhenTheApplicationInFrontDoesNotShowItsText) {
    const Platform::AXUIElement writer = desktop->launchApplication({90, writerID, QStringLiteral("Writer")});
    const auto focusOnWriter = [&] {
        monitor->focus.set(Orthova::AXMonitor::Focus{.app = {AppInfo{writerID}, *desktop->runningApplication(90)}});
    };
    focusOnWriter();
    EXPECT_EQ(MBAppCardView(AppInfo{writerID}, cardNeighbours(), [] {}).header()->supportLine()->text(),
              Orthova::LocalizedText::MenuBarPopoverSectionAppStatusBetaSupport());

    desktop->injectError(writer, QStringLiteral("AXRole"), Platform::AXError::noValue);
    focusOnWriter();
    const MBAppCardView card(AppInfo{writerID}, cardNeighbours(), [] {});
    EXPECT_EQ(card.header()->supportLine()->text(),
              Orthova::LocalizedText::MenuBarPopoverSectionAppStatusShowsNoText());
    // Another application's card is not the one in front's.
    EXPECT_EQ(MBAppCardView(AppInfo{mailID}, cardNeighbours(), [] {}).header()->supportLine()->text(),
              Orthova::LocalizedText::MenuBarPopoverSectionAppStatusFullSupport());

    // Started again, it joins the bus: the card the popover kept says so at the next focus.
    desktop->injectError(writer, QStringLiteral("AXRole"), Platform::AXError::success);
    focusOnWriter();
    EXPECT_EQ(card.header()->supportLine()->text(),
              Orthova::LocalizedText::MenuBarPopoverSectionAppStatusBetaSupport());
}

TEST_F(PopoverMoreCards, TheSelectedLanguageFallsBackThroughTheMotherTongueToEnglish) {
    store->setPreferredLanguageVariants({QStringLiteral("de-CH")});
    struct Case {
        std::optional<SupportedLanguageVariant> checkerLanguage;
        std::optional<QString> motherTongue;
        SupportedLanguageVariant expected;
        bool logsError;
    };
    const Case cases[] = {
        {SupportedLanguageVariant::fr, QStringLiteral("de"), SupportedLanguageVariant::fr, false},
        {std::nullopt, QStringLiteral("de"), SupportedLanguageVariant::de_ch, false},
        {std::nullopt, QStringLiteral("fr"), SupportedLanguageVariant::en_us, true},
        {std::nullopt, std::nullopt, SupportedLanguageVariant::en_us, true},
    };
    for (const Case &example : cases) {
        SCOPED_TRACE(example.motherTongue.value_or(QStringLiteral("no mother tongue")).toStdString());
        checker->language.set(example.checkerLanguage);
        if (example.motherTongue)
            store->setMotherTongue(*example.motherTongue);
        else
            store->defaults().removeObject(Orthova::PreferenceKey::motherTongue);
        LogCapture log({.category = QStringLiteral("MBAppCardView"), .lowest = Platform::LogLevel::Error});
        EXPECT_EQ(MBAppCardView::getSelectedLanguage(), example.expected);
        EXPECT_EQ(
            log.lines().contains(QStringLiteral("getSelectedLanguage > 🏁 > no language found > fallback to EN_US")),
            example.logsError);
    }
}

TEST_F(PopoverMoreCards, ALanguageChangeGoesToTheFocusedFieldThenChecksWhenEnabled) {
    MBAppCardView card(AppInfo{mailID}, cardNeighbours(), [] {});
    {
        LogCapture log({.category = QStringLiteral("MBAppCardView"), .lowest = Platform::LogLevel::Error});
        card.changeLanguage(SupportedLanguageVariant::de_de, std::nullopt);
        EXPECT_EQ(log.lines(),
                  QStringList{QStringLiteral("🏁 changeLanguage(to:textFieldInstanceID:) > no instance ID found")});
    }
    // A focus without identifier or element: the same error, nothing changed.
    focusOnField(mailID, std::nullopt);
    card.changeLanguage(SupportedLanguageVariant::de_de, std::nullopt);
    settle();
    EXPECT_EQ(checker->language.value(), std::nullopt);
    EXPECT_TRUE(fields->changes.isEmpty());

    focusOnField(mailID, QStringLiteral("field-1"));
    card.changeLanguage(SupportedLanguageVariant::de_de, QStringLiteral("field-1"));
    EXPECT_EQ(checker->language.value(), SupportedLanguageVariant::de_de);
    EXPECT_TRUE(TestSupport::waitUntil([&] { return !checks->requests.isEmpty(); }));
    EXPECT_EQ(fields->changes, QStringList{QStringLiteral("de-DE on field-1")});
    EXPECT_EQ(checks->requests, QStringList{QStringLiteral("check com.apple.mail sending")});

    checker->checkingEnabled = false;
    card.changeLanguage(SupportedLanguageVariant::fr, QStringLiteral("field-1"));
    EXPECT_TRUE(TestSupport::waitUntil([&] { return fields->changes.size() == 2; }));
    settle();
    EXPECT_EQ(checks->requests.size(), 1);
}

TEST_F(PopoverMoreCards, TheSidebarOpensHalfASecondAfterTheCloseUnlessCancelled) {
    QStringList calls;
    MBAppCardView card(AppInfo{mailID}, cardNeighbours(), [&] { calls << QStringLiteral("close"); });
    card.sidebarButton()->click();
    settle();
    EXPECT_EQ(calls, QStringList{QStringLiteral("close")});
    clock->advance(499ms);
    settle();
    EXPECT_TRUE(sidebar->sources.empty());
    clock->advance(1ms);
    EXPECT_TRUE(TestSupport::waitUntil([&] { return !sidebar->sources.empty(); }));
    EXPECT_EQ(sidebar->sources, std::vector{Orthova::EditorAssistantOpenSource::menuBar});

    Platform::CancellationSource cancel;
    card.openSidebar(cancel.token());
    settle();
    clock->advance(200ms);
    cancel.cancel();
    clock->advance(1s);
    settle();
    EXPECT_EQ(calls.size(), 2);
    EXPECT_EQ(sidebar->sources.size(), 1u);
}

TEST_F(PopoverMoreCards, RendersTheAppCard) {
    setEnabledApps({mailID});
    MBAppCardView full(AppInfo{mailID}, cardNeighbours(), [] {});
    saveMoreCardRender(full, QStringLiteral("app-card-full"));
    MBAppCardView beta(AppInfo{writerID}, cardNeighbours(), [] {});
    saveMoreCardRender(beta, QStringLiteral("app-card-beta"));
    store->setServerType(QStringLiteral("local"));
    MBAppCardView local(AppInfo{mailID}, cardNeighbours(), [] {});
    saveMoreCardRender(local, QStringLiteral("app-card-local-server"));
}

// --- Checking-paused card ------------------------------------------------------------------

TEST_F(PopoverMoreCards, ThePausedLineTellsUntilWhen) {
    using Card = Orthova::MBCheckingPausedCardView;
    const QTimeZone zone("Europe/Berlin");
    const QLocale previousLocale;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const auto at = [&](int hour, int minute, int second) {
        return QDateTime(QDate(2026, 12, 20), QTime(hour, minute, second), zone);
    };
    const QString untilText = QStringLiteral("Until %{time}");
    struct Case {
        const char *name;
        std::optional<QDateTime> until;
        QString expected;
    };
    const Case cases[] = {
        {"indefinitely", std::nullopt, Orthova::LocalizedText::MenuBarPopoverPauseCheckingUntilRestart()},
        {"17:45", at(17, 45, 0), QStringLiteral("Until 17:45")},
        {"midnight", at(0, 0, 0), Orthova::LocalizedText::MenuBarPopoverPauseForRestOfDay()},
        {"a second after midnight", at(0, 0, 1), Orthova::LocalizedText::MenuBarPopoverPauseForRestOfDay()},
        {"two seconds after midnight", at(0, 0, 2), QStringLiteral("Until 00:00")},
        // Another zone's reading of the same moment is still the local midnight.
        {"midnight read in UTC", at(0, 0, 1).toUTC(), Orthova::LocalizedText::MenuBarPopoverPauseForRestOfDay()},
    };
    for (const Case &example : cases) {
        SCOPED_TRACE(example.name);
        EXPECT_EQ(Card::pausedUntilText(example.until, zone, untilText), example.expected);
    }
    EXPECT_EQ(Card::pausedUntilText(at(17, 45, 0), zone, QStringLiteral("Paused for a while")),
              QStringLiteral("Paused for a while"));
    QLocale::setDefault(previousLocale);
}

TEST_F(PopoverMoreCards, ResumeCancelsTheScheduledEndAndResumesAtOnce) {
    Orthova::PauseCheckingViewModel model(Orthova::Checker::shared(), Orthova::AXMonitor::shared());
    model.pause(Orthova::PauseCheckingViewModel::PauseOption::fiveMinutes);
    ASSERT_EQ(checker->checkingPauseState.value().value, Orthova::CheckingPauseState::Case::pausedUntil);
    Orthova::MBCheckingPausedCardView card(model);
    EXPECT_NE(card.untilLabel()->text(), Orthova::LocalizedText::MenuBarPopoverPauseCheckingUntilRestart());

    card.resumeButton()->click();
    EXPECT_EQ(checker->checkingPauseState.value(), Orthova::CheckingPauseState::notPaused());
    // The cancelled end neither runs nor hands the focus back to the monitor.
    checker->checkingPauseState.set(Orthova::CheckingPauseState::pausedIndefinitely());
    clock->advance(10min);
    settle();
    EXPECT_EQ(checker->checkingPauseState.value(), Orthova::CheckingPauseState::pausedIndefinitely());
    EXPECT_EQ(monitor->focusTriggers, 0);
    EXPECT_EQ(card.untilLabel()->text(), Orthova::LocalizedText::MenuBarPopoverPauseCheckingUntilRestart());
    saveMoreCardRender(card, QStringLiteral("paused-card"));

    card.resumeButton()->click();
    EXPECT_EQ(checker->checkingPauseState.value(), Orthova::CheckingPauseState::notPaused());
}

// --- Settings card ---------------------------------------------------------------------------

TEST_F(PopoverMoreCards, PickyModeSetsEveryEngineFieldAndChecksOnlyWhenEnabled) {
    std::shared_ptr<OVCore::OVCoreEnvironment> environment;
    std::shared_ptr<Orthova::EngineTextFieldRegistry> registry;
    onActor([&] {
        environment = std::make_shared<OVCore::OVCoreEnvironment>(std::make_shared<NoNetworkHTTPClient>(), false,
                                                                  OVCore::OVCoreEnvironment::bundleFolder());
        registry = std::make_shared<Orthova::EngineTextFieldRegistry>(environment);
    });
    for (const QString &id : {QStringLiteral("a"), QStringLiteral("b")})
        ASSERT_TRUE(onActor([&]() -> QCoro::Task<std::shared_ptr<OVCore::TextField>> {
            co_return co_await registry->textField(testConfig(id));
        }));
    const auto levels = [&] {
        return onActor([&] {
            QStringList found;
            for (const std::shared_ptr<OVCore::TextField> &field : registry->textFields().items())
                found << field->config().value_or(OVCore::TextFieldConfig{}).checkLevel;
            return found;
        });
    };
    {
        ScopedService<Orthova::OVCoreTextFields> useRegistry(Orthova::OVCoreTextFields::slot(), registry);
        monitor->focusOn(mailID);
        Orthova::PauseCheckingViewModel model(Orthova::Checker::shared(), Orthova::AXMonitor::shared());
        Orthova::MBSettingsCardView card(model, cardNeighbours());
        EXPECT_CALL(*tracker, updateUserProperties()).Times(2);

        card.pickyRow()->toggle()->click();
        EXPECT_TRUE(store->globalPickyMode());
        EXPECT_TRUE(TestSupport::waitUntil([&] { return !checks->requests.isEmpty(); }));
        EXPECT_EQ(levels(), (QStringList{QStringLiteral("picky"), QStringLiteral("picky")}));
        EXPECT_EQ(checks->requests, QStringList{QStringLiteral("check com.apple.mail sending")});

        // Off is hidden-picky, never normal; with checking off no check follows.
        checker->checkingEnabled = false;
        card.pickyRow()->toggle()->click();
        EXPECT_FALSE(store->globalPickyMode());
        EXPECT_TRUE(TestSupport::waitUntil([&] {
            return levels() == QStringList{QStringLiteral("hidden-picky"), QStringLiteral("hidden-picky")};
        }));
        settle();
        EXPECT_EQ(checks->requests.size(), 1);
    }
    onActor([&] {
        registry.reset();
        environment.reset();
    });
}

TEST_F(PopoverMoreCards, TheAICursorRowShowsOnlyWithTheCloudServer) {
    Orthova::PauseCheckingViewModel model(Orthova::Checker::shared(), Orthova::AXMonitor::shared());
    for (const char *serverType : {"cloud", "Cloud", "local", "other"}) {
        SCOPED_TRACE(serverType);
        store->setServerType(QString::fromLatin1(serverType));
        Orthova::MBSettingsCardView card(model, cardNeighbours());
        const bool local = QByteArray(serverType) == "local" || QByteArray(serverType) == "other";
        EXPECT_EQ(card.aiCursorRow() == nullptr, local);
        if (!local)
            saveMoreCardRender(card, QStringLiteral("settings-card"));
        else
            saveMoreCardRender(card, QStringLiteral("settings-card-local-server"));
    }
    store->setServerType(QStringLiteral("cloud"));
    store->setHasAICursorEnabled(true);
    Orthova::MBSettingsCardView card(model, cardNeighbours());
    ASSERT_TRUE(card.aiCursorRow()->toggle()->isChecked());
    card.aiCursorRow()->toggle()->click();
    EXPECT_FALSE(store->hasAICursorEnabled());
    EXPECT_FALSE(card.aiCursorRow()->toggle()->isChecked());
    EXPECT_NE(card.pickyRow()->infoButton(), nullptr);
    card.pickyRow()->showInfoPopover();
    ASSERT_NE(card.pickyRow()->infoPopover(), nullptr);
    EXPECT_EQ(card.pickyRow()->infoPopover()->width(), Orthova::MBSwitchRowView::infoPopoverWidth);
    card.pickyRow()->infoPopover()->close();
}

// --- Application-not-supported card ----------------------------------------------------------

TEST_F(PopoverMoreCards, TheNotSupportedCardShowsSixInstalledAppsByPriorityThenName) {
    auto locator = std::make_shared<Platform::SimulatedApplicationLocator>();
    ScopedService<Platform::ApplicationLocator> useLocator(Platform::ApplicationLocator::slot(), locator);
    auto shortcuts = std::make_shared<FixedShortcuts>();
    ScopedService<Orthova::KeyboardShortcuts> useShortcuts(Orthova::KeyboardShortcuts::slot(), shortcuts);
    const QList<AppInfo> &supported = AppInfo::defaultEnabled();
    ASSERT_GE(supported.size(), 8);
    QList<AppInfo> installed = supported.mid(supported.size() - 8);
    for (const AppInfo &app : std::as_const(installed))
        locator->install(app.bundleID, {.name = app.localizedName(), .path = {}});
    std::stable_sort(installed.begin(), installed.end(), [](const AppInfo &a, const AppInfo &b) {
        return a.priority() != b.priority() ? a.priority() > b.priority() : a.localizedName() < b.localizedName();
    });

    // Without a focus, or without a running application's name: nothing at all.
    Orthova::MBAppNotSupportedCardView card(Orthova::AXMonitor::shared());
    EXPECT_TRUE(card.isEmpty());
    monitor->focusOn(QStringLiteral("org.example.Terminal"));
    EXPECT_TRUE(card.isEmpty());

    desktop->launchApplication({.pid = 52,
                                .bundleIdentifier = QStringLiteral("org.example.Terminal"),
                                .name = QStringLiteral("Terminal <b>"),
                                .finishedLaunching = true,
                                .hidden = false});
    desktop->activate(52);
    Orthova::AXMonitor::Focus focus = *monitor->focus.value();
    focus.app.runningApp = *workspace->frontmostApplication();
    monitor->focus.set(focus);
    ASSERT_FALSE(card.isEmpty());
    EXPECT_EQ(card.shownAppList(), installed.mid(0, 6));
    EXPECT_FALSE(card.showsShortcutRow());

    shortcuts->description = QStringLiteral("Ctrl+Alt+E");
    card.show();
    EXPECT_TRUE(card.showsShortcutRow());
    EXPECT_GT(card.sizeHint().height(), 0);
    saveMoreCardRender(card, QStringLiteral("not-supported-card"));
}

// --- Browser-extension prompt card -------------------------------------------------------------

TEST_F(PopoverMoreCards, TheExtensionPromptFollowsEachDetectionAndOpensTheBrowsersStore) {
    struct Case {
        const char *browser;
        std::vector<QUrl> opened;
        bool chromeEvent;
        bool logsError;
    };
    const Case cases[] = {
        {"com.google.Chrome", {Orthova::URL::chromeExtensionStorePage()}, true, false},
        {"org.mozilla.firefox", {*Orthova::URL::firefoxAddOnPage()}, false, false},
        {"com.microsoft.edgemac", {}, false, true},
    };
    for (const Case &example : cases) {
        SCOPED_TRACE(example.browser);
        const QString browser = QString::fromLatin1(example.browser);
        workspace = std::make_shared<Platform::SimulatedWorkspace>(desktop);
        ScopedService<Platform::Workspace> useWorkspace(Platform::Workspace::slot(), workspace);
        events.clear();
        extensions->installed = true;
        Orthova::MBAppDownloadPromptCardView card(browser);
        card.show();
        EXPECT_TRUE(TestSupport::waitUntil([&] { return extensions->asked.endsWith(browser); }));
        settle();
        EXPECT_FALSE(card.extensionNeedsActivation());
        EXPECT_FALSE(card.enableButton()->isVisibleTo(&card));

        // Removed meanwhile: the next opening of the popover finds it missing.
        extensions->installed = false;
        Platform::NotificationCenter::defaultCenter().post(Orthova::NotificationName::menubarPopoverOpened());
        EXPECT_TRUE(TestSupport::waitUntil([&] { return card.extensionNeedsActivation(); }));
        EXPECT_TRUE(card.enableButton()->isVisibleTo(&card));
        saveMoreCardRender(card, QStringLiteral("extension-prompt-%1").arg(browser));

        LogCapture log({.category = QStringLiteral("MBAppDownloadPromptCardView")});
        card.enableButton()->click();
        EXPECT_EQ(workspace->openedUrls(), example.opened);
        EXPECT_EQ(events.size(), example.chromeEvent ? 1u : 0u);
        if (example.chromeEvent) {
            EXPECT_EQ(events.front().event, TrackerEvent::clicked_install_chrome_extension);
            EXPECT_EQ(events.front().context, TrackerContext::menu_bar_hint);
        }
        EXPECT_EQ(log.lines().contains(QStringLiteral("promptToActivateExtension() > no link or action defined for ") +
                                       browser),
                  example.logsError);
    }
}

// --- Terms-update card -------------------------------------------------------------------------

TEST_F(PopoverMoreCards, TheTermsCardRecordsEachShowingAndAcceptsPastTheNoticeEnd) {
    const auto actions = [&] {
        QStringList found;
        for (const ToggleEvent &event : events) {
            EXPECT_EQ(event.event, TrackerEvent::menu_bar_interaction);
            EXPECT_EQ(event.context, TrackerContext::menu_bar_popover);
            EXPECT_EQ(event.properties.value(QStringLiteral("version")), QStringLiteral("july_2026"));
            found << event.properties.value(QStringLiteral("action")).toString() + QLatin1Char('/') +
                         event.properties.value(QStringLiteral("action_source"), QStringLiteral("-")).toString();
        }
        return found;
    };
    const QString acceptedKey = QStringLiteral("termsJuly2026Accepted");
    const auto accepted = [&] { return store->defaults().boolForKey(acceptedKey); };
    // Without a loaded window the end never counts as past.
    Orthova::MBTermsUpdateCardView card;
    card.show();
    EXPECT_EQ(actions(), QStringList{QStringLiteral("see_terms_notice/-")});
    EXPECT_FALSE(accepted());
    saveMoreCardRender(card, QStringLiteral("terms-card"));

    card.laterButton()->click();
    EXPECT_TRUE(store->termsJuly2026LastDismissed());
    EXPECT_FALSE(accepted());
    card.acceptButton()->click();
    EXPECT_TRUE(accepted());
    EXPECT_TRUE(terms->termsAccepted.value());
    EXPECT_EQ(actions(),
              (QStringList{QStringLiteral("see_terms_notice/-"), QStringLiteral("dismiss_terms_notice/within_notice"),
                           QStringLiteral("accept_terms_notice/within_notice")}));

    events.clear();
    store->defaults().removeObject(acceptedKey);
    terms->termsAccepted.set(false);
    const QTimeZone utc = QTimeZone::utc();
    terms->config.set(Orthova::TermsUpdateJuly2026::RemoteConfig{QDateTime(QDate(2026, 6, 1), QTime(0, 0), utc),
                                                                 QDateTime(QDate(2026, 8, 1), QTime(0, 0), utc)});
    card.hide();
    card.show();
    EXPECT_EQ(actions(), (QStringList{QStringLiteral("see_terms_notice/-"),
                                      QStringLiteral("accept_terms_notice/past_notice_end")}));
    // Stored, while the published acceptance (and with it the card) waits for the next load.
    EXPECT_TRUE(accepted());
    EXPECT_FALSE(terms->termsAccepted.value());
}

TEST_F(PopoverMoreCards, TheTermsDescriptionFillsEveryPlaceholderAndLinksOpenInTheBrowser) {
    const QString markdown = Orthova::MBTermsUpdateCardView::descriptionMarkdown(
        QStringLiteral("[a](%{tosLink}) [b](%{stLink}) [c](%{ppLink}) %{date} %{date} %{other}"));
    const QString terms = Orthova::URL::termsOfService().toString();
    EXPECT_EQ(markdown, QStringLiteral("[a](%1) [b](%1) [c](%2) %3 %3 %{other}")
                            .arg(terms, Orthova::URL::privacyPolicy().toString(),
                                 QLocale().toString(QDate(2026, 7, 21), QLocale::ShortFormat)));
    Orthova::MBTermsUpdateCardView card;
    Q_EMIT card.descriptionLabel()->linkActivated(terms);
    EXPECT_EQ(workspace->openedUrls(), std::vector{QUrl(terms)});
    // Made in the light appearance, the links take the dark one's colour when painted in it.
    const ScopedAppearance dark(Orthova::Appearance::dark);
    EXPECT_GT(TestSupport::pixelsOfColor(TestSupport::renderImage(*card.descriptionLabel()),
                                         Orthova::Assets::color(QStringLiteral("color-text-link-default"))),
              8);
}

// --- Update card -------------------------------------------------------------------------------

TEST_F(PopoverMoreCards, TheUpdateCardTakesItsInstallButtonFromTheFactory) {
    Orthova::MBUpdateCardView standIn;
    auto *button = qobject_cast<Orthova::KitButton *>(standIn.installButton());
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->modifier().isDisabled);
    EXPECT_EQ(button->text(), Orthova::LocalizedText::UpdaterInstall());
    saveMoreCardRender(standIn, QStringLiteral("update-card"));

    QWidget *made = nullptr;
    ScopedService<Orthova::UpdateInstallButton::Factory> useFactory(
        Orthova::UpdateInstallButton::factorySlot(),
        std::make_shared<Orthova::UpdateInstallButton::Factory>([&](Orthova::ButtonSize size) {
            EXPECT_EQ(size, Orthova::ButtonSize::small);
            return made = new QWidget;
        }));
    const Orthova::MBUpdateCardView card;
    EXPECT_EQ(card.installButton(), made);
}

// --- Hint bubble -------------------------------------------------------------------------------

TEST_F(PopoverMoreCards, TheHintBubblesLineStandsAtItsOffsetAndItsActionsRecordOnlyWhenSet) {
    Orthova::MenuBarHint hint;
    hint.title.set(QStringLiteral("Check your texts in Writer <b>"));
    hint.subtitle.set(QStringLiteral("Click here to switch it on"));
    hint.trackingId.set(QStringLiteral("enable_writer_hint"));
    Orthova::MenuBarHintView view(hint);
    view.adjustSize();
    EXPECT_EQ(view.width(), Orthova::MenuBarHintView::hintWidth);
    for (const qreal offset : {0.0, 50.0}) {
        hint.lineOffsetX.set(offset);
        view.adjustSize();
        for (const bool down : {false, true}) {
            view.setPointsDown(down);
            view.layout()->activate();
            view.adjustSize();
            const QPoint line = view.line()->mapTo(&view, QPoint(0, 0));
            EXPECT_EQ(line.x(), 20 + int(offset));
            EXPECT_EQ(line.y() > 0, down);
            for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
                const ScopedAppearance look(appearance);
                TestSupport::saveRender(
                    view, QStringLiteral("menu-bar/hint-offset-%1-%2-%3.png")
                              .arg(int(offset))
                              .arg(down ? QStringLiteral("down") : QStringLiteral("up"),
                                   appearance == Appearance::light ? QStringLiteral("light") : QStringLiteral("dark")));
            }
        }
    }

    view.handleTap();
    view.closeButton()->click();
    EXPECT_TRUE(events.empty());

    QStringList calls;
    hint.clickAction = [&] { calls << QStringLiteral("click"); };
    hint.closeAction = [&] { calls << QStringLiteral("close"); };
    monitor->focusOn(writerID);
    view.handleTap();
    view.closeButton()->click();
    EXPECT_EQ(calls, (QStringList{QStringLiteral("click"), QStringLiteral("close")}));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].event, TrackerEvent::clicked_hint);
    EXPECT_EQ(events[0].context, TrackerContext::menu_bar_hint);
    EXPECT_EQ(events[0].appID, writerID);
    EXPECT_TRUE(events[0].properties.isEmpty());
    EXPECT_EQ(events[1].event, TrackerEvent::closed_hint);
    EXPECT_EQ(events[1].appID, std::nullopt);
    EXPECT_EQ(events[1].properties,
              (QVariantMap{{QStringLiteral("tracking_id"), QStringLiteral("enable_writer_hint")}}));
}

// --- Message card -----------------------------------------------------------------------------

TEST_F(PopoverMoreCards, EachMessageTypeHasItsColourPairAndALongMessageWraps) {
    using Type = Orthova::MBMessageCardView::MessageCardBoxType;
    const std::pair<Type, const char *> types[] = {
        {Type::success, "success"}, {Type::error, "error"}, {Type::info, "info"}, {Type::warning, "warning"}};
    for (const auto &[type, name] : types) {
        EXPECT_EQ(Orthova::MBMessageCardView::backgroundColor(type), QStringLiteral("color-bgnd-%1-subtle").arg(name));
        EXPECT_EQ(Orthova::MBMessageCardView::textColor(type), QStringLiteral("color-text-%1-bold").arg(name));
        Orthova::MBMessageCardView card(
            type, QStringLiteral("The %1 message.").arg(name),
            type == Type::error ? new Orthova::KitButton(Orthova::PrimaryButton{}, "Retry") : nullptr);
        saveMoreCardRender(card, QStringLiteral("message-%1").arg(name));
    }
    Orthova::MBMessageCardView shortCard(Type::info, QStringLiteral("Short."));
    Orthova::MBMessageCardView longCard(Type::info,
                                        QString(QStringLiteral("A long message that wraps. ")).repeated(12));
    saveMoreCardRender(shortCard, QStringLiteral("message-short"));
    saveMoreCardRender(longCard, QStringLiteral("message-long"));
    EXPECT_GT(longCard.height(), 2 * shortCard.height());
    EXPECT_TRUE(longCard.descriptionLabel()->wordWrap());
}

}  // namespace

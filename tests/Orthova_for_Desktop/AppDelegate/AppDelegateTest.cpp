#include "Orthova_for_Desktop/AppDelegate/AppDelegate.h"
#include "Orthova_for_Desktop/AppDelegate/OrthovaDesktopApp.h"
#include "Orthova_for_Desktop/AppDelegateFakes.h"
#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/Languages/PreferredUserLanguage.h"
#include "Orthova_for_Desktop/MockLaunchWindowController.h"
#include "Orthova_for_Desktop/MockTracker.h"
#include "Orthova_for_Desktop/Seams/AccountController.h"
#include "Orthova_for_Desktop/Seams/EditorController.h"
#include "Orthova_for_Desktop/Seams/InstallationController.h"
#include "Orthova_for_Desktop/Seams/MenuBarExtraController.h"
#include "Orthova_for_Desktop/Seams/Tracker.h"
#include "Orthova_for_Desktop/Utilities/Bundle.h"
#include "Platform/Application/InstanceMessage.h"
#include "Platform/Logging/Logger.h"
#include "Platform/Network/URLError.h"
#include "Platform/Tasks/Sleep.h"
#include "Platform/UserDefaults/UserDefaults.h"
#include "SlotDelegateNeighbours.h"
#include "TNExperimentation/ExperimentationController.h"
#include "TNNetworking/NetworkingError.h"
#include "support/LogCapture.h"
#include "support/RunTask.h"
#include "support/ScriptedNetworking.h"

#include <QCoreApplication>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <mutex>
#include <stdexcept>

using namespace Platform;
using namespace Orthova;

namespace {

using namespace std::chrono_literals;
using testing::Eq;
using testing::IsEmpty;
using testing::Optional;
using testing::Property;
using testing::StrictMock;

QCoro::Task<void> noteAsync(std::shared_ptr<Journal> journal, QString entry) {
    journal->add(entry);
    co_return;
}

QCoro::Task<void> failAfterNoting(std::shared_ptr<Journal> journal, QString entry) {
    journal->add(entry);
    throw std::runtime_error("disk full");
    co_return;
}

QCoro::Task<AccountCheckResult> checkAfterAWait(std::shared_ptr<Journal> journal) {
    journal->add("checkAccountStatus() started");
    co_await sleepFor(10ms);
    journal->add("checkAccountStatus() finished");
    co_return AccountCheckResult::free;
}

// Notes when the start-up sequence runs.
class JournalingAppDelegate : public AppDelegate {
public:
    explicit JournalingAppDelegate(std::shared_ptr<Journal> journal)
        : AppDelegate(delegateNeighboursOverSlots()), m_journal(std::move(journal)) {}
    QCoro::Task<void> setupAfterInstallation() override { return noteAsync(m_journal, "setupAfterInstallation()"); }

private:
    std::shared_ptr<Journal> m_journal;
};

// Every shared object the delegate reaches is a strict fake.
class AppDelegateTest : public testing::Test {
protected:
    void SetUp() override { Logging::addSink(journal); }
    void TearDown() override { Logging::removeSink(journal); }

    QString line(const char *what) const {
        return QStringLiteral("🚀 Orthova %1 %2").arg(Bundle::main().versionString(), QString::fromUtf8(what));
    }

    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    std::shared_ptr<StrictMock<MockTracker>> tracker = std::make_shared<StrictMock<MockTracker>>();
    std::shared_ptr<StrictMock<FakeInstallationController>> installation =
        std::make_shared<StrictMock<FakeInstallationController>>();
    std::shared_ptr<StrictMock<FakeAccountController>> account = std::make_shared<StrictMock<FakeAccountController>>();
    std::shared_ptr<StrictMock<FakeEditorController>> editor = std::make_shared<StrictMock<FakeEditorController>>();
    std::shared_ptr<StrictMock<MockLaunchWindowController>> launchWindow =
        std::make_shared<StrictMock<MockLaunchWindowController>>();
    std::shared_ptr<StrictMock<FakeMenuBarExtraController>> menuBar =
        std::make_shared<StrictMock<FakeMenuBarExtraController>>();

    ScopedService<Tracker> scopedTracker{Tracker::slot(), tracker};
    ScopedService<InstallationController::Factory> scopedInstallation{
        InstallationController::factorySlot(),
        std::make_shared<InstallationController::Factory>([this] { return installation; })};
    ScopedService<AccountController> scopedAccount{AccountController::slot(), account};
    ScopedService<EditorController> scopedEditor{EditorController::slot(), editor};
    ScopedService<LaunchWindowController> scopedLaunchWindow{LaunchWindowController::slot(), launchWindow};
    ScopedService<MenuBarExtraController> scopedMenuBar{MenuBarExtraController::slot(), menuBar};
};

// Launch: init → will finish (configuration, identification, "launched_app") → after the
// callback, the two tasks; the start-up sequence runs once whether the installation throws.
class AppDelegateLaunch : public AppDelegateTest, public testing::WithParamInterface<bool> {};

TEST_P(AppDelegateLaunch, RunsInOrderAndReachesTheStartUpSequenceOnce) {
    const bool installationThrows = GetParam();
    auto note = [this](const char *entry) {
        return testing::InvokeWithoutArgs([this, entry] { journal->add(entry); });
    };
    EXPECT_CALL(*tracker, configureAmplitude()).WillOnce(note("configureAmplitude()"));
    EXPECT_CALL(*tracker, configureSentry()).WillOnce(note("configureSentry()"));
    EXPECT_CALL(*installation, identifyUserIfInstallingFromDiskImage())
        .WillOnce(note("identifyUserIfInstallingFromDiskImage()"));
    EXPECT_CALL(*tracker, trackAmplitudeEvent(TrackerEvent(TrackerEvent::launched_app),
                                              Optional(TrackerContext(TrackerContext::lifecycle)), false,
                                              Tracker::EventType(Tracker::EventType::user), Eq(std::nullopt),
                                              Property(&QVariant::isValid, false), IsEmpty()))
        .WillOnce(note("launched_app"));
    EXPECT_CALL(*tracker, refreshBrowserExtensionState()).WillOnce([this] {
        return noteAsync(journal, "refreshBrowserExtensionState()");
    });
    EXPECT_CALL(*installation, installIfNeeded()).WillOnce([this, installationThrows] {
        return installationThrows ? failAfterNoting(journal, "installIfNeeded()")
                                  : noteAsync(journal, "installIfNeeded()");
    });

    const auto delegate = std::make_shared<JournalingAppDelegate>(journal);
    delegate->applicationWillFinishLaunching();
    journal->add("returned");
    ASSERT_TRUE(TestSupport::waitUntil([&] { return journal->contains("setupAfterInstallation()"); }));
    QCoreApplication::processEvents();

    QStringList expected{line("launching"),
                         line("will finish launching"),
                         "configureAmplitude()",
                         "configureSentry()",
                         "identifyUserIfInstallingFromDiskImage()",
                         "launched_app",
                         "returned",
                         "refreshBrowserExtensionState()",
                         "installIfNeeded()"};
    if (installationThrows)
        expected << "❌ applicationWillFinishLaunching(_:) > Self-copy failed: disk full";
    expected << "setupAfterInstallation()";
    EXPECT_EQ(journal->entries(), expected);
}

INSTANTIATE_TEST_SUITE_P(Installation, AppDelegateLaunch, testing::Bool(),
                         [](const testing::TestParamInfo<bool> &info) { return info.param ? "Throws" : "Returns"; });

struct ColourExperiment {
    using Value = QString;
    static inline const QString key = QStringLiteral("colour");
    static inline const QString defaultValue = QStringLiteral("grey");
    static inline const QString alternateValue = QStringLiteral("blue");
    static QString decode(const QString &text) { return text; }
};

// The experiments' payloads reach the tracker, and the first load logs its outcome.
class AppDelegateExperiments : public AppDelegateTest {
protected:
    void SetUp() override {
        AppDelegateTest::SetUp();
        auto opened = UserDefaults::open(QStringLiteral("AppDelegateExperiments"));
        ASSERT_TRUE(opened);
        suite = std::move(*opened);
        experiments = std::make_shared<TNExperimentation::ExperimentationController>(networking, *suite);
        // The suite lives for the whole run; each case starts without saved experiments.
        experiments->clearCache();
        scopedExperiments.emplace(TNExperimentation::ExperimentationController::slot(), experiments);
    }

    std::shared_ptr<ScriptedNetworking> networking = std::make_shared<ScriptedNetworking>();
    std::unique_ptr<UserDefaults> suite;
    std::shared_ptr<TNExperimentation::ExperimentationController> experiments;
    std::optional<ScopedService<TNExperimentation::ExperimentationController>> scopedExperiments;
};

TEST_F(AppDelegateExperiments, PayloadsGoToTheTrackerAndALoadIsLogged) {
    using namespace TNExperimentation;
    networking->script({{R"({"abExperimentsInfo": {"colour": {"variant": "red"}}})"}});
    EXPECT_CALL(*tracker,
                trackAssignment(testing::Field(&AssignmentPayload::setExperiments,
                                               testing::ElementsAre(testing::Pair("[TN Experiment] colour", "red")))));
    const auto delegate = std::make_shared<AppDelegate>(delegateNeighboursOverSlots());
    delegate->setupExperiments();
    EXPECT_EQ(delegate->subscriptions.size(), 2u);
    ASSERT_TRUE(TestSupport::waitUntil(
        [&] { return journal->contains("🧪 Experimentation has been set up successfully."); }));

    EXPECT_CALL(*tracker, trackExposure(ExposurePayload("colour", "red")));
    EXPECT_EQ(ExperimentationController::value<ColourExperiment>(), "red");
}

TEST_F(AppDelegateExperiments, AConnectionProblemIsOnlyLoggedAndOtherFailuresReported) {
    using TNNetworking::NetworkingError;
    const NetworkingError offline(NetworkingError::Category::requestFailed,
                                  std::make_exception_ptr(URLError(URLError::timedOut)));
    const NetworkingError refused(NetworkingError::Category::invalidStatusCode, {}, 500);
    networking->script({{{}, {}, std::make_exception_ptr(offline)}, {{}, {}, std::make_exception_ptr(refused)}});
    LogCapture reports({.category = "Tracker"});

    std::make_shared<AppDelegate>(delegateNeighboursOverSlots())->setupExperiments();
    const QString offlineLine = "🧪❌ Failed to load Experimentation:\n" + offline.description();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return journal->contains(offlineLine); }));
    EXPECT_TRUE(reports.lines().isEmpty());

    std::make_shared<AppDelegate>(delegateNeighboursOverSlots())->setupExperiments();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !reports.lines().isEmpty(); }));
    EXPECT_TRUE(reports.lines().at(0).startsWith("❌ 🧪 Failed to set up the Experimentation\n\t"));
    EXPECT_TRUE(reports.lines().at(0).endsWith(refused.description()));
}

// An answer without experiments fails the fetch, but that is no networking error: nothing is said.
TEST_F(AppDelegateExperiments, AnEmptyAnswerStaysSilent) {
    networking->script({{R"({"abExperimentsInfo": {}})"}});
    EXPECT_CALL(*tracker, trackAssignment(testing::_));
    LogCapture reports({.category = "Tracker"});
    LogCapture controller({.category = "Controller"});
    std::make_shared<AppDelegate>(delegateNeighboursOverSlots())->setupExperiments();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return controller.lines().contains("Saved 0 experiments to cache"); }))
        << controller.lines().join(u'\n').toStdString();
    QCoreApplication::processEvents();
    EXPECT_TRUE(reports.lines().isEmpty());
    for (const QString &entry : journal->entries())
        EXPECT_FALSE(entry.startsWith(u"🧪")) << entry.toStdString();
}

// The start-up sequence presets the mother tongue from the current locale before it returns.
TEST_F(AppDelegateExperiments, StartUpSetsTheLanguageDefaultsForTheCurrentLocale) {
    networking->script({{R"({"abExperimentsInfo": {"colour": {"variant": "red"}}})"}});
    EXPECT_CALL(*tracker, trackAssignment(testing::_));
    // The rest of the sequence reaches these too.
    EXPECT_CALL(*menuBar, setup());
    EXPECT_CALL(*launchWindow, showLaunchWindow(testing::_, testing::_)).Times(testing::AnyNumber());
    EXPECT_CALL(*tracker,
                trackAmplitudeEvent(testing::_, testing::_, testing::_, testing::_, testing::_, testing::_, testing::_))
        .Times(testing::AnyNumber());
    AppGroupDefaults &store = *AppGroupDefaults::shared();
    store.defaults().removeObject(QStringLiteral("motherTongue"));
    // A stored list is kept, so no geo-IP request leaves the test.
    store.setPreferredLanguages({PreferredUserLanguage::fr});
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Switzerland));

    const auto delegate = std::make_shared<AppDelegate>(delegateNeighboursOverSlots());
    TestSupport::runToCompletion(delegate->setupAfterInstallation());
    QLocale::setDefault(previous);
    EXPECT_EQ(store.defaults().stringForKey(QStringLiteral("motherTongue")), QStringLiteral("de"));
    EXPECT_EQ(store.preferredLanguages(), QList<PreferredUserLanguage>{PreferredUserLanguage::fr});
    ASSERT_TRUE(TestSupport::waitUntil(
        [&] { return journal->contains("🧪 Experimentation has been set up successfully."); }));
}

TEST_F(AppDelegateTest, DidFinishLaunchingLogsItsLine) {
    const auto delegate = std::make_shared<AppDelegate>(delegateNeighboursOverSlots());
    delegate->applicationDidFinishLaunching();
    EXPECT_EQ(journal->entries(), (QStringList{line("launching"), line("did finish launching")}));
}

struct ReopenCase {
    const char *name;
    bool showMenuBarExtrasIcon;
    bool isLoggedIn;
    bool opensEditor;
};

void PrintTo(const ReopenCase &reopenCase, std::ostream *out) { *out << reopenCase.name; }

class AppDelegateReopen : public AppDelegateTest, public testing::WithParamInterface<ReopenCase> {};

TEST_P(AppDelegateReopen, FirstReopenOnlyMarksTheLaunchThenOpensEditorOrWelcomeWindow) {
    AppGroupDefaults::shared()->setShowMenuBarExtrasIcon(GetParam().showMenuBarExtrasIcon);
    account->isLoggedIn.set(GetParam().isLoggedIn);
    const auto delegate = std::make_shared<AppDelegate>(delegateNeighboursOverSlots());

    EXPECT_TRUE(delegate->applicationShouldHandleReopen(false));
    EXPECT_TRUE(delegate->isUserLaunch);
    testing::Mock::VerifyAndClearExpectations(editor.get());
    testing::Mock::VerifyAndClearExpectations(launchWindow.get());

    if (GetParam().opensEditor) {
        EXPECT_CALL(*editor, openEditor(Eq(std::nullopt), false, Eq(std::nullopt)));
        EXPECT_CALL(*tracker, trackAmplitudeEvent(TrackerEvent(TrackerEvent::opened_editor),
                                                  Optional(TrackerContext(TrackerContext::lifecycle)), false,
                                                  Tracker::EventType(Tracker::EventType::user), Eq(std::nullopt),
                                                  Property(&QVariant::isValid, false), IsEmpty()));
    } else {
        EXPECT_CALL(*launchWindow, showLaunchWindow(true, QString("dock_icon")));
    }
    EXPECT_TRUE(delegate->applicationShouldHandleReopen(true));
}

INSTANTIATE_TEST_SUITE_P(Cases, AppDelegateReopen,
                         testing::Values(ReopenCase{"iconShownSignedIn", true, true, true},
                                         ReopenCase{"iconShownSignedOut", true, false, false},
                                         ReopenCase{"iconHiddenSignedIn", false, true, false},
                                         ReopenCase{"iconHiddenSignedOut", false, false, false}),
                         [](const testing::TestParamInfo<ReopenCase> &info) { return info.param.name; });

TEST_F(AppDelegateTest, BecomingActiveAwaitsTheAccountCheckAfterTheCallback) {
    EXPECT_CALL(*account, checkAccountStatus()).WillOnce([this] { return checkAfterAWait(journal); });
    const auto delegate = std::make_shared<AppDelegate>(delegateNeighboursOverSlots());

    delegate->applicationDidBecomeActive();
    EXPECT_FALSE(journal->contains("checkAccountStatus() started"));
    EXPECT_TRUE(TestSupport::waitUntil([&] { return journal->contains("checkAccountStatus() finished"); }));
}

TEST_F(AppDelegateTest, ResigningCancelsAndClearsTheAlignmentTaskAndClosesThePopover) {
    const CancellationSource alignment;
    menuBar->popoverAlignmentTask = alignment;
    EXPECT_CALL(menuBar->fakePopover, close());
    const auto delegate = std::make_shared<AppDelegate>(delegateNeighboursOverSlots());

    delegate->applicationWillResignActive();
    EXPECT_TRUE(alignment.isCancelled());
    EXPECT_EQ(menuBar->popoverAlignmentTask, std::nullopt);
}

TEST_F(AppDelegateTest, ResigningWithoutAlignmentTaskClosesThePopover) {
    EXPECT_CALL(menuBar->fakePopover, close());
    std::make_shared<AppDelegate>(delegateNeighboursOverSlots())->applicationWillResignActive();
}

// The application type turns state changes and later starts into the delegate's callbacks.
TEST_F(AppDelegateTest, DesktopAppMapsApplicationStateToActivation) {
    OrthovaDesktopApp desktopApp(delegateNeighboursOverSlots());
    desktopApp.applicationStateChanged(Qt::ApplicationInactive);

    EXPECT_CALL(*account, checkAccountStatus()).WillOnce([this] { return checkAfterAWait(journal); });
    desktopApp.applicationStateChanged(Qt::ApplicationActive);
    desktopApp.applicationStateChanged(Qt::ApplicationActive);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return journal->contains("checkAccountStatus() finished"); }));

    EXPECT_CALL(menuBar->fakePopover, close());
    desktopApp.applicationStateChanged(Qt::ApplicationInactive);
    desktopApp.applicationStateChanged(Qt::ApplicationHidden);
}

TEST_F(AppDelegateTest, DesktopAppTakesALaterStartAsReopen) {
    AppGroupDefaults::shared()->setShowMenuBarExtrasIcon(false);
    OrthovaDesktopApp desktopApp(delegateNeighboursOverSlots());
    desktopApp.instanceMessageReceived({InstanceMessage::Kind::reopen});

    EXPECT_CALL(*launchWindow, showLaunchWindow(true, QString("dock_icon")));
    desktopApp.instanceMessageReceived({InstanceMessage::Kind::reopen});
}

}  // namespace

#pragma once

// One enabled host application with a focused text area on a simulated desktop, the real
// checker, its task actor and engine text fields over the bundled engine script, and fakes
// for the account, the analytics and the monitor, on virtual time. The checking server is
// whatever a test gives as the cloud address.

#include "JavascriptRuntime/JsTestSupport.h"
#include "JavascriptRuntime/URLSessionHTTPClient.h"
#include "OVCore/OVCoreEnvironment.h"
#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/Checker/DesktopChecker.h"
#include "Orthova_for_Desktop/Checker/DesktopCheckerTasks.h"
#include "Orthova_for_Desktop/Checker/EngineTextFieldRegistry.h"
#include "Orthova_for_Desktop/MemoryAccountStore.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/LanguageDetector.h"
#include "Orthova_for_Desktop/Seams/OVCoreTextFields.h"
#include "Orthova_for_Desktop/Seams/UserAccountStore.h"
#include "Orthova_for_Desktop/SilentTracker.h"
#include "Orthova_for_Desktop/Utilities/NotificationNames.h"
#include "Platform/Accessibility/Simulated/SimulatedDesktop.h"
#include "Platform/Notifications/NotificationCenter.h"
#include "Platform/ServiceSlots/ServiceSlot.h"
#include "Platform/Tasks/VirtualTaskClock.h"
#include "Platform/UserDefaults/UserDefaults.h"
#include "TNExperimentation/ExperimentationController.h"
#include "support/RunTask.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

// The experiments keep their store in the settings, which the test program keeps in a folder of
// its own run; registered once for the program, whichever of its sources include this.
class CheckRoadEnvironment : public testing::Environment {
public:
    void SetUp() override {
        TNExperimentation::ExperimentationController::slot().exchange(
            std::make_shared<TNExperimentation::ExperimentationController>(nullptr, Orthova::standardUserDefaults()));
    }
};
inline const testing::Environment *const checkRoadEnvironment =
    testing::AddGlobalTestEnvironment(new CheckRoadEnvironment);

// The check route's answer for "This is a tset.": one misspelling.
inline std::string tsetAnswer() {
    return R"json({"language":{"code":"en-US","name":"English (US)"},"sentences":[{"start":0,"length":15}],)json"
           R"json("matches":[{"ruleId":"HUNSPELL_RULE_EN_US","ruleDescription":"d","issueType":"misspelling",)json"
           R"json("categoryId":"TYPOS","categoryName":"Typos","premium":false,"picky":false,)json"
           R"json("message":"Possible typo","shortMessage":"","offset":10,"length":4,"replacements":["test"],)json"
           R"json("urls":[]}],"traceID":"t"})json";
}

// Records the analytics events; everything else does nothing.
class RecordingTracker final : public SilentTracker {
public:
    struct Event {
        Orthova::TrackerEvent event;
        std::optional<Orthova::TrackerContext> context;
        EventType type;
        QVariantMap properties;
    };
    void trackAmplitudeEvent(Orthova::TrackerEvent event, std::optional<Orthova::TrackerContext> context, bool,
                             EventType type, std::optional<QString>, QVariant, QVariantMap properties) override {
        events.push_back({event, context, type, properties});
    }

    std::vector<Event> events;
};

class CheckRoadFixture : public testing::Test {
protected:
    static constexpr pid_t hostPid = 601;
    static inline const QString hostApp = QStringLiteral("org.example.Writer");
    static inline const QRectF fieldFrame{10, 20, 400, 160};

    CheckRoadFixture() {
        Platform::SimulatedDesktop::ApplicationFacts facts;
        facts.pid = hostPid;
        facts.bundleIdentifier = hostApp;
        facts.name = QStringLiteral("Writer");
        application.emplace(desktop->launchApplication(facts));
        window.emplace(desktop->addWindow(*application, 41, QRectF(0, 0, 800, 600)));
        field.emplace(desktop->addElement(*window, QStringLiteral("AXTextArea")));
        desktop->setFrame(*field, fieldFrame);
        Orthova::AppGroupDefaults::shared()->setEnabledApps(QStringList{hostApp});
        Orthova::AppGroupDefaults::shared()->defaults().removeObject(QStringLiteral("serverType"));
        Platform::NotificationCenter::defaultCenter().connect(&Platform::NotificationCenter::defaultCenter(),
                                                              &Platform::NotificationCenter::posted, &receiver,
                                                              [this](const QString &name, const QVariantMap &) {
                                                                  if (name == Orthova::NotificationName::shouldLogout())
                                                                      ++logoutRequests;
                                                              });
        checker->status.subscribe(&receiver,
                                  [this](const Orthova::Checker::Status &status) { statuses.push_back(status); });
        statuses.clear();
    }

    ~CheckRoadFixture() override {
        tasks.reset();
        onActor([this] {
            installedFields.reset();
            registry.reset();
            environment.reset();
        });
    }

    // A checker over the fixture's monitor and detector and the paste monitor installed now.
    std::shared_ptr<Orthova::DesktopChecker> makeChecker() const {
        return std::make_shared<Orthova::DesktopChecker>(Orthova::DesktopChecker::Neighbours{
            .monitor = monitor, .detector = detector, .pasteMonitor = Orthova::CopyPasteActionMonitor::shared()});
    }
    // Engine text fields whose script fetches from the network.
    void useEngine() {
        onActor([this] {
            environment = std::make_shared<OVCore::OVCoreEnvironment>(JavascriptRuntime::URLSessionHTTPClient::shared(),
                                                                      false, OVCore::OVCoreEnvironment::bundleFolder());
            registry = std::make_shared<Orthova::EngineTextFieldRegistry>(environment);
        });
        installedFields.emplace(Orthova::OVCoreTextFields::slot(), registry);
    }
    // The checking tasks with the given cloud address, over the checker, the monitor, and the
    // language detector and the engine's text fields installed now.
    void useTasks(const QUrl &cloudAddress) {
        tasks.emplace(Orthova::CheckerTasks::slot(),
                      std::make_shared<Orthova::DesktopCheckerTasks>(
                          Orthova::DesktopCheckerTasks::Neighbours{.checker = checker,
                                                                   .monitor = monitor,
                                                                   .detector = Orthova::LanguageDetector::shared(),
                                                                   .textFields = Orthova::OVCoreTextFields::shared()},
                          cloudAddress));
    }

    void setHostText(const QString &text) { desktop->setText(*field, text); }
    Orthova::AXMonitor::Focus fieldFocus(const QString &textFieldIdentifier = QStringLiteral("field-1")) const {
        return Orthova::AXMonitor::Focus{.app = {Orthova::AppInfo{hostApp}, Platform::RunningApplication::empty()},
                                         .id = QStringLiteral("field"),
                                         .textFieldIdentifier = textFieldIdentifier,
                                         .element = *field,
                                         .supportsChecking = true,
                                         .role = QStringLiteral("AXTextArea"),
                                         .documentTitle = {},
                                         .documentElement = {}};
    }
    void focusField(const QString &textFieldIdentifier = QStringLiteral("field-1")) {
        monitor->focus.set(fieldFocus(textFieldIdentifier));
    }

    // Starts a check of the host application as a text change would.
    void requestCheck(std::function<void()> completion = {}) {
        TestSupport::runToCompletion(Orthova::CheckerTasks::shared()->checkText(hostApp, true, std::move(completion)));
    }
    // Lets queued work run.
    static void drain() {
        for (int round = 0; round < 5; ++round)
            QCoreApplication::processEvents();
    }
    // Past the wait before the engine is asked, then until the check has ended.
    bool finishCheck() {
        drain();
        clock->advance(Orthova::DesktopCheckerTasks::engineDelay);
        return TestSupport::waitUntil([this] { return hasEnded(); }, std::chrono::seconds(20));
    }
    // Lets the network, the engine, the typing and the checker's waits run until done holds.
    // Virtual time moves in small steps, and by the engine's wait only while a check waits, so
    // that no load nears its time limit.
    bool runUntil(const std::function<bool()> &done) { return runUntil(std::chrono::milliseconds(5), done); }
    bool runUntil(std::chrono::milliseconds step, const std::function<bool()> &done) {
        return TestSupport::waitUntil(
            [&] {
                drain();
                clock->advance(hasEnded() ? step : Orthova::DesktopCheckerTasks::engineDelay);
                return done();
            },
            std::chrono::seconds(30));
    }
    bool hasEnded() const {
        const auto value = checker->status.value().value;
        return value != Orthova::Checker::Status::Case::checking &&
               value != Orthova::Checker::Status::Case::sentenceSplittingDone;
    }

    std::shared_ptr<Platform::VirtualTaskClock> clock = std::make_shared<Platform::VirtualTaskClock>();
    Platform::ScopedService<Platform::TaskClock> installedClock{Platform::TaskClock::slot(), clock};
    std::shared_ptr<Platform::SimulatedDesktop> desktop = Platform::SimulatedDesktop::create();
    Platform::ScopedService<Platform::AXBackend> installedDesktop{Platform::AXBackend::slot(), desktop};
    std::shared_ptr<Orthova::AXMonitor> monitor = Orthova::AXMonitor::makeStandIn();
    Platform::ScopedService<Orthova::AXMonitor> installedMonitor{Orthova::AXMonitor::slot(), monitor};
    std::shared_ptr<Orthova::LanguageDetector> detector = Orthova::LanguageDetector::makeStandIn();
    Platform::ScopedService<Orthova::LanguageDetector> installedDetector{Orthova::LanguageDetector::slot(), detector};
    std::shared_ptr<RecordingTracker> tracker = std::make_shared<RecordingTracker>();
    Platform::ScopedService<Orthova::Tracker> installedTracker{Orthova::Tracker::slot(), tracker};
    std::shared_ptr<MemoryAccountStore> account = std::make_shared<MemoryAccountStore>();
    Platform::ScopedService<Orthova::UserAccountStore> installedAccount{Orthova::UserAccountStore::slot(), account};
    std::shared_ptr<Orthova::DesktopChecker> checker = makeChecker();
    Platform::ScopedService<Orthova::Checker> installedChecker{Orthova::Checker::slot(), checker};
    std::shared_ptr<OVCore::OVCoreEnvironment> environment;
    std::shared_ptr<Orthova::EngineTextFieldRegistry> registry;
    std::optional<Platform::ScopedService<Orthova::OVCoreTextFields>> installedFields;
    std::optional<Platform::ScopedService<Orthova::CheckerTasks>> tasks;

    std::optional<Platform::AXUIElement> application;
    std::optional<Platform::AXUIElement> window;
    std::optional<Platform::AXUIElement> field;
    QObject receiver;
    std::vector<Orthova::Checker::Status> statuses;
    int logoutRequests = 0;
};

#include "Orthova_for_Desktop/AppDelegate/AppDelegate.h"
#include "Orthova_for_Desktop/AppDelegate/OrthovaDesktopApp.h"
#include "Orthova_for_Desktop/AppDelegateFakes.h"
#include "Orthova_for_Desktop/RecordingAlertRunner.h"
#include "Orthova_for_Desktop/SilentTracker.h"
#include "Orthova_for_Desktop/Utilities/Bundle.h"
#include "Orthova_for_Desktop/WebLinks/QuitApplicationAlert.h"
#include "Platform/Alerts/AlertRunner.h"
#include "Platform/Application/ActivationPolicy.h"
#include "Platform/Application/Application.h"
#include "Platform/Application/InstanceMessage.h"
#include "Platform/Application/SystemShutdownWatcher.h"
#include "Platform/Application/TerminationSignals.h"
#include "Platform/Tasks/Sleep.h"
#include "Platform/Tasks/VirtualTaskClock.h"
#include "Platform/Workspace/Workspace.h"
#include "SlotDelegateNeighbours.h"
#include "support/ChildProcess.h"
#include "support/LogCapture.h"
#include "support/PrivateBus.h"
#include "support/RunTask.h"
#include "support/TemporaryXdgHome.h"
#include "support/TimeBudget.h"
#include "support/WaitFor.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QWidget>

#include <csignal>

using namespace Orthova;
using namespace Platform;
using testing::Return;
using namespace std::chrono_literals;

namespace {

class QuitFlowTracker final : public SilentTracker {
public:
    void trackAmplitudeEvent(TrackerEvent event, std::optional<TrackerContext> context, bool, EventType type,
                             std::optional<QString>, QVariant, QVariantMap) override {
        steps.append(event.rawValue() + u' ' + (context ? context->rawValue() : QString()) + u' ' + type.rawValue());
    }
    // Sends nothing and takes its whole time-out, on the task clock.
    QCoro::Task<void> sync(std::chrono::duration<double> timeout) override {
        steps.append(QStringLiteral("sync %1").arg(timeout.count()));
        co_await sleepFor(std::chrono::duration_cast<std::chrono::nanoseconds>(timeout));
    }
    QStringList steps;
};

class QuitFlowApplication final : public Application {
public:
    explicit QuitFlowApplication(QStringList &steps) : m_steps(steps) {}

protected:
    void exitEventLoop(int code) override { m_steps.append(QStringLiteral("exit %1").arg(code)); }

private:
    QStringList &m_steps;
};

class QuitFlowWorkspace final : public Workspace {
public:
    std::optional<RunningApplication> frontmostApplication() const override { return std::nullopt; }
    void activate(const RunningApplication &) override {}
    std::vector<RunningApplication> runningApplications() override { return {}; }
    void terminate(const RunningApplication &) override {}
    bool openUrl(const QUrl &url) override {
        opened.push_back(url);
        return true;
    }
    std::vector<QUrl> opened;
};

}  // namespace

class QuitFlow : public testing::Test {
protected:
    void SetUp() override { application->setTerminationDelegate(delegate); }

    // Runs the tasks the alert posted, then lets the syncs take their time.
    void settle() {
        for (int round = 0; round < 5; ++round)
            QCoreApplication::processEvents();
        clock->advance(3s);
    }

    std::shared_ptr<VirtualTaskClock> clock = std::make_shared<VirtualTaskClock>();
    ScopedService<TaskClock> scopedClock{TaskClock::slot(), clock};
    std::shared_ptr<QuitFlowTracker> tracker = std::make_shared<QuitFlowTracker>();
    QStringList &steps = tracker->steps;
    std::shared_ptr<QuitFlowApplication> application = std::make_shared<QuitFlowApplication>(tracker->steps);
    std::shared_ptr<RecordingActivationPolicy> policy =
        std::make_shared<RecordingActivationPolicy>(ActivationPolicy::Policy::regular);
    std::shared_ptr<FakeEditorController> editor = std::make_shared<testing::NiceMock<FakeEditorController>>();
    std::shared_ptr<RecordingAlertRunner> runner = std::make_shared<RecordingAlertRunner>();
    std::shared_ptr<QuitFlowWorkspace> workspace = std::make_shared<QuitFlowWorkspace>();
    ScopedService<Tracker> scopedTracker{Tracker::slot(), tracker};
    ScopedService<Application> scopedApplication{Application::slot(), application};
    ScopedService<ActivationPolicy> scopedPolicy{ActivationPolicy::slot(), policy};
    ScopedService<EditorController> scopedEditor{EditorController::slot(), editor};
    ScopedService<AlertRunner> scopedRunner{AlertRunner::slot(), runner};
    ScopedService<Workspace> scopedWorkspace{Workspace::slot(), workspace};
    std::shared_ptr<AppDelegate> delegate = std::make_shared<AppDelegate>(delegateNeighboursOverSlots());
};

TEST_F(QuitFlow, RegularModeCancelsThenTheNextRequestIsGranted) {
    QWidget editorWindow;
    editorWindow.show();
    ON_CALL(*editor, editorWindow()).WillByDefault(Return(&editorWindow));
    application->terminate();
    EXPECT_TRUE(TestSupport::waitUntil([&] { return policy->calls().size() == 2; }));
    EXPECT_FALSE(editorWindow.isVisible());
    EXPECT_EQ(policy->calls(), QStringList({"setActivationPolicy(accessory)", "activate(ignoringOtherApps: true)"}));
    EXPECT_FALSE(steps.contains(QStringLiteral("exit 0")));

    const LogCapture log(LogCapture::Filter{.category = QStringLiteral("AppDelegate")});
    application->terminate();
    EXPECT_EQ(steps, QStringList({"terminated_app lifecycle system", "exit 0"}));
    bool logged = false;
    for (const QString &line : log.lines())
        logged |= line.startsWith(QStringLiteral("👋 Orthova ")) && line.endsWith(QStringLiteral(" will terminate"));
    EXPECT_TRUE(logged);
}

TEST_F(QuitFlow, ShutdownGrantsAtOnceEvenInRegularMode) {
    delegate->computerWillShutDown();
    EXPECT_TRUE(delegate->isComputerShuttingDown);
    application->terminate();
    EXPECT_EQ(steps, QStringList({"terminated_app lifecycle system", "exit 0"}));
    EXPECT_TRUE(policy->calls().isEmpty());
}

// An installing copy's request to quit is the ordinary one, which the quit flow may decline.
TEST_F(QuitFlow, AnInstanceTerminateMessageIsTheOrdinaryRequest) {
    OrthovaDesktopApp desktopApp(delegateNeighboursOverSlots());
    QWidget editorWindow;
    editorWindow.show();
    ON_CALL(*editor, editorWindow()).WillByDefault(Return(&editorWindow));
    desktopApp.instanceMessageReceived({InstanceMessage::Kind::terminate});
    EXPECT_TRUE(TestSupport::waitUntil([&] { return policy->calls().size() == 2; }));
    EXPECT_FALSE(steps.contains(QStringLiteral("exit 0")));

    delegate->computerWillShutDown();
    desktopApp.instanceMessageReceived({InstanceMessage::Kind::terminate});
    EXPECT_EQ(steps.constLast(), QStringLiteral("exit 0"));
}

TEST_F(QuitFlow, AlertTextsAndButtonOrder) {
    showQuitApplicationAlert(TrackerContext::menu_bar_popover);
    ASSERT_EQ(runner->requests.size(), 1u);
    const AlertRequest &request = runner->requests.front();
    EXPECT_EQ(request.buttons, QStringList({"Keep Orthova running", "Tell us why you are quitting", "Quit Orthova"}));
    EXPECT_FALSE(request.informativeText.contains(QStringLiteral("%{")));
    EXPECT_EQ(request.escapeButton, 0);
}

TEST_F(QuitFlow, AnswersTheirEventsSurveyAndSyncs) {
    struct AnswerCase {
        int answer;
        QStringList steps;
        bool opensSurvey;
    };
    const AnswerCase cases[] = {
        {1000,
         {"shown_quit_application_alert menu_bar_popover system",
          "clicked_quit_confirmation_keep_running menu_bar_popover user", "sync 3"},
         false},
        {1001, {"shown_quit_application_alert menu_bar_popover system", "sync 3"}, true},
        {1002,
         {"shown_quit_application_alert menu_bar_popover system", "clicked_quit_confirmation_quit lifecycle user",
          "sync 3", "sync 2", "terminated_app lifecycle system", "exit 0"},
         false},
    };
    for (const AnswerCase &answerCase : cases) {
        steps.clear();
        workspace->opened.clear();
        runner->answer = answerCase.answer;
        showQuitApplicationAlert(TrackerContext::menu_bar_popover);
        settle();
        EXPECT_EQ(steps, answerCase.steps) << answerCase.answer;
        EXPECT_EQ(!workspace->opened.empty(), answerCase.opensSurvey) << answerCase.answer;
        if (answerCase.opensSurvey) {
            const QUrl &survey = workspace->opened.front();
            EXPECT_EQ(survey.path(), QStringLiteral("/desktop-survey/"));
            const QString source = QUrlQuery(survey).queryItemValue(QStringLiteral("des"), QUrl::FullyDecoded);
            EXPECT_EQ(QByteArray::fromBase64(source.toLatin1()), "Quit Application Alert");
        }
        EXPECT_EQ(steps.contains(QStringLiteral("exit 0")), answerCase.answer == 1002) << answerCase.answer;
    }
    // Escape and the close control answer the first button; any answer outside the three
    // buttons never quits either.
    for (const int answer : {999, 1003, -1}) {
        steps.clear();
        runner->answer = answer;
        showQuitApplicationAlert(TrackerContext::launch_window);
        settle();
        EXPECT_FALSE(steps.contains(QStringLiteral("exit 0"))) << answer;
    }
}

TEST_F(QuitFlow, QuitEndsTheProgramOnlyOnceTheTwoSecondSyncHasReturned) {
    runner->answer = AlertRunner::firstButtonAnswer + 2;
    showQuitApplicationAlert(TrackerContext::menu_bar_popover);
    for (int round = 0; round < 5; ++round)
        QCoreApplication::processEvents();
    EXPECT_EQ(policy->calls(), QStringList({"setActivationPolicy(accessory)"}));
    EXPECT_TRUE(steps.contains(QStringLiteral("sync 2")));
    clock->advance(1900ms);
    EXPECT_FALSE(steps.contains(QStringLiteral("exit 0")));
    clock->advance(100ms);
    EXPECT_EQ(steps.constLast(), QStringLiteral("exit 0"));
}

TEST_F(QuitFlow, TheButtonReadingQuitQuits) {
    showQuitApplicationAlert(TrackerContext::launch_window);
    const QStringList buttons = runner->requests.front().buttons;
    const qsizetype quitIndex = buttons.indexOf(QStringLiteral("Quit Orthova"));
    ASSERT_GE(quitIndex, 0);
    steps.clear();
    runner->answer = AlertRunner::firstButtonAnswer + int(quitIndex);
    showQuitApplicationAlert(TrackerContext::launch_window);
    settle();
    EXPECT_TRUE(steps.contains(QStringLiteral("exit 0")));
}

TEST_F(QuitFlow, TerminationSignalsEndTheProgramThroughTheShutdownPath) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        int calls = 0;
        {
            const TerminationSignals signals([&] { ++calls; });
            ASSERT_EQ(std::raise(signal), 0);
            EXPECT_TRUE(TestSupport::waitUntil([&] { return calls == 1; })) << signal;
        }
        EXPECT_EQ(calls, 1) << signal;
    }
}

// logind's announcement, from the bus's logind name only; a cancelled shutdown is no end.
TEST(QuitFlowSystemShutdown, OnlyLogindsStartingShutdownEndsTheProgram) {
    QProcess daemon;
    const QString address = TestSupport::startPrivateBus(daemon);
    ASSERT_FALSE(address.isEmpty()) << "dbus-daemon did not start";
    QDBusConnection logind = QDBusConnection::connectToBus(address, QStringLiteral("quit-flow-logind"));
    QDBusConnection impostor = QDBusConnection::connectToBus(address, QStringLiteral("quit-flow-impostor"));
    ASSERT_TRUE(logind.registerService(QStringLiteral("org.freedesktop.login1")));
    const auto prepareForShutdown = [](bool starting) {
        QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/login1"),
                                                         QStringLiteral("org.freedesktop.login1.Manager"),
                                                         QStringLiteral("PrepareForShutdown"));
        signal << starting;
        return signal;
    };
    int calls = 0;
    {
        const SystemShutdownWatcher watcher([&] { ++calls; }, address);
        ASSERT_TRUE(impostor.send(prepareForShutdown(true)));
        // Answered once the bus has passed the signal before it on.
        impostor.call(QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                     QStringLiteral("/org/freedesktop/DBus"),
                                                     QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId")));
        ASSERT_TRUE(logind.send(prepareForShutdown(false)));
        ASSERT_TRUE(logind.send(prepareForShutdown(true)));
        EXPECT_TRUE(TestSupport::waitFor([&] { return calls > 0; }));
        QCoreApplication::processEvents();
        EXPECT_EQ(calls, 1);
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("quit-flow-logind"));
    QDBusConnection::disconnectFromBus(QStringLiteral("quit-flow-impostor"));
    TestSupport::stopProcess(daemon);

    const LogCapture log(LogCapture::Filter{.category = QStringLiteral("Application")});
    const SystemShutdownWatcher unheard([&] { ++calls; }, QStringLiteral("unix:path=/nonexistent/bus"));
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(log.lines().front().contains(QStringLiteral("no system bus"))) << log.lines().front().toStdString();
}

// The program as the desktop runs it, sent SIGTERM as a session's end or "kill" does.
TEST(QuitFlowProgram, SigtermEndsItWithZeroAfterTheTerminationLine) {
    const TemporaryXdgHome runtime("XDG_RUNTIME_DIR");
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (const char *folder : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME"})
        environment.insert(QString::fromLatin1(folder), home.filePath(QString::fromLatin1(folder)));
    // The simulated desktop, with no session bus: nothing of the user's session is touched.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS"})
        environment.remove(QString::fromLatin1(name));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(QStringLiteral(ORTHOVA_PROGRAM));
    ASSERT_TRUE(program.waitForStarted(10000));
    QByteArray output;
    const bool launched = TestSupport::waitFor(
        [&] {
            output += program.readAll();
            return output.contains("did finish launching") || program.state() == QProcess::NotRunning;
        },
        30000);
    ASSERT_TRUE(launched && program.state() == QProcess::Running) << output.toStdString();
    ASSERT_EQ(::kill(pid_t(program.processId()), SIGTERM), 0);
    ASSERT_TRUE(program.waitForFinished(TestSupport::timeBudget(30000))) << output.toStdString();
    output += program.readAll();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << output.toStdString();
    const QByteArray terminateLine = "👋 Orthova " + Bundle::main().versionString().toUtf8() + " will terminate";
    EXPECT_TRUE(output.contains(terminateLine)) << output.toStdString();
}

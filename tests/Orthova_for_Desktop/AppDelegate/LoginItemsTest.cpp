// The login item: the autostart entry, how the program honours "Open at login" when the desktop
// starts it, and what the start-up does with a running launcher or classic editor.
#include "Orthova_for_Desktop/StartupSequenceFakes.h"
#include "SlotDelegateNeighbours.h"

#include "Orthova_for_Desktop/AppDelegate/AppDelegate.h"
#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/AppGroup/ApplicationIdentities.h"
#include "Platform/Accessibility/Simulated/SimulatedDesktop.h"
#include "Platform/Application/BundleIdentifier.h"
#include "Platform/Application/SingleInstance.h"
#include "Platform/Logging/Logger.h"
#include "Platform/LoginItems/LoginItems.h"
#include "Platform/Workspace/Simulated/SimulatedWorkspace.h"
#include "support/LogCapture.h"
#include "support/RequiredPrograms.h"
#include "support/ScopedEnvironmentVariable.h"
#include "support/TemporaryXdgHome.h"
#include "support/TimeBudget.h"
#include "support/WaitFor.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace Platform;
using namespace Orthova;

namespace {

QByteArray loginItemContents(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

ino_t inodeOf(const QString &path) {
    struct stat facts {};
    return ::stat(QFile::encodeName(path).constData(), &facts) == 0 ? facts.st_ino : 0;
}

class LoginItemEntry : public testing::Test {
protected:
    TemporaryXdgHome config{"XDG_CONFIG_HOME"};
};

// Blanks, quotes, "$" and "%" must neither split the command nor expand.
TEST_F(LoginItemEntry, QuotesTheProgramByTheDesktopEntryRules) {
    const QString program = QStringLiteral("/opt/My \"Apps\" 100%/$HOME/or\\thova");
    const LoginItems items(program, QStringLiteral("Orthova"));
    ASSERT_TRUE(items.setEnabled(QStringLiteral("com.orthova.desktop.launcher"), true));
    const QString path = config.filePath(QStringLiteral("autostart/com.orthova.desktop.launcher.desktop"));
    EXPECT_EQ(LoginItems::entryPath(QStringLiteral("com.orthova.desktop.launcher")), path);
    EXPECT_EQ(loginItemContents(path), QByteArray("[Desktop Entry]\n"
                                                  "Type=Application\n"
                                                  "Name=Orthova\n"
                                                  "Exec=\"/opt/My \\\\\"Apps\\\\\" 100%%/\\\\$HOME/or\\\\\\\\thova\" "
                                                  "--autostart\n"
                                                  "Terminal=false\n"
                                                  "NoDisplay=true\n"));
    if (!TestSupport::requirePrograms({QStringLiteral("desktop-file-validate")}))
        return;
    const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    QProcess validate;
    validate.start(validator, {path});
    ASSERT_TRUE(validate.waitForFinished(30000));
    EXPECT_EQ(validate.exitCode(), 0) << validate.readAllStandardOutput().toStdString();
}

TEST_F(LoginItemEntry, IsWrittenOnlyWhenItsContentDiffers) {
    const QString id = QStringLiteral("com.orthova.desktop.launcher");
    ASSERT_TRUE(LoginItems(QStringLiteral("/usr/bin/orthova"), QStringLiteral("Orthova")).setEnabled(id, true));
    const ino_t first = inodeOf(LoginItems::entryPath(id));
    ASSERT_NE(first, 0u);
    ASSERT_TRUE(LoginItems(QStringLiteral("/usr/bin/orthova"), QStringLiteral("Orthova")).setEnabled(id, true));
    EXPECT_EQ(inodeOf(LoginItems::entryPath(id)), first) << "the second start leaves the file alone";

    ASSERT_TRUE(LoginItems(QStringLiteral("/opt/orthova"), QStringLiteral("Orthova")).setEnabled(id, true));
    EXPECT_TRUE(loginItemContents(LoginItems::entryPath(id)).contains("Exec=\"/opt/orthova\" --autostart"));
    ASSERT_TRUE(LoginItems(QStringLiteral("/opt/orthova"), QStringLiteral("Orthova")).setEnabled(id, false));
    EXPECT_FALSE(QFile::exists(LoginItems::entryPath(id)));
}

TEST_F(LoginItemEntry, RefusesANameThatIsNoPlainFileName) {
    const LoginItems items(QStringLiteral("/usr/bin/orthova"), QStringLiteral("Orthova"));
    for (const QString name : {"", "..", "../evil", "a/b"})
        EXPECT_FALSE(items.setEnabled(name, true)) << name.toStdString();
    EXPECT_FALSE(QFile::exists(config.filePath(QStringLiteral("evil.desktop"))));
}

// The program as the desktop starts it at login.
TEST(LoginStart, WithOpenAtLoginOffTheProgramEndsBeforeLaunching) {
    AppGroupDefaults::shared()->setOpenOnSystemLaunch(false);
    QTemporaryDir data;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(QStringLiteral(ORTHOVA_PROGRAM), {QStringLiteral("--autostart")});
    ASSERT_TRUE(program.waitForFinished(TestSupport::timeBudget(30000)));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_FALSE(program.readAll().contains("launching"));
    AppGroupDefaults::shared()->setOpenOnSystemLaunch(true);
}

// A login start is no click on the icon: with a primary running it ends without a reopen,
// where a plain second start hands one over.
TEST(LoginStart, WithAPrimaryRunningEndsWithoutReopeningIt) {
    AppGroupDefaults::shared()->setOpenOnSystemLaunch(true);
    const TemporaryXdgHome runtime("XDG_RUNTIME_DIR");
    QTemporaryDir data;
    SingleInstance primary({.name = appBundleIdentifier(), .folder = {}, .acceptedUid = geteuid(), .timeoutMs = 5000});
    ASSERT_EQ(primary.start(), SingleInstance::Role::primary);
    int reopens = 0;
    QObject::connect(&primary, &SingleInstance::messageReceived, [&](const InstanceMessage &) { ++reopens; });

    const auto secondStart = [&](const QStringList &arguments) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(ORTHOVA_PROGRAM), arguments);
        // The primary answers from this loop while the second start waits for it.
        EXPECT_TRUE(TestSupport::waitFor([&] { return program.state() == QProcess::NotRunning; }, 30000));
        return program.exitCode();
    };
    EXPECT_EQ(secondStart({QStringLiteral("--autostart")}), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(reopens, 0);
    EXPECT_EQ(secondStart({}), 0);
    EXPECT_TRUE(TestSupport::waitFor([&] { return reopens == 1; }));
}

// A workspace that counts the terminations it is asked for.
class CountingWorkspace : public SimulatedWorkspace {
public:
    using SimulatedWorkspace::SimulatedWorkspace;
    void terminate(const RunningApplication &application) override {
        terminated.push_back(application);
        SimulatedWorkspace::terminate(application);
    }
    std::vector<RunningApplication> terminated;
};

class LoginItemsAtStart : public testing::Test {
protected:
    void SetUp() override { Logging::addSink(journal); }
    void TearDown() override { Logging::removeSink(journal); }

    RunningApplication launch(pid_t pid, const QString &bundleID) {
        desktop->launchApplication({.pid = pid, .bundleIdentifier = bundleID, .name = bundleID});
        return *desktop->runningApplication(pid);
    }

    TemporaryXdgHome config{"XDG_CONFIG_HOME"};
    JournalPtr journal = std::make_shared<Journal>();
    std::shared_ptr<SimulatedDesktop> desktop = SimulatedDesktop::create();
    std::shared_ptr<CountingWorkspace> workspace = std::make_shared<CountingWorkspace>(desktop);
    ScopedService<Workspace> scopedWorkspace{Workspace::slot(), workspace};
    ScopedService<Tracker> scopedTracker{Tracker::slot(), std::make_shared<JournalTracker>(journal)};
    ScopedService<DistributedNotificationCenter> scopedNotifications{
        DistributedNotificationCenter::slot(), std::make_shared<JournalNotificationCenter>(journal)};
    const ApplicationIdentities &identities = ApplicationIdentities::bundled();
    const QString killLauncher = "DistributedNotificationCenter.post(killLauncher, " + appBundleIdentifier() + ")";
};

TEST_F(LoginItemsAtStart, EnablesTheLauncherAndAsksARunningOneToQuit) {
    launch(7, identities.desktopLauncher);
    launch(8, QStringLiteral("com.apple.TextEdit"));
    std::make_shared<AppDelegate>(delegateNeighboursOverSlots())->setupLoginItems();
    EXPECT_EQ(journal->entries().count(killLauncher), 1);
    const QByteArray entry = loginItemContents(LoginItems::entryPath(identities.desktopLauncher));
    EXPECT_TRUE(entry.contains("Exec=\"" + QCoreApplication::applicationFilePath().toUtf8() + "\" --autostart"))
        << entry.toStdString();
    EXPECT_TRUE(workspace->terminated.empty());
}

TEST_F(LoginItemsAtStart, EndsARunningClassicEditorByItsHandle) {
    const RunningApplication editor = launch(9, identities.editorMenuBar);
    launch(10, QStringLiteral("com.apple.TextEdit"));
    std::make_shared<AppDelegate>(delegateNeighboursOverSlots())->setupLoginItems();
    EXPECT_EQ(workspace->terminated, std::vector<RunningApplication>{editor});
    EXPECT_EQ(desktop->runningApplication(9), std::nullopt);
    EXPECT_TRUE(desktop->runningApplication(10));
    const QStringList entries = journal->entries();
    EXPECT_EQ(entries.count(killLauncher), 0);
    EXPECT_TRUE(entries.contains("setupLoginItems() > quit classic editor"));
    EXPECT_EQ(entries.count("Tracker.track(closed_classic_editor, editor_migration, user, every, -, -)"), 1);
}

TEST_F(LoginItemsAtStart, NothingRunningAsksNothingAndAFailedWriteIsLogged) {
    // A file where the folder should be: the entry cannot be written.
    QFile blocker(config.filePath(QStringLiteral("autostart")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    LogCapture errors({.category = "AppDelegate"});
    std::make_shared<AppDelegate>(delegateNeighboursOverSlots())->setupLoginItems();
    EXPECT_TRUE(workspace->terminated.empty());
    EXPECT_EQ(journal->entries().filter(u"DistributedNotificationCenter").size(), 0);
    QList<LogRecord> failures = errors.records();
    failures.removeIf([](const LogRecord &record) { return record.level != LogLevel::Error; });
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures.front().message.startsWith(u"❌ setupLoginItems() > login item not written: "));
}

}  // namespace

#include "Orthova_for_Desktop/AccountAndAnalytics/SystemInfoHelper.h"
#include "Orthova_for_Desktop/Installation/DesktopInstallationController.h"
#include "Platform/Alerts/AlertRunner.h"
#include "Platform/ServiceSlots/ServiceSlot.h"
#include "Platform/Tasks/TaskClock.h"
#include "Platform/Tasks/VirtualTaskClock.h"

#include "../MockTracker.h"
#include "support/LogCapture.h"
#include "support/RunTask.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Orthova;
using namespace Platform;
using testing::_;
using testing::NiceMock;

namespace {

const QString bundleFolderName = QStringLiteral("Orthova for Desktop");

// Writes a bundle folder of this program into parent.
QString writeInstallationBundle(const QString &parent, const QString &version, const QString &build) {
    const QString folder = QDir(parent).filePath(bundleFolderName);
    QDir().mkpath(folder);
    QFile info(QDir(folder).filePath("Info.json"));
    EXPECT_TRUE(info.open(QIODevice::WriteOnly));
    info.write(QStringLiteral(R"({"CFBundleIdentifier": "com.orthova.desktop", "CFBundleName": "Orthova for Desktop",
        "CFBundleShortVersionString": "%1", "CFBundleVersion": "%2"})")
                   .arg(version, build)
                   .toUtf8());
    info.close();
    QFile binary(QDir(folder).filePath("orthova"));
    EXPECT_TRUE(binary.open(QIODevice::WriteOnly));
    binary.write(version.toUtf8());
    binary.close();
    binary.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return folder;
}

QString installedVersion(const QString &folder) {
    QFile binary(QDir(folder).filePath("orthova"));
    return binary.open(QIODevice::ReadOnly) ? QString::fromUtf8(binary.readAll()) : QString();
}

class AnsweringAlertRunner : public AlertRunner {
public:
    int runModal(const AlertRequest &request) override {
        requests.append(request);
        if (duringAlert)
            duringAlert();
        return firstButtonAnswer;
    }
    QList<AlertRequest> requests;
    std::function<void()> duringAlert;
};

struct RecordedLaunch {
    QString program;
    QStringList arguments;
};

class InstallationControllerTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        QDir().mkpath(downloads());
        QDir().mkpath(local());
        ON_CALL(*tracker, sync(_)).WillByDefault([](auto) -> QCoro::Task<void> { co_return; });
        ON_CALL(*tracker, trackAmplitudeEvent(_, _, _, _, _, _, _))
            .WillByDefault([this](TrackerEvent event, auto, bool, Tracker::EventType, auto, auto,
                                  const QVariantMap &properties) {
                events.append(QStringLiteral("%1 %2").arg(
                    event.rawValue(), properties.value("installation_result", properties.value("version")).toString()));
            });
    }

    QString downloads() const { return root.filePath("Downloads"); }
    QString user() const { return root.filePath("Applications"); }
    QString local() const { return root.filePath("opt"); }

    InstallationEnvironment environment(const QString &source) {
        InstallationEnvironment result;
        result.runningBundle = [source] { return Bundle::at(source); };
        result.folders = {user(), local()};
        result.sharedCopy = sharedCopy;
        result.isWritable = [this](const QString &) { return localWritable; };
        result.folderOperations = operations;
        result.terminateOtherInstances = [this]() -> QCoro::Task<QList<qint64>> { co_return runningCopies; };
        result.launch = [this](const QString &program, const QStringList &arguments) -> Result<qint64> {
            launches.append({program, arguments});
            return qint64(99);
        };
        result.exitProcess = [this](int status) { exits.append(status); };
        result.processID = 4242;
        return result;
    }

    // Runs one installation of the bundle at source; the error's text when it threw.
    std::optional<QString> install(const QString &source) {
        DesktopInstallationController controller(environment(source));
        try {
            TestSupport::runToCompletion(controller.installIfNeeded());
        } catch (const std::exception &error) {
            return QString::fromUtf8(error.what());
        }
        return std::nullopt;
    }

    QTemporaryDir root;
    QList<qint64> runningCopies;
    bool localWritable = true;
    bool sharedCopy = false;
    FolderOperations operations = FolderOperations::real();
    std::shared_ptr<VirtualTaskClock> clock = std::make_shared<VirtualTaskClock>();
    ScopedService<TaskClock> scopedClock{TaskClock::slot(), clock};
    std::shared_ptr<NiceMock<MockTracker>> tracker = std::make_shared<NiceMock<MockTracker>>();
    ScopedService<Tracker> scopedTracker{Tracker::slot(), tracker};
    std::shared_ptr<AnsweringAlertRunner> alerts = std::make_shared<AnsweringAlertRunner>();
    ScopedService<AlertRunner> scopedAlerts{AlertRunner::slot(), alerts};
    QStringList events;
    QList<RecordedLaunch> launches;
    QList<int> exits;
};

TEST_F(InstallationControllerTest, ChoosesTheRowByTheInstalledCopy) {
    const struct {
        const char *name;
        std::optional<std::pair<QString, QString>> installed;  // version, build in the user folder
        QString runningVersion;
        bool expectCopied;
    } rows[] = {
        {"none", std::nullopt, "2.0.0", true},
        {"lower build", std::pair<QString, QString>{"2.0.0", "5"}, "2.0.0", true},
        {"equal build", std::pair<QString, QString>{"2.0.0", "6"}, "2.0.0", false},
        {"unparsable installed version", std::pair<QString, QString>{"beta", "9"}, "2.0.0", true},
        {"unparsable running version", std::pair<QString, QString>{"1.0.0", "1"}, "beta", false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        QDir(user()).removeRecursively();
        QDir(local()).removeRecursively();
        QDir().mkpath(local());
        events.clear();
        launches.clear();
        exits.clear();
        alerts->requests.clear();
        if (row.installed)
            writeInstallationBundle(user(), row.installed->first, row.installed->second);
        const QString source = writeInstallationBundle(downloads(), row.runningVersion, "6");

        EXPECT_EQ(install(source), std::nullopt);

        // A fresh install goes to the user's folder, even where the local one is writable; an
        // update replaces the copy in place.
        const QString expectedTarget = QDir(user()).filePath(bundleFolderName);
        ASSERT_EQ(launches.size(), 1);
        EXPECT_EQ(launches[0].program, expectedTarget + "/orthova");
        EXPECT_EQ(launches[0].arguments, QStringList({"--wait-for-pid", "4242"}));
        EXPECT_EQ(exits, QList<int>{0});
        ASSERT_EQ(alerts->requests.size(), row.expectCopied ? 0 : 1);
        if (!row.expectCopied) {
            EXPECT_EQ(alerts->requests[0].style, AlertRequest::Style::warning);
            EXPECT_EQ(alerts->requests[0].messageText, "Orthova is up to date");
        }
        EXPECT_EQ(installedVersion(expectedTarget), row.expectCopied ? row.runningVersion : row.installed->first);
        // A copy is moved, not duplicated; the alert leaves the download alone.
        EXPECT_EQ(QFileInfo::exists(source), !row.expectCopied);
        if (row.expectCopied) {
            EXPECT_EQ(QFileInfo(expectedTarget).permissions() & QFileDevice::Permissions(0x7077),
                      QFileDevice::Permissions(0x7055));
        }
        QStringList expectedEvents;
        if (!row.installed)
            expectedEvents.append(QStringLiteral("installed_app ") + SystemInfoHelper::shared()->appVersion());
        expectedEvents.append("triggered_app_install installed");
        EXPECT_EQ(events, expectedEvents);
    }
}

TEST_F(InstallationControllerTest, TheSharedCopyIsInstalledOnlyWhenAskedAndOnlyWhereItMayWrite) {
    const struct {
        bool asked;
        bool writable;
        bool machineWide;
    } rows[] = {{false, true, false}, {true, true, true}, {true, false, false}};
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message() << "asked " << row.asked << ", writable " << row.writable);
        QDir(user()).removeRecursively();
        QDir(local()).removeRecursively();
        QDir().mkpath(local());
        launches.clear();
        events.clear();
        sharedCopy = row.asked;
        localWritable = row.writable;
        const QString source = writeInstallationBundle(downloads(), "2.0.0", "6");
        EXPECT_EQ(install(source), std::nullopt);
        // The user folder is made when it is missing.
        const QString target = QDir(row.machineWide ? local() : user()).filePath(bundleFolderName);
        EXPECT_EQ(installedVersion(target), "2.0.0");
        ASSERT_EQ(launches.size(), 1);
        EXPECT_EQ(launches[0].program, target + "/orthova");
        // A normal install fails nothing on its way.
        EXPECT_EQ(events.filter("error").size(), 0) << events.join('\n').toStdString();
    }
    // Asked for, a shared copy already there is replaced there, writable or not.
    writeInstallationBundle(local(), "1.0.0", "1");
    QDir(user()).removeRecursively();
    EXPECT_EQ(install(writeInstallationBundle(downloads(), "2.0.0", "6")), std::nullopt);
    EXPECT_EQ(installedVersion(QDir(local()).filePath(bundleFolderName)), "2.0.0");
    EXPECT_FALSE(QFileInfo::exists(QDir(user()).filePath(bundleFolderName)));
}

// A second user who unpacks the bundle gets a copy of their own beside the shared one, which
// stays as it was: nobody is told their copy is up to date and handed another's.
TEST_F(InstallationControllerTest, ASharedCopyIsNotTheUsersOwn) {
    const QString shared = writeInstallationBundle(local(), "2.0.0", "6");
    localWritable = false;
    const QString source = writeInstallationBundle(downloads(), "2.0.0", "6");
    EXPECT_EQ(install(source), std::nullopt);
    const QString own = QDir(user()).filePath(bundleFolderName);
    EXPECT_EQ(installedVersion(own), "2.0.0");
    EXPECT_EQ(installedVersion(shared), "2.0.0");
    EXPECT_TRUE(alerts->requests.isEmpty());
    ASSERT_EQ(launches.size(), 1);
    EXPECT_EQ(launches[0].program, own + "/orthova");
}

TEST_F(InstallationControllerTest, AFailedCopyAfterTheMoveAsideRestoresTheOldCopy) {
    const QString old = writeInstallationBundle(user(), "1.0.0", "1");
    const QString source = writeInstallationBundle(downloads(), "2.0.0", "6");
    // Renaming the new copy in fails; moving the old one aside and back works.
    operations.rename = [real = FolderOperations::real().rename](const QString &from,
                                                                 const QString &to) -> Result<void> {
        if (from.contains(".partial-"))
            return Failure("disk full");
        return real(from, to);
    };
    LogCapture log;

    const std::optional<QString> error = install(source);

    ASSERT_TRUE(error);
    EXPECT_EQ(*error, "disk full");
    EXPECT_EQ(installedVersion(old), "1.0.0");
    EXPECT_TRUE(QFileInfo::exists(source));
    EXPECT_EQ(QDir(user()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{bundleFolderName});
    EXPECT_TRUE(log.lines().filter("📦 Installation failed — Could not copy").size() >= 1)
        << log.lines().join('\n').toStdString();
    EXPECT_EQ(events.first(), "triggered_app_install error: disk full");
    EXPECT_TRUE(launches.isEmpty());
    EXPECT_TRUE(exits.isEmpty());
}

TEST_F(InstallationControllerTest, AnOldCopyThatCannotMoveAsideIsReportedAndTheUserFolderTakesTheNewOne) {
    sharedCopy = true;
    const QString old = writeInstallationBundle(local(), "1.0.0", "1");
    const QString source = writeInstallationBundle(downloads(), "2.0.0", "6");
    operations.rename = [real = FolderOperations::real().rename, old](const QString &from,
                                                                      const QString &to) -> Result<void> {
        if (from == old)
            return Failure("read-only");
        return real(from, to);
    };
    LogCapture log;
    EXPECT_EQ(install(source), std::nullopt);
    EXPECT_EQ(installedVersion(old), "1.0.0");
    EXPECT_EQ(installedVersion(QDir(user()).filePath(bundleFolderName)), "2.0.0");
    EXPECT_EQ(log.lines().filter("📦 Installation failed — Could not remove existing app").size(), 1);
    EXPECT_EQ(events, QStringList({"triggered_app_install error: read-only", "triggered_app_install installed"}));
}

TEST_F(InstallationControllerTest, ABuildTreeRunAndASecondCallCopyNothing) {
    LogCapture log;
    // A loose binary's folder: no bundle name, no information file.
    const QString loose = root.filePath("build/bin");
    QDir().mkpath(loose);
    EXPECT_EQ(install(loose), std::nullopt);
    EXPECT_EQ(log.lines().filter("📦✨ No installation needed - not running from a bundle folder").size(), 1);
    EXPECT_TRUE(QFileInfo::exists(loose));

    // The alert of an up-to-date copy turns the event loop: a second call then returns at once.
    writeInstallationBundle(user(), "2.0.0", "6");
    const QString source = writeInstallationBundle(downloads(), "2.0.0", "6");
    DesktopInstallationController controller(environment(source));
    bool secondReturned = false;
    alerts->duringAlert = [&] {
        QCoro::Task<void> second = controller.installIfNeeded();
        secondReturned = second.isReady();
    };
    TestSupport::runToCompletion(controller.installIfNeeded());
    EXPECT_TRUE(secondReturned);
    EXPECT_EQ(log.lines().filter("📦⚠️ Installation already in progress, skipping").size(), 1);
    EXPECT_EQ(launches.size(), 1);
}

TEST_F(InstallationControllerTest, LaunchesExactlyThePathHoweverItIsSpelled) {
    const QString odd = root.filePath(R"(it's "mine" $(touch x); 100% \ `y`)");
    QDir().mkpath(odd);
    QDir().mkpath(local());
    const QString installed = writeInstallationBundle(local(), "9.0.0", "9");
    const QString movedInstalled = QDir(odd).filePath(bundleFolderName);
    ASSERT_TRUE(QDir().rename(installed, movedInstalled));
    InstallationEnvironment odds = environment(writeInstallationBundle(downloads(), "2.0.0", "6"));
    odds.folders = {odd, QString()};
    DesktopInstallationController controller(std::move(odds));
    TestSupport::runToCompletion(controller.installIfNeeded());
    ASSERT_EQ(launches.size(), 1);
    EXPECT_EQ(launches[0].program, movedInstalled + "/orthova");
    EXPECT_EQ(exits, QList<int>{0});
}

TEST_F(InstallationControllerTest, NoApplicationsFolderAtAllThrowsUnreported) {
    InstallationEnvironment none = environment(writeInstallationBundle(downloads(), "2.0.0", "6"));
    none.folders = {QString(), QString()};
    DesktopInstallationController controller(std::move(none));
    EXPECT_THROW(TestSupport::runToCompletion(controller.installIfNeeded()), InstallationError);
    EXPECT_TRUE(events.isEmpty());
}

TEST_F(InstallationControllerTest, ACopyAskedToQuitGetsHalfASecondAndIsWaitedForByTheInstalledOne) {
    runningCopies = {777};
    DesktopInstallationController controller(environment(writeInstallationBundle(downloads(), "2.0.0", "6")));
    QCoro::Task<void> installation = controller.installIfNeeded();
    QCoreApplication::processEvents();
    // The copy is made only after the pause.
    EXPECT_FALSE(QFileInfo::exists(QDir(user()).filePath(bundleFolderName)));
    clock->advance(std::chrono::milliseconds(499));
    EXPECT_FALSE(QFileInfo::exists(QDir(user()).filePath(bundleFolderName)));
    clock->advance(std::chrono::milliseconds(1));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return installation.isReady(); }));
    ASSERT_EQ(launches.size(), 1);
    EXPECT_EQ(launches[0].arguments, QStringList({"--wait-for-pid", "4242", "--wait-for-pid", "777"}));
}

}  // namespace

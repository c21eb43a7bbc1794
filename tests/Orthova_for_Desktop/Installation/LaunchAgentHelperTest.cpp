#include "Orthova_for_Desktop/InstallationShared/DesktopLaunchAgentHelper.h"
#include "Orthova_for_Desktop/InstallationShared/LaunchAgentKind.h"
#include "Platform/ServiceUnits/Simulated/RecordingServiceUnitRunner.h"

#include "support/LogCapture.h"
#include "support/RequiredPrograms.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

using namespace Orthova;
using namespace Platform;

namespace {

// An install folder name with a blank, a "%" and a quote, which each need their own quoting.
const QString launchAgentInstallName = QStringLiteral("Orthova for \"Desktop\" 100%");

QString launchAgentFixture(const QString &name) {
    QFile file(QStringLiteral(ORTHOVA_TEST_FIXTURES "/service-units/") + name);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QString launchAgentFileText(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void writeHelperBundle(const QString &folder, const QString &build) {
    ASSERT_TRUE(TestSupport::writeTestFile(
        QDir(folder).filePath("Info.json"),
        QStringLiteral(R"({"CFBundleIdentifier": "com.orthova.desktop.uninstaller", "CFBundleVersion": "%1"})")
            .arg(build)
            .toUtf8()));
    ASSERT_TRUE(TestSupport::writeTestFile(QDir(folder).filePath("orthova-uninstaller"), build.toUtf8()));
}

class LaunchAgentHelperTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        installFolder = root.filePath("Applications/" + launchAgentInstallName);
        writeHelperBundle(installFolder + "/Helpers/Orthova Uninstall Helper", "41");
    }

    LaunchAgentEnvironment environment() {
        LaunchAgentEnvironment environment;
        environment.dataHome = root.filePath("data");
        environment.configHome = root.filePath("config");
        const QString install = installFolder;
        environment.runningBundle = [install] { return Bundle::at(install); };
        environment.folders = {root.filePath("Applications"), QStringLiteral("/nonexistent")};
        environment.mainIdentifier = QStringLiteral("com.orthova.desktop");
        environment.display = QStringLiteral(":0");
        environment.xAuthority = root.filePath("xauth");
        environment.isWritable = [this](const QString &) { return writable; };
        environment.folderOperations = FolderOperations::real();
        environment.removeFile = [this](const QString &path) { return !failRemovals && QFile::remove(path); };
        environment.serviceUnits = runner;
        return environment;
    }

    QString unitsFolder() const { return root.filePath("config/systemd/user/"); }
    QString servicePath() const { return unitsFolder() + "com.orthova.desktop.uninstaller.service"; }
    QString pathUnitPath() const { return unitsFolder() + "com.orthova.desktop.uninstaller.path"; }
    QString helperCopy() const { return root.filePath("data/Orthova for Desktop/Orthova Uninstall Helper"); }
    // The unit text with the temporary folder named as in the fixtures.
    QString withRootMarked(const QString &text) const { return QString(text).replace(root.path(), "@ROOT@"); }

    QTemporaryDir root;
    QString installFolder;
    bool writable = true;
    bool failRemovals = false;
    std::shared_ptr<RecordingServiceUnitRunner> runner = std::make_shared<RecordingServiceUnitRunner>();
};

const QStringList launchAgentEnable{"enable", "--now", "com.orthova.desktop.uninstaller.path"};

TEST_F(LaunchAgentHelperTest, FirstLaunchCopiesWritesUnitsAndReloads) {
    LogCapture log;
    DesktopLaunchAgentHelper(environment()).setupUninstallHelper();

    EXPECT_EQ(launchAgentFileText(helperCopy() + "/orthova-uninstaller"), "41");
    EXPECT_EQ(withRootMarked(launchAgentFileText(servicePath())), launchAgentFixture("uninstaller.service"));
    EXPECT_EQ(withRootMarked(launchAgentFileText(pathUnitPath())), launchAgentFixture("uninstaller.path"));
    EXPECT_EQ(runner->commands,
              (QList<QStringList>{
                  {"daemon-reload"}, launchAgentEnable, {"restart", "com.orthova.desktop.uninstaller.path"}}));
    EXPECT_EQ(QFileInfo(unitsFolder()).permissions() & 0x0777, QFileDevice::Permissions(0x0755) & 0x0777);
    EXPECT_TRUE(log.lines().contains("🕶️ setupUninstallHelper() > Launched agent"));
    EXPECT_TRUE(log.lines().contains("🕶️ setupUninstallHelper() > Complete"));
}

TEST_F(LaunchAgentHelperTest, SecondLaunchOnlyEnables) {
    DesktopLaunchAgentHelper(environment()).setupUninstallHelper();
    runner->commands.clear();
    LogCapture log;
    DesktopLaunchAgentHelper(environment()).setupUninstallHelper();

    EXPECT_EQ(runner->commands, (QList<QStringList>{launchAgentEnable}));
    EXPECT_TRUE(
        log.lines().contains("🕶️ copyAgentBundleToAppSupportFolderIfNeeded(for:) > Bundle build 41 already "
                             "exists at " +
                             helperCopy() + "/"));
    EXPECT_TRUE(
        log.lines().contains("🕶️ writeUninstallHelperPlistIfNeeded(to:) > Agent Plist is identical to "
                             "existing at " +
                             servicePath() + "> skipping plist writing"));
}

TEST_F(LaunchAgentHelperTest, NewBuildIsCopiedAgainAndChangedUnitRewritten) {
    DesktopLaunchAgentHelper(environment()).setupUninstallHelper();
    writeHelperBundle(installFolder + "/Helpers/Orthova Uninstall Helper", "42");
    ASSERT_TRUE(TestSupport::writeTestFile(pathUnitPath(), "[Unit]\n"));
    runner->commands.clear();
    DesktopLaunchAgentHelper(environment()).setupUninstallHelper();

    EXPECT_EQ(launchAgentFileText(helperCopy() + "/orthova-uninstaller"), "42");
    EXPECT_EQ(withRootMarked(launchAgentFileText(pathUnitPath())), launchAgentFixture("uninstaller.path"));
    EXPECT_EQ(runner->commands.value(0), QStringList{"daemon-reload"});
}

TEST_F(LaunchAgentHelperTest, UnwritableFolderDoesNothing) {
    writable = false;
    LogCapture log;
    DesktopLaunchAgentHelper(environment()).setupUninstallHelper();

    EXPECT_FALSE(QFileInfo::exists(servicePath()));
    EXPECT_TRUE(runner->commands.isEmpty());
    EXPECT_FALSE(log.lines().join("\n").contains("Complete"));
}

TEST_F(LaunchAgentHelperTest, MissingEmbeddedHelperIsReportedButUnitsAreWritten) {
    QDir(installFolder + "/Helpers").removeRecursively();
    LogCapture log;
    DesktopLaunchAgentHelper(environment()).setupUninstallHelper();

    EXPECT_TRUE(log.lines().join("\n").contains("🕶️ Could not copy agent"));
    EXPECT_TRUE(QFileInfo::exists(servicePath()));
    EXPECT_EQ(runner->commands.size(), 3);
}

TEST_F(LaunchAgentHelperTest, RefusesPathsAUnitCannotCarry) {
    installFolder = root.filePath("Applications/Orthova\nfor Desktop");
    writeHelperBundle(installFolder + "/Helpers/Orthova Uninstall Helper", "41");
    LogCapture log;
    DesktopLaunchAgentHelper(environment()).setupUninstallHelper();

    EXPECT_TRUE(log.lines().join("\n").contains("🕶️ Could not write plist"));
    EXPECT_FALSE(QFileInfo::exists(servicePath()));
    EXPECT_TRUE(runner->commands.isEmpty());
}

TEST_F(LaunchAgentHelperTest, ReportsAServiceManagerThatCannotStart) {
    runner->failure = QStringLiteral("systemctl is not on the search path");
    LogCapture log;
    DesktopLaunchAgentHelper(environment()).setupUninstallHelper();

    EXPECT_TRUE(log.lines().join("\n").contains("🕶️ Could not launch agent"));
    EXPECT_TRUE(log.lines().contains("🕶️ setupUninstallHelper() > Complete"));
}

TEST_F(LaunchAgentHelperTest, BuildTreeRunIsSkipped) {
    installFolder = root.filePath("build/" + launchAgentInstallName);
    LogCapture log;
    DesktopLaunchAgentHelper(environment()).setupUninstallHelper();

    EXPECT_TRUE(log.lines().contains("🕶️ setupUninstallHelper() > not installed > skipping"));
    EXPECT_FALSE(QFileInfo::exists(unitsFolder()));
    EXPECT_TRUE(runner->commands.isEmpty());
}

TEST_F(LaunchAgentHelperTest, UnitsPassTheServiceManagersCheck) {
    if (!TestSupport::requirePrograms({QStringLiteral("systemd-analyze")}))
        return;
    const QString analyzer = QStandardPaths::findExecutable("systemd-analyze");
    // The check wants the service's program to exist and be executable.
    DesktopLaunchAgentHelper(environment()).setupUninstallHelper();
    QFile::setPermissions(helperCopy() + "/orthova-uninstaller", QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    QTemporaryDir runtime;
    QProcess check;
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    variables.insert("XDG_RUNTIME_DIR", runtime.path());
    check.setProcessEnvironment(variables);
    check.setProcessChannelMode(QProcess::MergedChannels);
    check.start(analyzer, {"--user", "verify", servicePath(), pathUnitPath()});
    ASSERT_TRUE(check.waitForFinished(60000));
    EXPECT_EQ(QString::fromUtf8(check.readAll()), QString());
    EXPECT_EQ(check.exitCode(), 0);
}

// Removal works on what the set-up installed.
class DeleteAgentTest : public LaunchAgentHelperTest {
protected:
    void SetUp() override {
        LaunchAgentHelperTest::SetUp();
        DesktopLaunchAgentHelper(environment()).setupUninstallHelper();
        runner->commands.clear();
    }

    QStringList deleteAgentLines() {
        LogCapture log;
        DesktopLaunchAgentHelper(environment()).deleteAgent(LaunchAgentKind::uninstallHelper);
        return log.lines();
    }

    static QString fileURL(const QString &path) { return QUrl::fromLocalFile(path).toString(); }
};

const QList<QStringList> deleteAgentDisable{{"disable", "com.orthova.desktop.uninstaller.path"}};

TEST_F(DeleteAgentTest, RemovesUnitsAndCopyAfterDisabling) {
    const QStringList lines = deleteAgentLines();

    EXPECT_EQ(runner->commands, deleteAgentDisable);
    EXPECT_TRUE(lines.contains("🕶️ deleteAgent(_:) > Agent property list removed: " + fileURL(servicePath())));
    EXPECT_TRUE(lines.contains("🕶️ deleteAgent(_:) > Agent property list removed: " + fileURL(pathUnitPath())));
    EXPECT_TRUE(lines.contains("🕶️ deleteAgent(_:) > Agent bundle removed: " + fileURL(helperCopy() + "/")));
    EXPECT_FALSE(QFileInfo::exists(servicePath()));
    EXPECT_FALSE(QFileInfo::exists(pathUnitPath()));
    EXPECT_FALSE(QFileInfo::exists(helperCopy()));
}

TEST_F(DeleteAgentTest, MissingUnitsAreNamedAndTheCopyStillGoes) {
    QFile::remove(servicePath());
    QFile::remove(pathUnitPath());
    const QStringList lines = deleteAgentLines();

    EXPECT_TRUE(lines.contains("🕶️ deleteAgent(_:) > No agent property list for: Orthova Uninstall Helper"));
    EXPECT_FALSE(QFileInfo::exists(helperCopy()));
}

TEST_F(DeleteAgentTest, NothingThereIsNoError) {
    DesktopLaunchAgentHelper(environment()).deleteAgent(LaunchAgentKind::uninstallHelper);
    const QStringList lines = deleteAgentLines();

    EXPECT_TRUE(lines.contains("🕶️ deleteAgent(_:) > No agent property list for: Orthova Uninstall Helper"));
    EXPECT_TRUE(
        lines.contains("🕶️ deleteAgent(_:) > No agent bundle in app support for: Orthova Uninstall Helper"));
    EXPECT_FALSE(lines.join("\n").contains("Could not"));
}

TEST_F(DeleteAgentTest, FailedUnitRemovalIsReportedOnceAndTheCopyStillGoes) {
    failRemovals = true;
    const QStringList lines = deleteAgentLines();

    EXPECT_EQ(lines.filter("Could not delete agent property list").size(), 1);
    EXPECT_TRUE(QFileInfo::exists(servicePath()));
    EXPECT_FALSE(QFileInfo::exists(helperCopy()));
}

}  // namespace

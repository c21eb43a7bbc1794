#include "Platform/UserDefaults/SettingsFile.h"
#include "support/ChildSuite.h"
#include "support/TestFiles.h"
#include "support/TimeBudget.h"
#include "support/WaitFor.h"
#include "support/XvfbSession.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QUrl>

#include <gtest/gtest.h>

using namespace Platform;

namespace {

const QString helperProgramPath = QStringLiteral(ORTHOVA_UNINSTALLER_PATH);
const QString sharedSuiteKey = QStringLiteral("lastShownUninstallFeedbackPrompt");

// The built program over folders of its own, offscreen: a display to ask on, none to show.
class UninstallHelperProgram : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        ASSERT_TRUE(QFile::exists(helperProgramPath)) << helperProgramPath.toStdString();
    }

    // The suite file of the main program, which the helper shares.
    QString sharedSuiteFile() const { return root.filePath("config/Orthova/ORTHOVA.com.orthova.desktop.group.json"); }
    QString installedPath() const { return root.filePath("Applications/Orthova for Desktop"); }

    void storePromptDate() {
        const QDateTime shown = QDateTime(QDate(2026, 12, 1), QTime(9, 0), QTimeZone::utc()).toUTC();
        ASSERT_TRUE(QDir().mkpath(QFileInfo(sharedSuiteFile()).path()));
        ASSERT_TRUE(writeSettingsFile(sharedSuiteFile(), {{sharedSuiteKey, shown}, {"onboardingCompleted", true}}));
    }

    QVariantMap sharedSettings() const { return readSettingsFile(sharedSuiteFile()).values; }

    // The copy where the user's file manager put it.
    void trashCopy() {
        ASSERT_TRUE(QDir().mkpath(root.filePath("data/Trash/files/Orthova for Desktop")));
        ASSERT_TRUE(
            TestSupport::writeTestFile(root.filePath("data/Trash/info/Orthova for Desktop.trashinfo"),
                                       "[Trash Info]\nPath=" + QUrl::toPercentEncoding(installedPath(), "/") + "\n"));
    }

    QProcessEnvironment helperEnvironment(const QString &display, const QString &platform) const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_CONFIG_HOME", root.filePath("config"));
        environment.insert("XDG_DATA_HOME", root.filePath("data"));
        environment.insert("QT_QPA_PLATFORM", platform);
        environment.insert("DISPLAY", display);
        environment.remove("WAYLAND_DISPLAY");
        return environment;
    }

    // Runs the helper to its end; its exit code.
    int runHelper() {
        QProcess helper;
        helper.setProcessEnvironment(helperEnvironment(":99", "offscreen"));
        helper.start(helperProgramPath, {"--installed-path", installedPath()});
        // A generous bound for a loaded machine; the run itself takes about a second.
        const bool finished = helper.waitForFinished(TestSupport::timeBudget(120000));
        standardError = QString::fromUtf8(helper.readAllStandardError());
        EXPECT_TRUE(finished) << standardError.toStdString();
        return helper.exitStatus() == QProcess::NormalExit ? helper.exitCode() : -1;
    }

    QString logFile() const {
        QFile file(root.filePath("data/Orthova/Logs/orthova-uninstaller.log"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QTemporaryDir root;
    QString standardError;
};

TEST_F(UninstallHelperProgram, AnInstalledCopyRearmsThePromptInTheMainProgramsSuite) {
    ASSERT_TRUE(QDir().mkpath(installedPath()));
    ASSERT_NO_FATAL_FAILURE(storePromptDate());
    EXPECT_EQ(runHelper(), 0) << standardError.toStdString();
    const QVariantMap settings = sharedSettings();
    EXPECT_FALSE(settings.contains(sharedSuiteKey));
    EXPECT_EQ(settings.value("onboardingCompleted"), QVariant(true));
    // Its own log file, its own channel.
    const QString log = logFile();
    EXPECT_TRUE(log.contains("App is still installed")) << log.toStdString();
    EXPECT_TRUE(log.contains("\"subsystem\":\"com.orthova.desktop.uninstaller\"")) << log.toStdString();
}

TEST_F(UninstallHelperProgram, APromptShownBeforeLeavesEverything) {
    ASSERT_NO_FATAL_FAILURE(trashCopy());
    ASSERT_NO_FATAL_FAILURE(storePromptDate());
    const QVariantMap before = sharedSettings();
    EXPECT_EQ(runHelper(), 0) << standardError.toStdString();
    EXPECT_EQ(sharedSettings(), before);
    EXPECT_TRUE(logFile().contains("prompt already shown")) << logFile().toStdString();
}

TEST_F(UninstallHelperProgram, WithoutAnInstalledPathItChangesNothing) {
    ASSERT_NO_FATAL_FAILURE(storePromptDate());
    const QVariantMap before = sharedSettings();
    QProcess helper;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_CONFIG_HOME", root.filePath("config"));
    environment.insert("XDG_DATA_HOME", root.filePath("data"));
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    helper.setProcessEnvironment(environment);
    helper.start(helperProgramPath, {});
    ASSERT_TRUE(helper.waitForFinished(TestSupport::timeBudget(120000)));
    EXPECT_EQ(helper.exitCode(), 0);
    EXPECT_EQ(sharedSettings(), before);
    EXPECT_TRUE(logFile().contains("no installed path given")) << logFile().toStdString();
}

// On a private X display: the prompt shows, Escape declines, and the run goes on to the reset
// and the removal once the prompt's window has closed.
TEST_F(UninstallHelperProgram, ADeclinedPromptStillResetsAndRemovesTheHelper) {
    if (!TestSupport::requirePrograms({"Xvfb", "openbox", "xdotool"}))
        return;
    TestSupport::XvfbSession display;
    const QString displayName = display.start();
    ASSERT_FALSE(displayName.isEmpty());
    ASSERT_NO_FATAL_FAILURE(trashCopy());
    ASSERT_TRUE(QDir().mkpath(QFileInfo(sharedSuiteFile()).path()));
    ASSERT_TRUE(writeSettingsFile(sharedSuiteFile(), {{"onboardingCompleted", true}}));
    const QString units = root.filePath("config/systemd/user/");
    const QString copy = root.filePath("data/Orthova for Desktop/Orthova Uninstall Helper/orthova-uninstaller");
    for (const QString &file :
         {units + "com.orthova.desktop.uninstaller.service", units + "com.orthova.desktop.uninstaller.path", copy})
        ASSERT_TRUE(TestSupport::writeTestFile(file, "placed"));

    QProcess helper;
    QProcessEnvironment environment = helperEnvironment(displayName, "xcb");
    helper.setProcessEnvironment(environment);
    helper.start(helperProgramPath, {"--installed-path", installedPath()});
    ASSERT_TRUE(helper.waitForStarted());
    QString window;
    const auto promptShows = [&] {
        QProcess search;
        search.setProcessEnvironment(environment);
        search.start("xdotool", {"search", "--onlyvisible", "--pid", QString::number(helper.processId())});
        search.waitForFinished();
        window = QString::fromUtf8(search.readAllStandardOutput()).section(u'\n', 0, 0).trimmed();
        return !window.isEmpty();
    };
    ASSERT_TRUE(TestSupport::waitFor(promptShows, 60000)) << helper.readAllStandardError().toStdString();
    QProcess key;
    key.setProcessEnvironment(environment);
    key.start("xdotool", {"windowactivate", "--sync", window, "key", "Escape"});
    ASSERT_TRUE(key.waitForFinished());

    // The run waits ten seconds for its events before the reset.
    ASSERT_TRUE(helper.waitForFinished(TestSupport::timeBudget(120000))) << helper.readAllStandardError().toStdString();
    EXPECT_EQ(helper.exitCode(), 0);
    const QVariantMap settings = sharedSettings();
    EXPECT_EQ(settings.value("onboardingCompleted"), QVariant(false));
    EXPECT_TRUE(settings.contains(sharedSuiteKey));
    EXPECT_FALSE(QFile::exists(units + "com.orthova.desktop.uninstaller.path"));
    EXPECT_FALSE(QFile::exists(copy));
    EXPECT_TRUE(logFile().contains("User declined feedback")) << logFile().toStdString();
}

}  // namespace

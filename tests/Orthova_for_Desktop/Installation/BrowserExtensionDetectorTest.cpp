#include "Orthova_for_Desktop/InstallationShared/DesktopBrowserExtensionDetector.h"
#include "Platform/Json/DecodingError.h"
#include "Platform/ServiceSlots/ServiceSlot.h"
#include "Platform/Tasks/VirtualTaskClock.h"

#include "support/LogCapture.h"
#include "support/RequiredPrograms.h"
#include "support/RunTask.h"
#include "support/ScopedEnvironmentVariable.h"
#include "support/TestFiles.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Orthova;
using namespace Platform;

namespace {

void writeDetectorFile(const QString &path, const QByteArray &contents) {
    ASSERT_TRUE(TestSupport::writeTestFile(path, contents)) << path.toStdString();
}

QCoro::Task<std::optional<QString>> noDefaultHandler() { co_return std::nullopt; }

class BrowserExtensionDetectorTest : public testing::Test {
protected:
    BrowserProfileRoots roots() const { return {home.filePath(".config"), home.path()}; }
    QString chrome(const QString &profile) const {
        return home.filePath(".config/google-chrome/" + profile + "/Extensions");
    }
    DesktopBrowserExtensionDetector detector() const {
        return DesktopBrowserExtensionDetector(roots(), &noDefaultHandler);
    }

    QTemporaryDir home;
};

TEST_F(BrowserExtensionDetectorTest, ChromeProfilesOneToTenAreSearchedAndElevenIsNot) {
    const QByteArray ours = R"({"short_name": "Orthova", "homepage_url": "https://orthova.com"})";
    writeDetectorFile(chrome("Profile 11") + "/abc/1.0/manifest.json", ours);
    EXPECT_FALSE(detector().detect("com.google.Chrome"));
    writeDetectorFile(chrome("Profile 10") + "/abc/1.0/manifest.json", ours);
    EXPECT_TRUE(detector().detect("com.google.Chrome"));
    EXPECT_EQ(extensionsContainerFolders(ChromiumBrowser::googleChrome, roots()), QStringList{chrome("Profile 10")});
    EXPECT_FALSE(detector().detect("com.microsoft.edgemac"));
    // No Linux build.
    EXPECT_TRUE(extensionsContainerFolders(ChromiumBrowser::arc, roots()).isEmpty());
}

TEST_F(BrowserExtensionDetectorTest, ManifestsMatchByShortNameOrTitleExactly) {
    const struct {
        const char *manifest;
        bool matches;
    } cases[] = {
        {R"({"short_name": "Other", "action": {"default_title": "Orthova"}})", true},
        {R"({"short_name": "Orthova", "action": null})", true},
        {R"({"short_name": "orthova"})", false},
        {R"({"homepage_url": "Orthova"})", false},
        {R"({"short_name": null, "name": "Orthova"})", false},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.manifest);
        EXPECT_EQ(chromiumManifestMatches(row.manifest, "Orthova"), row.matches);
    }
    for (const char *unreadable :
         {R"({"homepage_url": 7, "short_name": "Orthova"})", R"({"action": "Orthova"})", R"([1])", "{"}) {
        SCOPED_TRACE(unreadable);
        EXPECT_THROW(chromiumManifestMatches(unreadable, "Orthova"), DecodingError);
    }
}

TEST_F(BrowserExtensionDetectorTest, UnreadableManifestsAreSkippedAndLogged) {
    // A numeric homepage, and a stray hidden item listed first: both skipped, the search goes on.
    writeDetectorFile(chrome("Default") + "/aaa/1.0/manifest.json", R"({"homepage_url": 1, "short_name": "Orthova"})");
    writeDetectorFile(chrome("Default") + "/bbb/.stray", "x");
    LogCapture log;
    EXPECT_FALSE(detector().detect("com.google.Chrome"));
    EXPECT_EQ(log.lines().filter("isExtensionInstalled(name:for:) > ").size(), 2)
        << log.lines().join('\n').toStdString();
    writeDetectorFile(chrome("Profile 1") + "/ccc/2.0/manifest.json", R"({"action": {"default_title": "Orthova"}})");
    EXPECT_TRUE(detector().detect("com.google.Chrome"));
}

TEST_F(BrowserExtensionDetectorTest, FirefoxTheFirstProfileWithTheAddonDecides) {
    const QString profiles = home.filePath(".mozilla/firefox");
    const QByteArray inactive = R"({"addons": [{"id": "browser-extension@orthova.com", "active": false}]})";
    const QByteArray active =
        R"({"addons": [{"id": "x@y", "active": false}, {"id": "browser-extension@orthova.com", "active": true}]})";
    EXPECT_FALSE(detector().detect("org.mozilla.firefox"));
    writeDetectorFile(profiles + "/b.default/extensions.json", active);
    EXPECT_TRUE(detector().detect("org.mozilla.firefox"));
    // An add-on without "active" makes that profile unreadable: skipped.
    writeDetectorFile(profiles + "/b.default/extensions.json",
                      R"({"addons": [{"id": "x@y"}, {"id": "browser-extension@orthova.com", "active": true}]})");
    EXPECT_FALSE(detector().detect("org.mozilla.firefox"));
    EXPECT_EQ(firefoxAddonState(inactive, "browser-extension@orthova.com"), false);
    EXPECT_EQ(firefoxAddonState(active, "none@here"), std::nullopt);
    EXPECT_THROW(firefoxAddonState(R"({"other": []})", "x"), DecodingError);
}

TEST_F(BrowserExtensionDetectorTest, FirefoxAnInactiveFirstListedProfileGivesFalse) {
    const QString profiles = home.filePath(".mozilla/firefox");
    QDir().mkpath(profiles + "/one");
    QDir().mkpath(profiles + "/two");
    const QStringList listed = QDir(profiles).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
    ASSERT_EQ(listed.size(), 2);
    writeDetectorFile(profiles + "/" + listed[0] + "/extensions.json",
                      R"({"addons": [{"id": "browser-extension@orthova.com", "active": false}]})");
    writeDetectorFile(profiles + "/" + listed[1] + "/extensions.json",
                      R"({"addons": [{"id": "browser-extension@orthova.com", "active": true}]})");
    EXPECT_FALSE(detector().detect("org.mozilla.firefox"));
}

TEST_F(BrowserExtensionDetectorTest, OtherBrowsersAndLetterCasesAreUnsupported) {
    LogCapture log;
    EXPECT_FALSE(detector().detect("com.google.chrome"));
    EXPECT_EQ(log.lines().filter("extension detection not supported for").size(), 1);
    EXPECT_FALSE(detector().detect("com.apple.Safari"));
}

TEST_F(BrowserExtensionDetectorTest, ResumesTheCallerWithTheAnswerOffItsThread) {
    writeDetectorFile(chrome("Default") + "/abc/1.0/manifest.json", R"({"short_name": "Orthova"})");
    DesktopBrowserExtensionDetector detector(roots(), &noDefaultHandler);
    EXPECT_TRUE(TestSupport::runToCompletion(detector.isExtensionInstalled("com.google.Chrome")));
}

TEST_F(BrowserExtensionDetectorTest, TheDefaultBrowserComesFromTheDesktopsHandler) {
    // The real xdg-mime on a private mimeapps.list.
    if (!TestSupport::requirePrograms({QStringLiteral("xdg-mime")}))
        return;
    QTemporaryDir config;
    writeDetectorFile(config.filePath("mimeapps.list"),
                      "[Default Applications]\nx-scheme-handler/https=org.mozilla.firefox.desktop\n");
    // xdg-mime passes over a default whose program is not a file on PATH (a shell builtin such as
    // true is not, for the newer ones), so this one runs a program that is.
    writeDetectorFile(config.filePath("applications/org.mozilla.firefox.desktop"),
                      "[Desktop Entry]\nType=Application\nName=Firefox\nExec=env %u\n"
                      "MimeType=x-scheme-handler/https;\n");
    // A browser the machine lists in its own cache, which xdg-mime would fall through to.
    writeDetectorFile(config.filePath("system-data/applications/chromium.desktop"),
                      "[Desktop Entry]\nType=Application\nName=Chromium\nExec=true %U\n"
                      "MimeType=x-scheme-handler/https;\n");
    writeDetectorFile(config.filePath("system-data/applications/mimeinfo.cache"),
                      "[MIME Cache]\nx-scheme-handler/https=chromium.desktop;\n");
    const ScopedEnvironmentVariable configHome("XDG_CONFIG_HOME", config.path().toUtf8());
    const ScopedEnvironmentVariable dataHome("XDG_DATA_HOME", config.path().toUtf8());
    // The machine's own folders stand in private ones.
    const ScopedEnvironmentVariable configDirs("XDG_CONFIG_DIRS", config.filePath("system-config").toUtf8());
    const ScopedEnvironmentVariable dataDirs("XDG_DATA_DIRS", config.filePath("system-data").toUtf8());
    const ScopedEnvironmentVariable desktop("XDG_CURRENT_DESKTOP", "X-Generic");
    DesktopBrowserExtensionDetector detector(roots());
    EXPECT_EQ(TestSupport::runToCompletion(detector.defaultBrowserIdentifier()),
              std::optional<QString>("org.mozilla.firefox"));

    DesktopBrowserExtensionDetector none(roots(), &noDefaultHandler);
    LogCapture log;
    EXPECT_EQ(TestSupport::runToCompletion(none.defaultBrowserIdentifier()), std::nullopt);
    EXPECT_EQ(log.lines().filter("no default browser detected").size(), 1);
}

// A stand-in xdg-mime, found first on PATH, that runs script.
class DefaultHandlerQueryTest : public testing::Test {
protected:
    void installXdgMime(const QByteArray &script) {
        const QString path = bin.filePath("xdg-mime");
        writeDetectorFile(path, "#!/bin/sh\n" + script + "\n");
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    static QCoro::Task<void> keepAnswer(std::optional<std::optional<QString>> *answer) {
        *answer = co_await DesktopBrowserExtensionDetector::queryDefaultHttpsHandler();
    }

    QTemporaryDir bin;
    ScopedEnvironmentVariable path{"PATH", bin.path().toUtf8() + ':' + qgetenv("PATH")};
    std::optional<std::optional<QString>> answer;
};

TEST_F(DefaultHandlerQueryTest, TheMainLoopTurnsWhileTheDesktopAnswers) {
    // xdg-mime answers only once a timer of this thread has fired.
    const QString gate = bin.filePath("gate");
    installXdgMime("while [ ! -e '" + gate.toUtf8() + "' ]; do sleep 0.02; done\necho org.mozilla.firefox.desktop");
    QCoro::Task<void> query = keepAnswer(&answer);
    QTimer::singleShot(0, [&] { writeDetectorFile(gate, ""); });
    ASSERT_TRUE(TestSupport::waitUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(*answer, std::optional<QString>("org.mozilla.firefox.desktop"));
}

TEST_F(DefaultHandlerQueryTest, ADesktopThatDoesNotAnswerInTwoSecondsNamesNoHandler) {
    const auto clock = std::make_shared<VirtualTaskClock>();
    const ScopedService<TaskClock> installClock(TaskClock::slot(), clock);
    installXdgMime("exec sleep 60");
    QCoro::Task<void> query = keepAnswer(&answer);
    clock->advance(std::chrono::milliseconds(1999));
    EXPECT_FALSE(TestSupport::waitUntil([&] { return answer.has_value(); }, std::chrono::milliseconds(100)));
    clock->advance(std::chrono::milliseconds(1));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(*answer, std::nullopt);
}

TEST_F(DefaultHandlerQueryTest, AFailedOrEmptyAnswerNamesNoHandler) {
    for (const QByteArray script : {"echo org.mozilla.firefox.desktop; exit 3", "echo", "kill -9 $$"}) {
        installXdgMime(script);
        EXPECT_EQ(TestSupport::runToCompletion(DesktopBrowserExtensionDetector::queryDefaultHttpsHandler()),
                  std::nullopt)
            << script.toStdString();
    }
    const ScopedEnvironmentVariable noPrograms("PATH", QTemporaryDir().path().toUtf8());
    EXPECT_EQ(TestSupport::runToCompletion(DesktopBrowserExtensionDetector::queryDefaultHttpsHandler()), std::nullopt);
}

}  // namespace

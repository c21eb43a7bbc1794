#include "Orthova_Uninstall_Helper/AppDelegate.h"
#include "Orthova_for_Desktop/AccountAndAnalytics/TrackerFixture.h"
#include "Orthova_for_Desktop/InstallationShared/DesktopLaunchAgentHelper.h"
#include "Orthova_for_Desktop/Seams/AccountController.h"
#include "Orthova_for_Desktop/Seams/BrowserExtensionDetector.h"
#include "Orthova_for_Desktop/Seams/UserAccountStore.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/WebLinks/WebURLs.h"
#include "Platform/Alerts/AlertRunner.h"
#include "Platform/Application/Application.h"
#include "Platform/Configuration/Configuration.h"
#include "Platform/ServiceUnits/Simulated/RecordingServiceUnitRunner.h"
#include "Platform/Tasks/VirtualTaskClock.h"
#include "Platform/Workspace/Simulated/SimulatedWorkspace.h"
#include "support/RunTask.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QUrl>

#include <set>

using namespace Orthova;
using namespace Platform;
using namespace UninstallHelper;
using namespace std::chrono_literals;

namespace {

// Answers from a script and notes whether the prompt's date was stored when it showed.
class HelperAlertRunner final : public AlertRunner {
public:
    int runModal(const AlertRequest &request) override {
        requests.push_back(request);
        dateWasSet = AppGroupDefaults::shared()->lastShownUninstallFeedbackPrompt().has_value();
        return answer;
    }
    std::vector<AlertRequest> requests;
    bool dateWasSet = false;
    int answer = firstButtonAnswer;
};

class CountingApplication final : public Application {
public:
    int terminations = 0;

protected:
    void exitEventLoop(int) override { ++terminations; }
};

// Any call is a fault: the helper knows no user.
class CallCountingAccountStore final : public UserAccountStore {
public:
    QCoro::Task<bool> loadToken() override {
        ++calls;
        co_return true;
    }
    std::optional<QString> token() const override { return count<std::optional<QString>>(); }
    std::optional<QString> username() const override { return count<std::optional<QString>>(); }
    std::optional<qint64> userId() const override { return count<std::optional<qint64>>(); }
    bool isLoggedIn() const override { return count<bool>(); }
    void setCredentials(const QString &, const QString &, qint64) override { ++calls; }
    void clearCredentials() override { ++calls; }
    mutable int calls = 0;

private:
    template <typename T>
    T count() const {
        ++calls;
        return T{};
    }
};

class CallCountingAccountController final : public AccountController {
public:
    QCoro::Task<AccountCheckResult> checkAccountStatus() override {
        ++calls;
        co_return AccountCheckResult{};
    }
    QCoro::Task<bool> handleLoginTokenDeepLink(QUrl) override {
        ++calls;
        co_return false;
    }
    void logout() override { ++calls; }
    void setSessionCredentials(const QString &, const QString &, qint64) override { ++calls; }
    void refreshPublishedState() override { ++calls; }
    int calls = 0;
};

// A date of an earlier prompt.
const QDateTime earlierPrompt = QDateTime(QDate(2026, 12, 1), QTime(9, 0), QTimeZone::utc()).toUTC();

class AnsweringDetector final : public BrowserExtensionDetector {
public:
    QCoro::Task<std::optional<QString>> defaultBrowserIdentifier() override {
        co_return QStringLiteral("com.google.Chrome");
    }
    QCoro::Task<bool> isExtensionInstalled(QString) override { co_return true; }
};

QByteArray trashInfo(const QString &originalPath) {
    return "[Trash Info]\nPath=" + QUrl::toPercentEncoding(originalPath, "/") + "\nDeletionDate=2026-12-19T10:00:00\n";
}

}  // namespace

// A run of the helper over temporary folders: the installed copy's place, a trash with unrelated
// entries, the helper's units and copy, the desktop's two entries; the tracker of the helper's
// profile over scripted services; a scripted alert; virtual time.
class UninstallHelperDelegate : public TrackerFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        for (const char *key : {"lastShownUninstallFeedbackPrompt", "sentOneTimeEvents", "onboardingCompleted"})
            settings().removeObject(QString::fromLatin1(key));
        installedPath = root.filePath("Applications/Orthova for Desktop");
        trashEntry("notes.txt", "/home/ann/notes.txt");
        trashEntry("Orthova for Desktop", "/opt/Orthova for Desktop");
        placeHelperFiles();
    }

    // The units and the copy the main program set up, and the desktop's two entries.
    void placeHelperFiles() {
        for (const QString &unit : {QStringLiteral(".service"), QStringLiteral(".path")})
            ASSERT_TRUE(
                TestSupport::writeTestFile(unitsFolder() + "com.orthova.desktop.uninstaller" + unit, "[Unit]\n"));
        ASSERT_TRUE(TestSupport::writeTestFile(helperCopy() + "/orthova-uninstaller", "helper"));
        ASSERT_TRUE(TestSupport::writeTestFile(
            menuEntry(), "[Desktop Entry]\nExec=\"" + installedPath.toUtf8() + "/orthova\" %U\n"));
        ASSERT_TRUE(
            TestSupport::writeTestFile(loginEntry(), "[Desktop Entry]\nExec=/opt/Orthova/orthova --autostart\n"));
    }

    void installCopy() { ASSERT_TRUE(QDir().mkpath(installedPath)); }
    // The copy in the trash under a numbered name, as a second copy of one name gets.
    void trashCopy() { trashEntry("Orthova for Desktop.2", installedPath); }
    void trashEntry(const QString &name, const QString &originalPath) {
        ASSERT_TRUE(QDir().mkpath(root.filePath("data/Trash/files/" + name)));
        ASSERT_TRUE(TestSupport::writeTestFile(root.filePath("data/Trash/info/" + name + ".trashinfo"),
                                               trashInfo(originalPath)));
    }

    QString unitsFolder() const { return root.filePath("config/systemd/user/"); }
    QString helperCopy() const { return root.filePath("data/Orthova for Desktop/Orthova Uninstall Helper"); }
    QString menuEntry() const { return root.filePath("data/applications/orthova.desktop"); }
    QString loginEntry() const { return root.filePath("config/autostart/com.orthova.desktop.launcher.desktop"); }

    HelperEnvironment helperEnvironment() {
        LaunchAgentEnvironment agents;
        agents.dataHome = root.filePath("data");
        agents.configHome = root.filePath("config");
        agents.runningBundle = [] { return Bundle::main(); };
        agents.isWritable = [](const QString &) { return true; };
        agents.folderOperations = FolderOperations::real();
        agents.removeFile = [](const QString &path) { return QFile::remove(path); };
        agents.serviceUnits = serviceUnits;
        HelperEnvironment environment;
        environment.installedPath = installedPath;
        environment.trashFolder = root.filePath("data/Trash");
        environment.entryFiles = {menuEntry(), loginEntry()};
        environment.launchAgents = std::make_shared<DesktopLaunchAgentHelper>(agents);
        environment.feedbackURL = [this]() -> std::optional<QUrl> {
            if (!linkCanBeBuilt)
                return std::nullopt;
            return URL::desktopSurveyWithoutAccount(QStringLiteral("Uninstall Helper"));
        };
        return environment;
    }

    // Launches a delegate and lets the second before its check pass.
    std::unique_ptr<AppDelegate> launch() {
        const std::size_t alertsBefore = alerts->requests.size();
        const int terminationsBefore = application->terminations;
        auto delegate = std::make_unique<AppDelegate>(helperEnvironment());
        delegate->applicationWillFinishLaunching();
        delegate->applicationDidFinishLaunching();
        advance(999ms);
        EXPECT_EQ(alerts->requests.size(), alertsBefore);
        EXPECT_EQ(application->terminations, terminationsBefore);
        advance(1ms);
        return delegate;
    }

    // Moves virtual time on and lets the tasks it woke run to their next wait.
    void advance(std::chrono::nanoseconds step) {
        settle();
        clock->advance(step);
        settle();
    }
    static void settle() {
        for (int turn = 0; turn < 20; ++turn)
            QCoreApplication::processEvents();
    }

    std::vector<std::pair<std::string, std::string>> sentActions() {
        std::vector<std::pair<std::string, std::string>> actions;
        for (const nlohmann::json &event : sent(*tracker)) {
            EXPECT_EQ(event["name"], "uninstall_interaction");
            EXPECT_EQ(event["properties"]["triggeredBy"], "uninstall_agent");
            EXPECT_FALSE(event["properties"].contains("axEnabled"));
            EXPECT_FALSE(event["properties"].contains("isWidgetEnabled"));
            actions.emplace_back(event["properties"]["action"], event["properties"]["actionSource"]);
        }
        return actions;
    }

    QTemporaryDir root;
    QString installedPath;
    bool linkCanBeBuilt = true;
    std::shared_ptr<VirtualTaskClock> clock = std::make_shared<VirtualTaskClock>();
    ScopedService<TaskClock> installedClock{TaskClock::slot(), clock};
    std::shared_ptr<RecordingServiceUnitRunner> serviceUnits = std::make_shared<RecordingServiceUnitRunner>();
    std::shared_ptr<HelperAlertRunner> alerts = std::make_shared<HelperAlertRunner>();
    ScopedService<AlertRunner> installedAlerts{AlertRunner::slot(), alerts};
    std::shared_ptr<CountingApplication> application = std::make_shared<CountingApplication>();
    ScopedService<Application> installedApplication{Application::slot(), application};
    std::shared_ptr<SimulatedWorkspace> workspace = std::make_shared<SimulatedWorkspace>(SimulatedDesktop::create());
    ScopedService<Workspace> installedWorkspace{Workspace::slot(), workspace};
    std::shared_ptr<CallCountingAccountStore> accountStore = std::make_shared<CallCountingAccountStore>();
    ScopedService<UserAccountStore> installedStore{UserAccountStore::slot(), accountStore};
    std::shared_ptr<CallCountingAccountController> accountController =
        std::make_shared<CallCountingAccountController>();
    ScopedService<AccountController> installedController{AccountController::slot(), accountController};
    ScopedService<Configuration> configuration{
        Configuration::slot(), std::make_shared<Configuration>(
                                   Configuration::fromSources(nlohmann::json{{"web_url", "https://web.example"}}, {}))};
    std::shared_ptr<AnalyticsTracker> tracker = [this] {
        AnalyticsTracker::Environment helper = environment();
        helper.profile = AnalyticsTracker::Environment::Profile::uninstallHelper;
        return trackers.emplace_back(std::make_shared<AnalyticsTracker>(helper));
    }();
    ScopedService<Tracker> installedTracker{Tracker::slot(), tracker};
    ScopedService<BrowserExtensionDetector> installedDetector{BrowserExtensionDetector::slot(),
                                                              std::make_shared<AnsweringDetector>()};
};

TEST_F(UninstallHelperDelegate, ATrashedCopyIsAskedAboutOnceThenForgotten) {
    trashCopy();
    settings().setObject("firstUse", earlierPrompt);
    settings().setObject("onboardingCompleted", true);
    settings().setObject("sentOneTimeEvents", QVariantList{"welcome"});
    settings().setObject("sentOneTimeAmplitudeEvents", QVariantList{"first_check"});
    settings().setObject("openOnSystemLaunch", false);
    const auto delegate = launch();

    ASSERT_EQ(alerts->requests.size(), 1u);
    EXPECT_TRUE(alerts->dateWasSet);
    const AlertRequest &prompt = alerts->requests[0];
    EXPECT_EQ(prompt.messageText, LocalizedText::UninstallFeedbackPromptTitle());
    EXPECT_TRUE(prompt.informativeText.contains("Orthova")) << prompt.informativeText.toStdString();
    EXPECT_FALSE(prompt.informativeText.contains("%{"));
    EXPECT_EQ(prompt.buttons, QStringList({LocalizedText::UninstallFeedbackPromptGiveFeedback(),
                                           LocalizedText::UninstallFeedbackPromptDecline()}));
    ASSERT_EQ(workspace->openedUrls().size(), 1u);
    EXPECT_EQ(workspace->openedUrls()[0].path(), "/desktop-survey/");
    EXPECT_TRUE(workspace->openedUrls()[0].query().contains(
        "des=" + QUrl::toPercentEncoding(QByteArray("Uninstall Helper").toBase64())));

    // The events get ten seconds to go out before anything is reset.
    advance(9s);
    EXPECT_EQ(application->terminations, 0);
    EXPECT_TRUE(settings().object("onboardingCompleted").toBool());
    advance(1s);
    EXPECT_TRUE(TestSupport::waitUntil([&] { return application->terminations == 1; }));

    EXPECT_EQ(sentActions(),
              (std::vector<std::pair<std::string, std::string>>{{"uninstalled-app", "moved-add-to-trash"},
                                                                {"opened-feedback-form", "clicked-feedback"}}));
    EXPECT_FALSE(settings().object("firstUse").isValid());
    EXPECT_FALSE(settings().object("sentOneTimeEvents").isValid());
    EXPECT_EQ(settings().object("onboardingCompleted"), QVariant(false));
    EXPECT_EQ(settings().object("sentOneTimeAmplitudeEvents").toStringList(), QStringList{"first_check"});
    EXPECT_EQ(settings().object("openOnSystemLaunch"), QVariant(false));
    EXPECT_TRUE(AppGroupDefaults::shared()->lastShownUninstallFeedbackPrompt());

    EXPECT_EQ(serviceUnits->commands, (QList<QStringList>{{"disable", "com.orthova.desktop.uninstaller.path"}}));
    EXPECT_TRUE(QDir(unitsFolder()).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(helperCopy()));
    // Only the entry that started the trashed copy goes.
    EXPECT_FALSE(QFileInfo::exists(menuEntry()));
    EXPECT_TRUE(QFileInfo::exists(loginEntry()));
}

TEST_F(UninstallHelperDelegate, SendsTheFifteenUserPropertiesAndNoUser) {
    trashCopy();
    const auto delegate = launch();
    advance(10s);
    EXPECT_TRUE(TestSupport::waitUntil([&] { return application->terminations == 1; }));
    const std::set<std::string> fifteen = {
        "platform_type",         "is_picky_mode_on",     "is_paraphrasing_on",
        "is_ai_cursor_enabled",  "preferred_langs",      "mother_tongue",
        "lang_var_en",           "lang_var_de",          "lang_var_pt",
        "lang_var_ca",           "open_on_system_start", "show_launch_window",
        "force_preferred_langs", "default_browser",      "is_browser_extension_installed"};
    const std::vector<nlohmann::json> identifies = sent(*tracker, "identify");
    ASSERT_FALSE(identifies.empty());
    for (const nlohmann::json &identify : identifies) {
        std::set<std::string> keys;
        for (const auto &[key, value] : identify["set"].items())
            keys.insert(key);
        // The extension's answer comes with the identify after the detector's.
        keys.insert("is_browser_extension_installed");
        EXPECT_EQ(keys, fifteen);
        EXPECT_FALSE(identify.contains("user_id"));
    }
    EXPECT_EQ(identifies.back()["set"]["is_browser_extension_installed"], true);
    EXPECT_EQ(accountStore->calls, 0);
    EXPECT_EQ(accountController->calls, 0);
}

TEST_F(UninstallHelperDelegate, AnyAnswerButTheFirstDeclines) {
    trashCopy();
    for (const int answer : {AlertRunner::firstButtonAnswer + 1, AlertRunner::firstButtonAnswer + 7}) {
        SCOPED_TRACE(answer);
        settings().removeObject("lastShownUninstallFeedbackPrompt");
        placeHelperFiles();
        const std::size_t earlierEvents = sent(*tracker).size();
        const int terminations = application->terminations;
        alerts->answer = answer;
        const auto delegate = launch();
        advance(10s);
        EXPECT_TRUE(TestSupport::waitUntil([&] { return application->terminations == terminations + 1; }));
        const auto actions = sentActions();
        ASSERT_EQ(actions.size(), earlierEvents + 2);
        EXPECT_EQ(std::vector(actions.begin() + std::ptrdiff_t(earlierEvents), actions.end()),
                  (std::vector<std::pair<std::string, std::string>>{
                      {"uninstalled-app", "moved-add-to-trash"}, {"declined-feedback", "clicked-declined-feedback"}}));
        EXPECT_TRUE(workspace->openedUrls().empty());
        EXPECT_FALSE(QFileInfo::exists(helperCopy()));
    }
}

// What a run finds, and what it leaves: the copy's places and a date of an earlier prompt.
TEST_F(UninstallHelperDelegate, QuitsAtOnceUnlessAPromptIsDue) {
    struct Case {
        const char *name;
        bool installed;
        bool trashed;
        bool prompted;
        bool dateKept;
    };
    const Case cases[] = {
        {"installed and trashed", true, true, false, false},
        {"installed, prompted before", true, false, true, false},
        {"neither, only unrelated trash", false, false, true, false},
        {"trashed, prompted before", false, true, true, true},
    };
    for (const Case &situation : cases) {
        SCOPED_TRACE(situation.name);
        QDir(installedPath).removeRecursively();
        QFile::remove(root.filePath("data/Trash/info/Orthova for Desktop.2.trashinfo"));
        if (situation.installed)
            installCopy();
        if (situation.trashed)
            trashCopy();
        if (situation.prompted)
            settings().setObject("lastShownUninstallFeedbackPrompt", earlierPrompt);
        const int terminations = application->terminations;
        const auto delegate = launch();
        EXPECT_EQ(application->terminations, terminations + 1);
        EXPECT_EQ(AppGroupDefaults::shared()->lastShownUninstallFeedbackPrompt().has_value(), situation.dateKept);
        EXPECT_TRUE(alerts->requests.empty());
        EXPECT_TRUE(serviceUnits->commands.isEmpty());
        EXPECT_TRUE(QFileInfo::exists(helperCopy()));
        EXPECT_TRUE(QFileInfo::exists(menuEntry()));
        settings().removeObject("lastShownUninstallFeedbackPrompt");
    }
    EXPECT_TRUE(sentActions().empty());
}

TEST_F(UninstallHelperDelegate, AFeedbackLinkThatCannotBeBuiltOnlyReports) {
    trashCopy();
    linkCanBeBuilt = false;
    LogCapture log;
    const auto delegate = launch();
    EXPECT_EQ(application->terminations, 1);
    EXPECT_TRUE(log.lines().join('\n').contains("InvalidUninstallFeedbackURL")) << log.lines().join('\n').toStdString();
    EXPECT_TRUE(alerts->requests.empty());
    EXPECT_FALSE(AppGroupDefaults::shared()->lastShownUninstallFeedbackPrompt());
    EXPECT_TRUE(QFileInfo::exists(helperCopy()));
    advance(10s);
    EXPECT_TRUE(sentActions().empty());
}

TEST_F(UninstallHelperDelegate, WithoutADisplayADuePromptWaits) {
    trashCopy();
    LogCapture log({.category = "AppDelegate"});
    AppDelegate(helperEnvironment()).checkWithoutDisplay();
    EXPECT_EQ(log.lines(), QStringList{"checkIfAppIsInTrash() > App is in Trash > no display to ask on > terminating"});
    EXPECT_FALSE(AppGroupDefaults::shared()->lastShownUninstallFeedbackPrompt());
    EXPECT_TRUE(alerts->requests.empty());
    EXPECT_TRUE(QFileInfo::exists(helperCopy()));

    // Put back: the prompt is armed again.
    installCopy();
    settings().setObject("lastShownUninstallFeedbackPrompt", earlierPrompt);
    AppDelegate(helperEnvironment()).checkWithoutDisplay();
    EXPECT_FALSE(AppGroupDefaults::shared()->lastShownUninstallFeedbackPrompt());
    EXPECT_EQ(application->terminations, 0);
}

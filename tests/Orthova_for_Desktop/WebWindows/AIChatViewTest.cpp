// The AI chat's web view controller on LocalBackend's local chat page, in a private desktop:
// signing in with the stored token, the theme, analytics, account changes, links and the
// token gate.
#include "LocalBackend/LocalBackendServer.h"
#include "Orthova_for_Desktop/MemoryAccountStore.h"
#include "Orthova_for_Desktop/RecordingAlertRunner.h"
#include "Orthova_for_Desktop/RecordingWorkspace.h"
#include "Orthova_for_Desktop/Seams/AccountController.h"
#include "Orthova_for_Desktop/Seams/CrashReporter.h"
#include "Orthova_for_Desktop/Seams/EditorAssistantController.h"
#include "Orthova_for_Desktop/Seams/UserAccountStore.h"
#include "Orthova_for_Desktop/SilentTracker.h"
#include "Orthova_for_Desktop/Utilities/Bundle.h"
#include "Orthova_for_Desktop/WebWindows/AIChatViewController.h"
#include "Platform/Alerts/AlertRunner.h"
#include "Platform/Configuration/Configuration.h"
#include "Platform/Logging/LogFile.h"
#include "Platform/ServiceSlots/ServiceSlot.h"
#include "Platform/Tasks/VirtualTaskClock.h"
#include "Platform/WebView/WebPage.h"
#include "Platform/WebView/WebProfile.h"
#include "support/DesktopSession.h"
#include "support/LogCapture.h"
#include "support/ViewRender.h"
#include "support/web/WebPageHarness.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QNetworkCookie>
#include <QPalette>
#include <QSet>
#include <QTemporaryDir>
#include <QWebEngineCookieStore>
#include <QWidget>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Orthova;
using namespace Platform;
using namespace TestSupport;
using namespace std::chrono_literals;

namespace {

TEST(AIChatView, RunsInAPrivateDesktop) {
    EXPECT_EQ(runSuiteInDesktopSession(QStringLiteral("AIChatViewInDesktop"), 300000), 0);
}

const QString aiChatViewToken = QStringLiteral("chat-secret-token");
const QString aiChatViewUser = QStringLiteral("me@example.com");

struct AIChatViewEvent {
    QString name;
    bool isUserMetrics;
    QVariantMap properties;
};

class AIChatViewTracker final : public SilentTracker {
public:
    void trackAIChatEvent(const QString &name, bool isUserMetrics, std::optional<QString>,
                          QVariantMap properties) override {
        events.push_back({name, isUserMetrics, properties});
    }
    std::vector<AIChatViewEvent> events;
};

class AIChatViewAssistant final : public EditorAssistantController {
public:
    bool isFloatingWindowVisible() const override { return true; }
    void closeFloatingWindow() override { ++closes; }
    QCoro::Task<void> showAssistant(EditorAssistantOpenSource) override { co_return; }
    int closes = 0;
};

class AIChatViewAccounts final : public AccountController {
public:
    QCoro::Task<AccountCheckResult> checkAccountStatus() override { co_return AccountCheckResult::signedOut; }
    QCoro::Task<bool> handleLoginTokenDeepLink(QUrl) override { co_return false; }
    void logout() override {}
    void setSessionCredentials(const QString &, const QString &, qint64) override {}
    void refreshPublishedState() override {}
};

QString aiChatViewLogFolder() {
    static QTemporaryDir folder;
    static const bool enabled = [] {
        Logging::enableFileOutput(folder.path(), QStringLiteral("AIChatViewTest"));
        return true;
    }();
    Q_UNUSED(enabled);
    return folder.path();
}

class AIChatViewInDesktop : public ChildSuite {
protected:
    void SetUp() override {
        prepareWebEngineChild();
        webDataHome();
        aiChatViewLogFolder();
        server.emplace(LocalBackend::LocalBackendServer::Options{
            0,
            serverData.filePath(QStringLiteral("data")),
            {{"grammar", {{"enabled", false}}},
             {"accounts", {{{"userName", aiChatViewUser.toStdString()}, {"token", aiChatViewToken.toStdString()}}}}}});
        const auto started = server->start();
        ASSERT_TRUE(started) << started.error().description().toStdString();
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("ORTHOVA_LOCAL_BACKEND_URL"), server->baseURL().toString());
        // "localhost" stands for a pass-through host: the same page, on another host than the chat's.
        configuration.emplace(Configuration::slot(), std::make_shared<Configuration>(Configuration::fromSources(
                                                         {{"ai_chat_pass_through_hosts", "localhost"}}, environment)));
        account->setCredentials(aiChatViewToken, aiChatViewUser, 1);
        accounts->username.set(aiChatViewUser);
        controller.emplace();
    }
    void TearDown() override {
        window.reset();
        controller.reset();
        if (server)
            server->stop();
    }

    void open() {
        window.emplace();
        window->resize(400, 640);
        controller->view()->setParent(&*window);
        controller->view()->resize(400, 640);
        window->show();
        cookieStore = controller->profile()->cookieStore();
        QObject::connect(cookieStore, &QWebEngineCookieStore::cookieAdded, &*window,
                         [this](const QNetworkCookie &cookie) { cookies.insert(cookie.value()); });
        QObject::connect(cookieStore, &QWebEngineCookieStore::cookieRemoved, &*window,
                         [this](const QNetworkCookie &cookie) { cookies.remove(cookie.value()); });
    }
    int linesWith(const QString &text) { return log.lines().filter(text).size(); }
    // Waits for the n-th sign-in, then lets the one second pass that shows the page.
    bool shown(int signIns = 1) {
        if (!waitFor([&] { return linesWith(QStringLiteral("authenticated > finish loading")) >= signIns; }, 60000))
            return false;
        clock->advance(1s);
        return controller->chatState()->loadingState.value() == WebLoadingState::done;
    }
    QVariant evaluated(const QString &script) { return evaluatedInPage(*controller->page(), script); }
    void post(const QString &detail) {
        controller->page()->evaluate(
            QStringLiteral("window.webkit.messageHandlers.webview.postMessage(JSON.stringify(") + detail +
            QStringLiteral("))"));
    }

    QTemporaryDir serverData;
    std::optional<LocalBackend::LocalBackendServer> server;
    std::optional<ScopedService<Configuration>> configuration;
    std::shared_ptr<VirtualTaskClock> clock = std::make_shared<VirtualTaskClock>();
    ScopedService<TaskClock> installClock{TaskClock::slot(), clock};
    std::shared_ptr<MemoryAccountStore> account = std::make_shared<MemoryAccountStore>();
    ScopedService<UserAccountStore> installAccount{UserAccountStore::slot(), account};
    std::shared_ptr<AIChatViewAccounts> accounts = std::make_shared<AIChatViewAccounts>();
    ScopedService<AccountController> installAccounts{AccountController::slot(), accounts};
    std::shared_ptr<AIChatViewTracker> tracker = std::make_shared<AIChatViewTracker>();
    ScopedService<Tracker> installTracker{Tracker::slot(), tracker};
    std::shared_ptr<InMemoryCrashReporter> reporter = std::make_shared<InMemoryCrashReporter>();
    ScopedService<CrashReporter> installReporter{CrashReporter::slot(), reporter};
    std::shared_ptr<RecordingWorkspace> workspace = std::make_shared<RecordingWorkspace>();
    ScopedService<Workspace> installWorkspace{Workspace::slot(), workspace};
    std::shared_ptr<RecordingAlertRunner> alerts = std::make_shared<RecordingAlertRunner>();
    ScopedService<AlertRunner> installAlerts{AlertRunner::slot(), alerts};
    std::shared_ptr<AIChatViewAssistant> assistant = std::make_shared<AIChatViewAssistant>();
    ScopedService<EditorAssistantController> installAssistant{EditorAssistantController::slot(), assistant};
    LogCapture log;
    std::optional<AIChatViewController> controller;
    std::optional<QWidget> window;
    QWebEngineCookieStore *cookieStore = nullptr;
    QSet<QString> cookies;
};
TESTSUPPORT_CHILD_CASES("AIChatViewInDesktop.*");

}  // namespace

TEST_F(AIChatViewInDesktop, SignsInWithTheStoredTokenThenShowsThePageInTheAppTheme) {
    EXPECT_EQ(controller->profile(), nullptr);
    open();
    ASSERT_TRUE(shown());
    EXPECT_EQ(server->requestCount("/ai-chat/api/session"), 1);
    EXPECT_EQ(controller->webView()->parentWidget(), controller->view());
    EXPECT_TRUE(evaluated(QStringLiteral("navigator.userAgent"))
                    .toString()
                    .endsWith(QStringLiteral(") TavrinDesktopMac/") + Bundle::main().versionString()));
    EXPECT_EQ(evaluated(QStringLiteral("document.documentElement.getAttribute('data-theme')")).toString(),
              QStringLiteral("light"));
    // A second sign-in within the second adds nothing and sends no second theme.
    EXPECT_EQ(linesWith(QStringLiteral("\"SWITCH_THEME\"")), 1);
    EXPECT_TRUE(reporter->captures().empty());

    // The token goes to the page, never into the log.
    EXPECT_EQ(linesWith(QStringLiteral("<redacted>")), 1);
    controller.reset();
    for (const QFileInfo &file : QDir(aiChatViewLogFolder()).entryInfoList(QDir::Files)) {
        QFile logFile(file.filePath());
        ASSERT_TRUE(logFile.open(QIODevice::ReadOnly));
        EXPECT_FALSE(logFile.readAll().contains(aiChatViewToken.toUtf8())) << file.fileName().toStdString();
    }
    EXPECT_FALSE(log.lines().join(u'\n').contains(aiChatViewToken));
}

TEST_F(AIChatViewInDesktop, WithoutATokenThePageSignsOutAndThePanelCloses) {
    account->clearCredentials();
    open();
    ASSERT_TRUE(waitFor([&] { return assistant->closes == 1; }, 60000));
    EXPECT_EQ(server->requestCount("/ai-chat/api/session"), 0);
    EXPECT_EQ(linesWith(QStringLiteral("signed out > closing window")), 1);
    EXPECT_EQ(controller->chatState()->loadingState.value(), WebLoadingState::loading);
}

TEST_F(AIChatViewInDesktop, ARefusedTokenShowsTheErrorAndReportsTheFailedSignIn) {
    account->setCredentials(QStringLiteral("not-the-token"), aiChatViewUser, 1);
    open();
    ASSERT_TRUE(
        waitFor([&] { return controller->chatState()->loadingState.value() == WebLoadingState::error; }, 60000));
    EXPECT_EQ(controller->webView(), nullptr);
    ASSERT_EQ(reporter->captures().size(), 1u);
    EXPECT_EQ(reporter->captures().front().text, QStringLiteral("AIChatAuthFailed"));
    EXPECT_EQ(linesWith(QStringLiteral("auth failed: ")), 1);
}

TEST_F(AIChatViewInDesktop, ForwardsAmplitudeEventsWithoutTheirPropertiesAndMarksUserMetrics) {
    open();
    ASSERT_TRUE(shown());
    post(QStringLiteral("{detail: {name: 'opened', metadata: {analyticsEvent: true, type: 'Amplitude', extra: 1}}}"));
    post(QStringLiteral("{detail: {name: 'metric', metadata: {analyticsEvent: true, type: 'UserMetrics'}}}"));
    ASSERT_TRUE(waitFor([&] { return tracker->events.size() == 2; }));
    EXPECT_EQ(tracker->events[0].name, QStringLiteral("opened"));
    EXPECT_FALSE(tracker->events[0].isUserMetrics);
    EXPECT_TRUE(tracker->events[0].properties.isEmpty());
    EXPECT_EQ(tracker->events[1].name, QStringLiteral("metric"));
    EXPECT_TRUE(tracker->events[1].isUserMetrics);
}

TEST_F(AIChatViewInDesktop, AnAccountChangeRebuildsTheChatWithClearedCookies) {
    open();
    ASSERT_TRUE(shown());
    ASSERT_TRUE(waitFor([&] { return !cookies.isEmpty(); }));
    const QSet<QString> before = cookies;
    QWidget *firstWebView = controller->webView();

    // Every refresh publishes; the same user again changes nothing.
    accounts->username.set(aiChatViewUser);
    QCoreApplication::processEvents();
    EXPECT_EQ(controller->webView(), firstWebView);
    EXPECT_EQ(linesWith(QStringLiteral("user account changed")), 0);

    accounts->username.set(QStringLiteral("other@example.com"));
    ASSERT_TRUE(shown(2));
    EXPECT_NE(controller->webView(), firstWebView);
    EXPECT_EQ(server->requestCount("/ai-chat/api/session"), 2);
    EXPECT_TRUE((cookies & before).isEmpty());
    EXPECT_EQ(assistant->closes, 0);

    // Nobody signed in: a rebuild, and the panel closes.
    account->clearCredentials();
    accounts->username.set(std::nullopt);
    ASSERT_TRUE(waitFor([&] { return assistant->closes >= 1; }, 60000));
    EXPECT_EQ(linesWith(QStringLiteral("user account changed to <nil>")), 1);
}

TEST_F(AIChatViewInDesktop, AnExternalLinkOpensInTheBrowserAndTheChatStays) {
    open();
    ASSERT_TRUE(shown());
    controller->page()->evaluate(QStringLiteral("location.href = 'https://example.org/elsewhere'"));
    ASSERT_TRUE(waitFor([&] { return !workspace->opened.empty(); }));
    EXPECT_EQ(workspace->opened.front(), QUrl(QStringLiteral("https://example.org/elsewhere")));
    EXPECT_EQ(controller->page()->url().path(), QStringLiteral("/ai-chat/"));
    EXPECT_EQ(controller->chatState()->loadingState.value(), WebLoadingState::done);
}

TEST_F(AIChatViewInDesktop, APassThroughHostsPageThatSaysLoadedGetsNoToken) {
    open();
    ASSERT_TRUE(shown());
    QUrl elsewhere = controller->addresses().aiChat;
    elsewhere.setHost(QStringLiteral("localhost"));
    controller->page()->load(elsewhere);
    ASSERT_TRUE(waitFor([&] { return linesWith(QStringLiteral("token not sent")) == 1; }, 60000));
    EXPECT_EQ(server->requestCount("/ai-chat/api/session"), 1);
}

TEST_F(AIChatViewInDesktop, TheTranscriptLandsInTheDownloadsFolderBesideAnEarlierOne) {
    QTemporaryDir downloads;
    controller->setDownloadsFolderLookup([&] { return std::optional<QString>(downloads.path()); });
    open();
    ASSERT_TRUE(shown());
    // The page as the user sees it, once it has painted and the picture holds still.
    controller->page()->evaluate(
        QStringLiteral("window.painted = false; requestAnimationFrame(function () { requestAnimationFrame(function () {"
                       " window.painted = true; }); });"));
    ASSERT_TRUE(waitFor([&] { return evaluated(QStringLiteral("window.painted")).toBool(); }));
    QImage grab;
    EXPECT_TRUE(waitFor([&] {
        const QImage previous = grab;
        grab = window->grab().toImage();
        return grab == previous && grab.pixelColor(40, 20) != grab.pixelColor(40, 300);
    }));
    EXPECT_FALSE(TestSupport::saveRender(grab, QStringLiteral("web-windows/ai-chat-local-page.png")).isEmpty());
    const QString transcript = QStringLiteral("document.getElementById('transcript').click()");
    controller->page()->evaluate(transcript);
    ASSERT_TRUE(waitFor([&] { return linesWith(QStringLiteral("Download finished successfully")) == 1; }, 30000));
    controller->page()->evaluate(transcript);
    ASSERT_TRUE(waitFor([&] { return linesWith(QStringLiteral("Download finished successfully")) == 2; }, 30000));
    const QStringList files = QDir(downloads.path()).entryList(QDir::Files, QDir::Name);
    ASSERT_EQ(files.size(), 2) << files.join(u' ').toStdString();
    EXPECT_TRUE(files[0].contains(QStringLiteral(" (2)")) || files[1].contains(QStringLiteral(" (2)")))
        << files.join(u' ').toStdString();
}

TEST_F(AIChatViewInDesktop, WithoutADownloadsFolderTheDownloadIsRefused) {
    controller->setDownloadsFolderLookup([] { return std::nullopt; });
    open();
    ASSERT_TRUE(shown());
    controller->page()->evaluate(QStringLiteral("document.getElementById('transcript').click()"));
    ASSERT_TRUE(waitFor([&] { return linesWith(QStringLiteral("Could not resolve Downloads directory")) == 1; }));
    EXPECT_EQ(linesWith(QStringLiteral("Downloading to")), 0);
    EXPECT_EQ(controller->chatState()->loadingState.value(), WebLoadingState::done);
}

TEST_F(AIChatViewInDesktop, AnApplicationPaletteChangeSendsTheNewTheme) {
    open();
    ASSERT_TRUE(shown());
    const QPalette light = QApplication::palette();
    QPalette dark = light;
    dark.setColor(QPalette::Window, QColor(0x20, 0x20, 0x24));
    QApplication::setPalette(dark);
    const auto theme = [&] {
        return evaluated(QStringLiteral("document.documentElement.getAttribute('data-theme')")).toString();
    };
    EXPECT_TRUE(waitFor([&] { return theme() == QStringLiteral("dark"); }));
    QApplication::setPalette(light);
    EXPECT_TRUE(waitFor([&] { return theme() == QStringLiteral("light"); }));
}

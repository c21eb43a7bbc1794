// The editor's web view controller on LocalBackend's local editor page, in a private desktop:
// signing in, revealing on READY, the page's messages, downloads, links, panels, failures and
// sign-out.
#include "LocalBackend/LocalBackendServer.h"
#include "Orthova_for_Desktop/MemoryAccountStore.h"
#include "Orthova_for_Desktop/RecordingAlertRunner.h"
#include "Orthova_for_Desktop/RecordingWorkspace.h"
#include "Orthova_for_Desktop/Seams/CrashReporter.h"
#include "Orthova_for_Desktop/Seams/UserAccountStore.h"
#include "Orthova_for_Desktop/SilentTracker.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/Utilities/Bundle.h"
#include "Orthova_for_Desktop/WebWindows/DesktopEditorViewController.h"
#include "Platform/Alerts/AlertRunner.h"
#include "Platform/Configuration/Configuration.h"
#include "Platform/Logging/LogFile.h"
#include "Platform/ServiceSlots/ServiceSlot.h"
#include "Platform/Tasks/VirtualTaskClock.h"
#include "Platform/WebView/WebPage.h"
#include "support/DesktopSession.h"
#include "support/LogCapture.h"
#include "support/RunTask.h"
#include "support/ViewRender.h"
#include "support/web/WebPageHarness.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QTemporaryDir>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWidget>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Orthova;
using namespace Platform;
using namespace TestSupport;
using namespace std::chrono_literals;

namespace {

TEST(EditorWebView, RunsInAPrivateDesktop) {
    EXPECT_EQ(runSuiteInDesktopSession(QStringLiteral("EditorWebViewInDesktop"), 300000), 0);
}

const QString editorWebViewToken = QStringLiteral("secret+token%41");
const QString editorWebViewUser = QStringLiteral("me@example.com");

class EditorWebViewDelegate final : public EditorDelegate {
public:
    void editorDidFinishLoading() override { ++finished; }
    void editorAsksToSignIn() override { ++signIns; }
    int finished = 0;
    int signIns = 0;
};

// Where this process logs to: one folder for the whole child.
QString editorWebViewLogFolder() {
    static QTemporaryDir folder;
    static const bool enabled = [] {
        Logging::enableFileOutput(folder.path(), QStringLiteral("EditorWebViewTest"));
        return true;
    }();
    Q_UNUSED(enabled);
    return folder.path();
}

class EditorWebViewInDesktop : public ChildSuite {
protected:
    void SetUp() override {
        prepareWebEngineChild();
        webDataHome();
        editorWebViewLogFolder();
        server.emplace(LocalBackend::LocalBackendServer::Options{
            0,
            serverData.filePath(QStringLiteral("data")),
            {{"grammar", {{"enabled", false}}},
             {"accounts",
              {{{"userName", editorWebViewUser.toStdString()}, {"token", editorWebViewToken.toStdString()}}}}}});
        const auto started = server->start();
        ASSERT_TRUE(started) << started.error().description().toStdString();
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("ORTHOVA_LOCAL_BACKEND_URL"), server->baseURL().toString());
        configuration.emplace(Configuration::slot(),
                              std::make_shared<Configuration>(Configuration::fromSources({}, environment)));
        account->setCredentials(editorWebViewToken, editorWebViewUser, 1);
        controller.emplace();
        controller->setEditorDelegate(delegate);
        controller->setFolderChooser([this] { return std::optional<QString>(downloads.path()); });
    }
    void TearDown() override {
        window.reset();
        controller.reset();
        if (server)
            server->stop();
    }

    // Builds the view in a shown window.
    void open() {
        window.emplace();
        window->resize(900, 640);
        QWidget *view = controller->view();
        view->setParent(&*window);
        window->show();
        controller->resizeEditorView(900, 640);
    }

    // Waits for READY of the editor page and reveals it.
    bool ready() {
        if (!waitFor([&] { return controller->isPageReady() && !controller->page()->isLoading(); }, 60000))
            return false;
        clock->advance(1s);
        return controller->editorState()->loadingState.value() == WebLoadingState::done;
    }

    QVariant evaluated(const QString &script) { return evaluatedInPage(*controller->page(), script); }
    bool waitForScript(const QString &script) {
        return waitFor([&] { return evaluated(script).toBool(); }, 30000);
    }
    QString path() const { return controller->page() ? controller->page()->url().path() : QString(); }
    void send(EditorScriptRequestCommand command, const QString &text = {}, bool isHTML = false) {
        controller->sendMessage({command, text, isHTML});
    }

    QTemporaryDir serverData;
    QTemporaryDir downloads;
    std::optional<LocalBackend::LocalBackendServer> server;
    std::optional<ScopedService<Configuration>> configuration;
    std::shared_ptr<VirtualTaskClock> clock = std::make_shared<VirtualTaskClock>();
    ScopedService<TaskClock> installClock{TaskClock::slot(), clock};
    std::shared_ptr<MemoryAccountStore> account = std::make_shared<MemoryAccountStore>();
    ScopedService<UserAccountStore> installAccount{UserAccountStore::slot(), account};
    ScopedService<Tracker> installTracker{Tracker::slot(), std::make_shared<SilentTracker>()};
    std::shared_ptr<InMemoryCrashReporter> reporter = std::make_shared<InMemoryCrashReporter>();
    ScopedService<CrashReporter> installReporter{CrashReporter::slot(), reporter};
    std::shared_ptr<RecordingWorkspace> workspace = std::make_shared<RecordingWorkspace>();
    ScopedService<Workspace> installWorkspace{Workspace::slot(), workspace};
    std::shared_ptr<RecordingAlertRunner> alerts = std::make_shared<RecordingAlertRunner>();
    ScopedService<AlertRunner> installAlerts{AlertRunner::slot(), alerts};
    std::shared_ptr<EditorWebViewDelegate> delegate = std::make_shared<EditorWebViewDelegate>();
    LogCapture log;
    std::optional<DesktopEditorViewController> controller;
    std::optional<QWidget> window;
};
TESTSUPPORT_CHILD_CASES("EditorWebViewInDesktop.*");

}  // namespace

TEST_F(EditorWebViewInDesktop, SignsInWithTheTokenAndRevealsThePageOneSecondAfterReady) {
    EXPECT_EQ(controller->profile(), nullptr);
    open();
    EXPECT_EQ(controller->webView()->parentWidget(), nullptr);
    ASSERT_TRUE(waitFor([&] { return controller->isPageReady() && !controller->page()->isLoading(); }, 60000));
    EXPECT_EQ(server->requestCount("/webextension/login"), 1);
    EXPECT_EQ(server->requestCount("/user-login"), 0);
    EXPECT_EQ(path(), QStringLiteral("/editor"));
    EXPECT_TRUE(evaluated(QStringLiteral("navigator.userAgent"))
                    .toString()
                    .endsWith(QStringLiteral(") OrthovaDesktopMac/") + Bundle::main().versionString()));

    EXPECT_EQ(controller->editorState()->loadingState.value(), WebLoadingState::loading);
    clock->advance(999ms);
    EXPECT_EQ(delegate->finished, 0);
    clock->advance(1ms);
    EXPECT_EQ(controller->editorState()->loadingState.value(), WebLoadingState::done);
    EXPECT_EQ(delegate->finished, 1);
    EXPECT_EQ(controller->webView()->parentWidget(), controller->view());

    // A second READY tells the delegate again and leaves the state.
    controller->page()->evaluate(
        QStringLiteral("window.webkit.messageHandlers.macApp.postMessage('{\"command\":\"READY\"}')"));
    ASSERT_TRUE(waitFor([&] { return log.lines().filter(QStringLiteral("received READY")).size() == 2; }));
    clock->advance(1s);
    EXPECT_EQ(delegate->finished, 2);
    EXPECT_EQ(controller->editorState()->loadingState.value(), WebLoadingState::done);

    controller->reloadEditor();
    EXPECT_FALSE(controller->isPageReady());
    EXPECT_EQ(controller->editorState()->loadingState.value(), WebLoadingState::loading);
    ASSERT_TRUE(ready());
    EXPECT_EQ(server->requestCount("/webextension/login"), 2);
    EXPECT_TRUE(reporter->captures().empty());

    // The token travels in the query only, which no log line shows.
    controller.reset();
    for (const QFileInfo &file : QDir(editorWebViewLogFolder()).entryInfoList(QDir::Files)) {
        QFile logFile(file.filePath());
        ASSERT_TRUE(logFile.open(QIODevice::ReadOnly));
        const QByteArray text = logFile.readAll();
        EXPECT_FALSE(text.contains("secret")) << file.fileName().toStdString();
    }
    EXPECT_FALSE(log.lines().join(u'\n').contains(QStringLiteral("secret")));
}

// A sign-in reloads the editor also while it was never opened: that starts nothing of the
// engine, and the first view loads the signed-in page all the same.
TEST_F(EditorWebViewInDesktop, AReloadBeforeTheFirstViewBuildsNothing) {
    controller->reloadEditor();
    EXPECT_EQ(controller->webView(), nullptr);
    EXPECT_EQ(controller->page(), nullptr);
    open();
    ASSERT_TRUE(ready());
    EXPECT_EQ(server->requestCount("/webextension/login"), 1);
}

// The window's close releases the view with the window and then the controller: nothing of
// the engine that the page held is left.
TEST_F(EditorWebViewInDesktop, ItsPageAndProfileGoWithTheWindowAndTheController) {
    open();
    ASSERT_TRUE(ready());
    const QPointer<QWebEnginePage> page = controller->page();
    const QPointer<QWebEngineProfile> profile = page->profile();
    window.reset();
    EXPECT_TRUE(page.isNull());
    controller.reset();
    EXPECT_TRUE(profile.isNull());
}

TEST_F(EditorWebViewInDesktop, WithoutCredentialsTheLoginPageLoads) {
    account->clearCredentials();
    open();
    ASSERT_TRUE(
        waitFor([&] { return path() == QStringLiteral("/user-login") && !controller->page()->isLoading(); }, 60000));
    EXPECT_EQ(server->requestCount("/webextension/login"), 0);
    EXPECT_FALSE(controller->isPageReady());
    // Its way to sign in with the desktop app goes to the program, which opens its own sign-in
    // page: the page's address carries no state the login link could bring back.
    controller->page()->evaluate(QStringLiteral("document.querySelector('a[href=\"/app-login/desktop\"]').click();"));
    EXPECT_TRUE(waitFor([&] { return delegate->signIns == 1; }, 30000));
    EXPECT_TRUE(workspace->opened.empty());
}

TEST_F(EditorWebViewInDesktop, ThePageShowsTextsSafelyFindsAndChecksThem) {
    open();
    ASSERT_TRUE(ready());
    send(EditorScriptRequestCommand::CHECK_TEXT, QStringLiteral("x < y"));
    ASSERT_TRUE(waitForScript(QStringLiteral("document.getElementById('text').textContent === 'x < y'")));
    EXPECT_EQ(evaluated(QStringLiteral("document.getElementById('text').children.length")).toInt(), 0);

    send(EditorScriptRequestCommand::CHECK_TEXT,
         QStringLiteral("<b>bold</b><img src=x onerror=\"window.hacked=1\"><script>window.hacked=2</script>"
                        "<a href=\"javascript:window.hacked=3\">j</a><a href=\"https://example.org/\">h</a>"
                        "<p onclick=\"window.hacked=4\">p</p>"),
         true);
    ASSERT_TRUE(waitForScript(QStringLiteral("!!document.querySelector('#text b')")));
    EXPECT_EQ(evaluated(QStringLiteral("document.getElementById('text').innerHTML")).toString(),
              QStringLiteral("<b>bold</b><a>j</a><a href=\"https://example.org/\">h</a><p>p</p>"));
    EXPECT_EQ(evaluated(QStringLiteral("typeof window.hacked")).toString(), QStringLiteral("undefined"));

    EXPECT_TRUE(evaluated(QStringLiteral("document.getElementById('find').hidden")).toBool());
    send(EditorScriptRequestCommand::SEARCH);
    ASSERT_TRUE(waitForScript(QStringLiteral("!document.getElementById('find').hidden")));

    send(EditorScriptRequestCommand::CHECK_TEXT, QStringLiteral("This is a tset."));
    ASSERT_TRUE(
        waitForScript(QStringLiteral("[...document.querySelectorAll('.replacement')]"
                                     ".some(function (b) { return b.textContent === 'test'; })")));
    // The page as the user sees it, once it has painted the suggestion and the picture holds still.
    controller->page()->evaluate(
        QStringLiteral("window.painted = false; requestAnimationFrame(function () { requestAnimationFrame(function () {"
                       " window.painted = true; }); });"));
    ASSERT_TRUE(waitForScript(QStringLiteral("window.painted")));
    QImage shown;
    ASSERT_TRUE(waitFor([&] {
        const QImage previous = shown;
        shown = window->grab().toImage();
        return shown == previous && shown.pixelColor(40, 20) != shown.pixelColor(40, 300);
    }));
    saveRender(shown, QStringLiteral("web-windows/editor-page.png"));

    controller->page()->evaluate(QStringLiteral("document.querySelector('.replacement').click()"));
    ASSERT_TRUE(waitForScript(QStringLiteral("document.getElementById('text').textContent === 'This is a test.'")));
}

TEST_F(EditorWebViewInDesktop, DownloadsNeverReplaceAFile) {
    open();
    ASSERT_TRUE(ready());
    send(EditorScriptRequestCommand::CHECK_TEXT, QStringLiteral("café"));
    ASSERT_TRUE(waitForScript(QStringLiteral("document.getElementById('text').textContent === 'café'")));
    controller->page()->evaluate(
        QStringLiteral("document.getElementById('download').click();"
                       "document.getElementById('download').click();"));
    const QString first = downloads.filePath(QStringLiteral("text.txt"));
    const QString second = downloads.filePath(QStringLiteral("text (2).txt"));
    ASSERT_TRUE(waitFor([&] { return QFile::exists(first) && QFile::exists(second); }));
    for (const QString &path : {first, second}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromUtf8(file.readAll()), QStringLiteral("café"));
    }
}

TEST_F(EditorWebViewInDesktop, ForeignAddressesOpenInTheBrowserAndConfirmCanBeDeclined) {
    open();
    ASSERT_TRUE(ready());
    controller->page()->evaluate(
        QStringLiteral("window.open('file:///etc/passwd'); window.open('https://example.org/new');"));
    ASSERT_TRUE(waitFor([&] { return !workspace->opened.empty(); }));
    controller->page()->evaluate(QStringLiteral("location.href = 'https://example.org/page';"));
    ASSERT_TRUE(waitFor([&] { return workspace->opened.size() == 2; }));
    EXPECT_EQ(workspace->opened[0], QUrl(QStringLiteral("https://example.org/new")));
    EXPECT_EQ(workspace->opened[1], QUrl(QStringLiteral("https://example.org/page")));
    EXPECT_EQ(path(), QStringLiteral("/editor"));
    EXPECT_EQ(controller->editorState()->loadingState.value(), WebLoadingState::done);
    EXPECT_TRUE(reporter->captures().empty());

    alerts->answer = AlertRunner::firstButtonAnswer + 1;
    EXPECT_EQ(evaluated(QStringLiteral("confirm('Sure?')")).toBool(), false);
    alerts->answer = AlertRunner::firstButtonAnswer;
    EXPECT_EQ(evaluated(QStringLiteral("confirm('Sure?')")).toBool(), true);
    ASSERT_EQ(alerts->requests.size(), 2u);
    EXPECT_EQ(alerts->requests[0].style, AlertRequest::Style::warning);
    EXPECT_EQ(alerts->requests[0].messageText, QStringLiteral("Sure?"));
    EXPECT_EQ(alerts->requests[0].buttons,
              QStringList({LocalizedText::SystemPanelOkay(), LocalizedText::SystemPanelCancel()}));
    EXPECT_EQ(alerts->requests[0].escapeButton, 1);
}

TEST_F(EditorWebViewInDesktop, AStoppedServerShowsTheError) {
    server->stop();
    open();
    ASSERT_TRUE(
        waitFor([&] { return controller->editorState()->loadingState.value() == WebLoadingState::error; }, 60000));
    EXPECT_EQ(controller->webView(), nullptr);
    EXPECT_TRUE(log.lines().join(u'\n').contains(QStringLiteral("📝 Provisional Navigation failed")));
    EXPECT_EQ(reporter->captures().size(), 1u);
}

TEST_F(EditorWebViewInDesktop, SignOutClearsCookiesAndSiteDataWithAndWithoutAWebView) {
    open();
    // Whether the page's next request carries a session: the editor answers it, else it redirects.
    const auto editorAnswersTheSession = [&] {
        controller->page()->evaluate(
            QStringLiteral("window.probe = null; fetch('/editor', {redirect: 'manual'}).then(function (r) { "
                           "window.probe = r.type; });"));
        EXPECT_TRUE(waitForScript(QStringLiteral("window.probe !== null")));
        return evaluated(QStringLiteral("window.probe")).toString() == QStringLiteral("basic");
    };
    for (const bool withWebView : {true, false}) {
        SCOPED_TRACE(withWebView ? "with a web view" : "without a web view");
        account->setCredentials(editorWebViewToken, editorWebViewUser, 1);
        controller->reloadEditor();
        ASSERT_TRUE(ready());
        controller->page()->evaluate(QStringLiteral("localStorage.setItem('kept', 'yes');"));
        ASSERT_TRUE(waitForScript(QStringLiteral("localStorage.getItem('kept') === 'yes'")));
        EXPECT_TRUE(editorAnswersTheSession());

        account->clearCredentials();
        if (!withWebView)
            controller->showErrorView();
        runToCompletion(controller->cleanAllCookies());
        if (withWebView)
            controller->refreshEditorSession();
        else
            controller->reloadEditor();
        ASSERT_TRUE(waitFor([&] { return path() == QStringLiteral("/user-login") && !controller->page()->isLoading(); },
                            60000));
        EXPECT_TRUE(evaluated(QStringLiteral("localStorage.getItem('kept') === null")).toBool());
        EXPECT_FALSE(editorAnswersTheSession());
    }
}

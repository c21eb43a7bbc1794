#include "Orthova_for_Desktop/WebWindows/DesktopEditorViewController.h"

#include "Orthova_for_Desktop/Seams/Tracker.h"
#include "Orthova_for_Desktop/Seams/UserAccountStore.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Orthova_for_Desktop/WebLinks/WebURLs.h"
#include "Orthova_for_Desktop/WebWindows/DownloadFileNames.h"
#include "Orthova_for_Desktop/WebWindows/DraggableWebView.h"
#include "Orthova_for_Desktop/WebWindows/EditorAddresses.h"
#include "Orthova_for_Desktop/WebWindows/EditorLoadingStateView.h"
#include "Orthova_for_Desktop/WebWindows/EditorMessages.h"
#include "Orthova_for_Desktop/WebWindows/impl/WebPagePanels.h"
#include "Orthova_for_Desktop/WebWindows/impl/WebSiteData.h"
#include "Orthova_for_Desktop/WebWindows/impl/WebViewPages.h"
#include "Platform/Json/Json.h"
#include "Platform/Tasks/TaskClock.h"
#include "Platform/Tasks/ThreadContext.h"
#include "Platform/WebView/WebPage.h"
#include "Platform/WebView/WebProfile.h"
#include "Platform/Workspace/Workspace.h"

#include <QDir>
#include <QFileDialog>
#include <QSaveFile>
#include <QWebEngineCookieStore>
#include <QWebEngineDownloadRequest>

using namespace Platform;
using namespace std::chrono_literals;

namespace Orthova {

namespace {
const Logger &editorViewLog() { return appLogger(u"EditorViewController"); }

const QString editorProfileName = QStringLiteral("Editor");

// Chromium's net error for a request that was aborted (a new load, a refused navigation).
constexpr int editorNetErrorAborted = -3;
}  // namespace

DesktopEditorViewController::DesktopEditorViewController(QObject *parent)
    : QObject(parent), m_editorState(std::make_shared<EditorState>()) {
    m_chooseFolder = [this]() -> std::optional<QString> {
        QFileDialog dialog(m_window);
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        dialog.setWindowModality(Qt::ApplicationModal);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return dialog.selectedFiles().constFirst();
    };
    m_chooseUpload = [this]() -> std::optional<QString> {
        const QString file = QFileDialog::getOpenFileName(m_window);
        if (file.isEmpty())
            return std::nullopt;
        return file;
    };
}

DesktopEditorViewController::~DesktopEditorViewController() {
    deleteWebViews(m_webView, m_droppedWebViews, m_view, m_profile);
}

QWidget *DesktopEditorViewController::webView() const { return m_webView.data(); }

WebPage *DesktopEditorViewController::page() const {
    return m_webView ? static_cast<WebPage *>(m_webView->page()) : nullptr;
}

QString DesktopEditorViewController::userAgent() { return webViewUserAgent(QStringLiteral("OrthovaDesktopMac")); }

void DesktopEditorViewController::sendMessage(const EditorScriptDefaultRequest &message) {
    sendEditorScriptRequest(page(), message);
}

QWidget *DesktopEditorViewController::view() {
    if (!m_view)
        loadView();
    return m_view;
}

void DesktopEditorViewController::ensureProfile() {
    if (m_profile)
        return;
    m_webBase = URL::webHostRoot();
    m_blockedFragments = configuredBlockedUrlFragments();
    m_profile = std::make_unique<WebProfile>(editorProfileName, userAgent());
    // The page saves files through DOWNLOAD_FILE only.
    connect(m_profile.get(), &QWebEngineProfile::downloadRequested, this, [](QWebEngineDownloadRequest *download) {
        editorViewLog().info("📝 %s > download cancelled", "downloadRequested");
        download->cancel();
    });
}

void DesktopEditorViewController::loadView() {
    editorViewLog().debug("📝 %s", "loadView()");
    ensureProfile();
    m_view = new QWidget;
    setupWebView();
    m_loadingStateView = new EditorLoadingStateView(
        appLogger(u"EditorLoadingStateView"), m_editorState, [this] { reloadEditor(); }, m_view);
    m_loadingStateView->setFixedSize(300, 300);
    m_loadingStateView->move((m_view->width() - 300) / 2, (m_view->height() - 300) / 2);
    refreshEditorSession();
}

void DesktopEditorViewController::setupWebView() {
    ensureProfile();
    auto *webView =
        makeWebView(m_profile.get(), this, m_webView,
                    {
                        .log = &editorViewLog(),
                        .emoji = "📝",
                        .messageHandlerName = contentHandlerName(),
                        .newWindowFunction = "createWebViewWith(_:for:)",
                        .decideNavigation = [this](const QUrl &url,
                                                   bool isMainFrame) { return decideNavigation(url, isMainFrame); },
                        // One file, whatever the page asks for.
                        .chooseUpload = [this] { return m_chooseUpload(); },
                        .loadingChanged = [this](const QWebEngineLoadingInfo &info) { loadingChanged(info); },
                        .renderProcessEnded =
                            [this] {
                                m_pageReady = false;
                                refreshEditorSession();
                            },
                        .messageReceived = [this](const QString &handlerName,
                                                  const QString &body) { messageReceived(handlerName, body); },
                    });
    if (m_view)
        webView->resize(m_view->size());
    m_webView = webView;
}

void DesktopEditorViewController::dropWebView() {
    m_pageReady = false;
    m_loads.stop();
    if (!m_webView)
        return;
    retireWebView(m_webView, m_droppedWebViews);
    m_pendingUrl.clear();
}

void DesktopEditorViewController::reloadEditor() {
    editorViewLog().debug("📝 %s", "reloadEditor()");
    m_editorState->loadingState.set(WebLoadingState::loading);
    // Before its first view nothing of the engine runs (a sign-in reloads an editor that is not
    // open), and that view loads the session afresh.
    if (!m_view)
        return;
    dropWebView();
    setupWebView();
    refreshEditorSession();
}

void DesktopEditorViewController::startLoad(const QWebEngineHttpRequest &request, std::chrono::seconds timeout) {
    m_pageReady = false;
    m_loads.start(timeout, this, [this] { loadTimedOut(); });
    m_pendingUrl = request.url();
    page()->load(request);
}

void DesktopEditorViewController::refreshEditorSession() {
    constexpr const char *function = "refreshEditorSession()";
    editorViewLog().debug("📝 %s", function);
    if (!m_webView) {
        editorViewLog().error("📝 %s > no web view", function);
        return;
    }
    const std::shared_ptr<UserAccountStore> account = UserAccountStore::shared();
    const std::optional<QString> username = account->username();
    const std::optional<QString> token = account->token();
    if (username && token) {
        const std::optional<QUrl> url = editorAutoLoginUrl(m_webBase, *username, *token);
        if (!url) {
            editorViewLog().error("📝 %s > could not get auto login URL", function);
            return;
        }
        QWebEngineHttpRequest request(*url);
        request.setHeader("Cache-Control", "no-cache");
        request.setHeader("Pragma", "no-cache");
        startLoad(request, 10s);
        return;
    }
    editorViewLog().error("📝 %s > no session data > showing login", function);
    startLoad(QWebEngineHttpRequest(editorPageUrl(m_webBase, QStringLiteral("user-login"))), 60s);
}

void DesktopEditorViewController::loadEditorPage() {
    if (m_webView)
        startLoad(QWebEngineHttpRequest(editorPageUrl(m_webBase, QStringLiteral("editor"))), 60s);
}

void DesktopEditorViewController::openSettingsPage(const std::optional<QString> &section) {
    if (!m_webView)
        return;
    const QString path = QStringLiteral("editor/settings/") + section.value_or(QString());
    startLoad(QWebEngineHttpRequest(editorPageUrl(m_webBase, path)), 60s);
}

void DesktopEditorViewController::resizeEditorView(int width, int height) {
    if (m_view)
        m_view->resize(width, height);
    if (m_webView)
        m_webView->resize(width, height);
    if (m_loadingStateView)
        m_loadingStateView->move((width - 300) / 2, (height - 300) / 2);
}

void DesktopEditorViewController::onEditorDidFinishLoading() {
    editorViewLog().debug("📝 %s", "onEditorDidFinishLoading()");
    TaskClock::shared()->schedule(1s, this, [this] {
        if (!m_webView) {
            editorViewLog().error("📝 %s > no web view", "onEditorDidFinishLoading()");
            return;
        }
        if (showWebViewIn(m_webView, m_view))
            m_editorState->loadingState.set(WebLoadingState::done);
        if (const std::shared_ptr<EditorDelegate> delegate = m_editorDelegate.lock())
            delegate->editorDidFinishLoading();
    });
}

void DesktopEditorViewController::showErrorView() {
    editorViewLog().debug("📝 %s", "showErrorView()");
    m_editorState->loadingState.set(WebLoadingState::error);
    if (m_webView)
        editorViewLog().debug("📝 %s > removing web view to show error", "showErrorView()");
    dropWebView();
}

bool DesktopEditorViewController::decideNavigation(const QUrl &url, bool isMainFrame) {
    constexpr const char *function = "webView(_:decidePolicyFor:decisionHandler:)";
    // A load this controller starts is the web view's address from its start on, so that its own
    // login page does not count as reached from elsewhere.
    const QUrl current = !m_pendingUrl.isEmpty() ? m_pendingUrl : page() ? page()->url() : QUrl();
    if (isMainFrame)
        m_pendingUrl.clear();
    const EditorNavigationDecision decision = editorNavigationDecision(url, current, m_webBase, m_blockedFragments);
    if (decision == EditorNavigationDecision::allow)
        return true;
    m_loads.noteRefused(url);
    // Loads never start inside the engine's decision.
    switch (decision) {
    case EditorNavigationDecision::loadEditor:
        editorViewLog().info("📝 %s > redirecting base URL to editor", function);
        Platform::queueOn(this, [this] {
            loadEditorPage();
            onEditorDidFinishLoading();
        });
        break;
    case EditorNavigationDecision::refreshSession:
        editorViewLog().info("📝 %s > navigating to login > reloading with credentials", function);
        Platform::queueOn(this, [this] { refreshEditorSession(); });
        break;
    case EditorNavigationDecision::openInBrowser:
        // Only the program's own sign-in page carries the state that makes its login link count.
        if (url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment) == URL::appLoginPage()) {
            editorViewLog().info("📝 %s > sign-in with the desktop app > the program opens it", function);
            Platform::queueOn(this, [this] {
                if (const std::shared_ptr<EditorDelegate> delegate = m_editorDelegate.lock())
                    delegate->editorAsksToSignIn();
            });
            break;
        }
        editorViewLog().error("📝 %s > url %s is not allowed > opening browser", function, loggableUrl(url));
        Platform::queueOn(this, [url] { Workspace::shared()->openUrl(url); });
        break;
    default:
        break;
    }
    return false;
}

void DesktopEditorViewController::loadingChanged(const QWebEngineLoadingInfo &info) {
    switch (webLoadEnd(info, m_loads)) {
    case WebLoadEnd::none:
        m_pageReady = false;
        return;
    case WebLoadEnd::finished:
        if (info.status() == QWebEngineLoadingInfo::LoadSucceededStatus)
            editorViewLog().info("📝 %s > finished loading", "webView(_:didFinish:)");
        break;
    case WebLoadEnd::failed:
        if (info.errorCode() != editorNetErrorAborted) {
            reportLoadFailure(webLoadError(info), isProvisionalLoadFailure(info));
            return;
        }
        [[fallthrough]];
    case WebLoadEnd::refused:
        editorViewLog().info("%s > navigation to %@ cancelled", "webView(_:didFailProvisionalNavigation:withError:)",
                             loggableUrl(info.url()));
        return;
    }
    m_loads.stop();
}

void DesktopEditorViewController::loadTimedOut() { reportLoadFailure(webLoadTimeout(), true); }

void DesktopEditorViewController::reportLoadFailure(const std::exception &error, bool provisional) {
    reportWebLoadFailure(error, provisional, "📝");
    showErrorView();
}

void DesktopEditorViewController::messageReceived(const QString &handlerName, const QString &body) {
    if (handlerName != contentHandlerName()) {
        editorViewLog().error("📝 %s > message for other content handler received",
                              "userContentController(_:didReceive:)");
        return;
    }
    const EditorPageMessage message = receiveEditorPageMessage(body);
    switch (message.kind) {
    case EditorPageMessage::Kind::ready:
        m_pageReady = true;
        onEditorDidFinishLoading();
        break;
    case EditorPageMessage::Kind::downloadFile:
        if (message.file)
            saveFile(message.file->filename, message.file->fileExtension, message.file->data);
        break;
    default:
        break;
    }
}

void DesktopEditorViewController::saveFile(const QString &filename, const QString &fileExtension,
                                           const QByteArray &data) {
    const std::optional<QString> folder = m_chooseFolder();
    if (!folder)
        return;
    const QString path = uniqueFileURL(*folder, sanitizedDownloadFileName(filename + u'.' + fileExtension));
    QSaveFile file(path);
    // Unbuffered: a write that fails (a full disk) fails the commit too, instead of leaving an
    // empty file that reads as saved.
    const bool written =
        file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && file.write(data) == data.size() && file.commit();
    if (!written) {
        Tracker::shared()->reportAndLogError(
            webLoadError(QStringLiteral("EditorSaveFile"), file.error(), file.errorString()),
            QStringLiteral("Write to file failed"), std::nullopt, std::nullopt,
            Tracker::CallerLocation(QStringLiteral("saveFile(filename:fileExtension:data:)")));
    }
}

QCoro::Task<void> DesktopEditorViewController::cleanAllCookies() {
    constexpr const char *function = "cleanAllCookies()";
    editorViewLog().debug("📝 %s", function);
    // Before the first view the engine has not started in this process (a signed-out program
    // signs out at every start): the stored session goes from the disk, without starting it.
    if (!m_profile) {
        if (!QDir(WebProfile::storageFolder(editorProfileName)).removeRecursively())
            editorViewLog().error("📝 %s > the stored session could not be removed", function);
        co_return;
    }
    m_profile->cookieStore()->deleteAllCookies();
    // The HTTP cache stays: the engine's clearHttpCache() (and any change of the cache type)
    // holds every later request of the profile.
    co_await clearSiteData();
}

QCoro::Task<void> DesktopEditorViewController::clearSiteData() {
    constexpr const char *function = "cleanAllCookies()";
    const Result<QString> failures =
        co_await clearWebSiteData(m_profile.get(), editorPageUrl(m_webBase, QStringLiteral("user-login")));
    if (!failures)
        editorViewLog().error("📝 %s > the web host did not load > site data kept", function);
    else if (!failures->isEmpty())
        editorViewLog().error("📝 %s > site data: %s", function, *failures);
}

}  // namespace Orthova

#include "moc_DesktopEditorViewController.cpp"

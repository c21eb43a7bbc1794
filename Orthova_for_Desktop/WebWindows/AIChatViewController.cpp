#include "Orthova_for_Desktop/WebWindows/AIChatViewController.h"

#include "Orthova_for_Desktop/Assets/Appearance.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/AccountController.h"
#include "Orthova_for_Desktop/Seams/EditorAssistantController.h"
#include "Orthova_for_Desktop/Seams/Tracker.h"
#include "Orthova_for_Desktop/Seams/UserAccountStore.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Orthova_for_Desktop/WebWindows/AIChatEventParser.h"
#include "Orthova_for_Desktop/WebWindows/AIChatLoadingStateView.h"
#include "Orthova_for_Desktop/WebWindows/DraggableWebView.h"
#include "Orthova_for_Desktop/WebWindows/EditorNavigationPolicy.h"
#include "Orthova_for_Desktop/WebWindows/impl/WebPagePanels.h"
#include "Orthova_for_Desktop/WebWindows/impl/WebSiteData.h"
#include "Orthova_for_Desktop/WebWindows/impl/WebViewPages.h"
#include "Platform/Tasks/MainActor.h"
#include "Platform/Tasks/TaskClock.h"
#include "Platform/Tasks/ThreadContext.h"
#include "Platform/WebView/WebPage.h"
#include "Platform/WebView/WebProfile.h"
#include "Platform/Workspace/Workspace.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QWebEngineCookieStore>
#include <QWebEngineDownloadRequest>
#include <QWebEngineHttpRequest>
#include <QWebEngineSettings>

using namespace Platform;
using namespace std::chrono_literals;

namespace Orthova {

namespace {
const Logger &aiChatViewLog() { return appLogger(u"AIChatViewController"); }

const QString aiChatProfileName = QStringLiteral("AIChat");
constexpr int aiChatLoadingViewSize = 300;

QString aiChatDetailName(const AIChatUpdateUserTokenMessage &message) { return message.detail.name; }
QString aiChatDetailName(const AIChatChangeThemeMessage &message) { return message.detail.name; }
}  // namespace

AIChatViewController::AIChatViewController(QObject *parent)
    : QObject(parent), m_chatState(std::make_shared<AIChatState>()) {
    m_chooseUpload = [this]() -> std::optional<QString> {
        // Above the sidebar panel, which floats over other windows.
        QFileDialog dialog(m_view ? m_view->window() : nullptr);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return dialog.selectedFiles().constFirst();
    };
}

AIChatViewController::~AIChatViewController() { deleteWebViews(m_webView, m_droppedWebViews, m_view, m_profile); }

QString AIChatViewController::userAgent() { return webViewUserAgent(QStringLiteral("TavrinDesktopMac")); }

QWidget *AIChatViewController::view() {
    if (!m_view)
        loadView();
    return m_view;
}

QWidget *AIChatViewController::webView() const { return m_webView.data(); }

WebPage *AIChatViewController::page() const { return m_webView ? static_cast<WebPage *>(m_webView->page()) : nullptr; }

void AIChatViewController::ensureProfile() {
    if (m_profile)
        return;
    m_addresses = AIChatAddresses::configured();
    m_profile = std::make_unique<WebProfile>(aiChatProfileName, userAgent());
    connect(m_profile.get(), &QWebEngineProfile::downloadRequested, this,
            [this](QWebEngineDownloadRequest *download) { downloadRequested(download); });
}

void AIChatViewController::loadView() {
    aiChatViewLog().debug("💬 %s", "loadView()");
    ensureProfile();
    const QPointer<AIChatViewController> self = this;
    AccountController::shared()->username.subscribe(this, [self](const std::optional<QString> &username) {
        if (self)
            self->accountChanged(username);
    });
    m_view = new QWidget;
    // The view hears of application palette changes (as its own palette changes with it); each is
    // handled in a task of its own.
    m_view->installEventFilter(this);
    setupWebView();
    m_loadingStateView = new AIChatLoadingStateView(
        appLogger(u"AIChatLoadingStateView"), m_chatState,
        [self] {
            if (self)
                startOnMainActor([self]() -> QCoro::Task<void> {
                    if (self)
                        co_await self->reloadAIChat();
                });
        },
        m_view);
    m_loadingStateView->setFixedSize(aiChatLoadingViewSize, aiChatLoadingViewSize);
    layoutChildren();
    loadAIChat();
}

bool AIChatViewController::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_view &&
        (event->type() == QEvent::ApplicationPaletteChange || event->type() == QEvent::PaletteChange))
        Platform::queueOn(this, [this] { updateTheme(); });
    else if (watched == m_view && event->type() == QEvent::Resize)
        layoutChildren();
    return QObject::eventFilter(watched, event);
}

void AIChatViewController::layoutChildren() {
    if (!m_view)
        return;
    if (m_loadingStateView)
        m_loadingStateView->move((m_view->width() - aiChatLoadingViewSize) / 2,
                                 (m_view->height() - aiChatLoadingViewSize) / 2);
    if (m_webView && m_webView->parentWidget() == m_view)
        m_webView->resize(m_view->size());
}

void AIChatViewController::accountChanged(const std::optional<QString> &username) {
    // Every refresh publishes; the value at subscription time and repeats change nothing.
    const bool first = !m_usernameSeen;
    m_usernameSeen = true;
    if (first || username == m_lastUsername) {
        m_lastUsername = username;
        return;
    }
    m_lastUsername = username;
    aiChatViewLog().info("user account changed to %s > logging out and reloading", username.value_or("<nil>"));
    const QPointer<AIChatViewController> self = this;
    startOnMainActor([self]() -> QCoro::Task<void> {
        if (self)
            self->sendMessage(AIChatUpdateUserTokenMessage::make(aiChatEmptyToken), "loadView()");
        if (self)
            co_await self->reloadAIChat();
        if (!UserAccountStore::shared()->isLoggedIn())
            EditorAssistantController::shared()->closeFloatingWindow();
    });
}

void AIChatViewController::setupWebView() {
    ensureProfile();
    auto *webView =
        makeWebView(m_profile.get(), this, m_webView,
                    {
                        .log = &aiChatViewLog(),
                        .emoji = "💬",
                        .messageHandlerName = contentHandlerName(),
                        .newWindowFunction = "webView(_:createWebViewWith:for:windowFeatures:)",
                        .decideNavigation = [this](const QUrl &url, bool) { return decideNavigation(url); },
                        // One file, whatever the page asks for, and only while someone owns the chat.
                        .chooseUpload = [this]() -> std::optional<QString> {
                            return hasDelegate() && m_chooseUpload ? m_chooseUpload() : std::nullopt;
                        },
                        .loadingChanged = [this](const QWebEngineLoadingInfo &info) { loadingChanged(info); },
                        .renderProcessEnded = [this] { loadAIChat(); },
                        .messageReceived = [this](const QString &handlerName,
                                                  const QString &body) { messageReceived(handlerName, body); },
                    });
    webView->setObjectName(QStringLiteral("AIChatWebView"));
    webView->setAccessibleName(QStringLiteral("AI Chat"));
    webView->page()->settings()->setAttribute(QWebEngineSettings::LinksIncludedInFocusChain, false);
    if (m_view)
        webView->resize(m_view->size());
    m_webView = webView;
}

void AIChatViewController::dropWebView() {
    m_loads.stop();
    retireWebView(m_webView, m_droppedWebViews);
}

void AIChatViewController::startLoad(const QUrl &url, std::chrono::seconds timeout, bool ignoringCache) {
    QWebEngineHttpRequest request(url);
    if (ignoringCache) {
        request.setHeader("Cache-Control", "no-cache");
        request.setHeader("Pragma", "no-cache");
    }
    m_loads.start(timeout, this, [this] { reportLoadFailure(webLoadTimeout(), true); });
    page()->load(request);
}

void AIChatViewController::loadAIChat() {
    constexpr const char *function = "loadAIChat()";
    if (!m_webView) {
        aiChatViewLog().error("💬 %s > no web view", function);
        return;
    }
    aiChatViewLog().debug("💬 %s > loading %s", function, loggableUrl(m_addresses.aiChat));
    startLoad(m_addresses.aiChat, 10s, true);
}

bool AIChatViewController::decideNavigation(const QUrl &url) {
    constexpr const char *function = "webView(_:decidePolicyFor:decisionHandler:)";
    // Chromium turns download links into downloadRequested itself.
    const AIChatNavigationDecision decision = aiChatNavigationDecision(url, false, m_addresses);
    if (decision == AIChatNavigationDecision::allow)
        return true;
    m_loads.noteRefused(url);
    // Loads never start inside the engine's decision.
    switch (decision) {
    case AIChatNavigationDecision::loadChat:
        Platform::queueOn(this, [this] {
            if (m_webView)
                startLoad(m_addresses.aiChat, 60s, false);
            showWebView();
        });
        aiChatViewLog().info("💬 %s > redirecting base URL to chat", function);
        break;
    case AIChatNavigationDecision::reloadChat:
        aiChatViewLog().error("💬 %s > navigating to login > reloading with credentials", function);
        Platform::queueOn(this, [this] { loadAIChat(); });
        break;
    case AIChatNavigationDecision::openInBrowser:
        aiChatViewLog().error("💬 %s > url %s is not allowed > opening browser", function, loggableUrl(url));
        Platform::queueOn(this, [url] { Workspace::shared()->openUrl(url); });
        break;
    default:
        break;
    }
    return false;
}

void AIChatViewController::loadingChanged(const QWebEngineLoadingInfo &info) {
    switch (webLoadEnd(info, m_loads)) {
    case WebLoadEnd::none:
    case WebLoadEnd::refused:
        return;
    case WebLoadEnd::failed:
        // Any cancelled load our policy did not refuse is one.
        reportLoadFailure(webLoadError(info), isProvisionalLoadFailure(info));
        return;
    case WebLoadEnd::finished:
        break;
    }
    m_loads.stop();
}

void AIChatViewController::reportLoadFailure(const std::exception &error, bool provisional) {
    reportWebLoadFailure(error, provisional, "💬");
    showErrorView();
}

void AIChatViewController::showWebView() {
    constexpr const char *function = "showWebView()";
    aiChatViewLog().debug("💬 %s", function);
    TaskClock::shared()->schedule(1s, this, [this, function] {
        if (!m_webView) {
            aiChatViewLog().error("💬 %s > no web view", function);
            return;
        }
        if (showWebViewIn(m_webView, m_view))
            updateTheme();
        m_chatState->loadingState.set(WebLoadingState::done);
    });
}

void AIChatViewController::showErrorView() {
    constexpr const char *function = "showErrorView()";
    aiChatViewLog().debug("💬 %s", function);
    m_chatState->loadingState.set(WebLoadingState::error);
    if (m_webView)
        aiChatViewLog().debug("💬 %s > removing web view to show error", function);
    dropWebView();
}

void AIChatViewController::updateTheme() {
    const auto theme = currentAppearance() == Appearance::dark ? AIChatChangeThemeMessage::Theme::dark
                                                               : AIChatChangeThemeMessage::Theme::light;
    sendMessage(AIChatChangeThemeMessage::make(theme), "updateTheme()");
}

QCoro::Task<void> AIChatViewController::reloadAIChat() {
    m_webViewIsReady = false;
    m_chatState->loadingState.set(WebLoadingState::loading);
    const QPointer<AIChatViewController> self = this;
    co_await cleanAllCookies();
    if (!self)
        co_return;
    dropWebView();
    setupWebView();
    loadAIChat();
}

QCoro::Task<void> AIChatViewController::cleanAllCookies() {
    constexpr const char *function = "cleanAllCookies()";
    // With or without a web view: an account change must not leave the old session behind.
    ensureProfile();
    m_profile->cookieStore()->deleteAllCookies();
    const Result<QString> failures = co_await clearWebSiteData(m_profile.get(), m_addresses.aiChat);
    if (!failures)
        aiChatViewLog().error("💬 %s > the chat host did not load > site data kept", function);
    else if (!failures->isEmpty())
        aiChatViewLog().error("💬 %s > site data: %s", function, *failures);
}

void AIChatViewController::sendMessage(const AIChatUpdateUserTokenMessage &message, const char *caller) {
    // The token goes to the chat host only, never to a page a pass-through host put in its place.
    if (page() && m_webViewIsReady && !mayReceiveAIChatToken(page()->url(), m_addresses)) {
        aiChatViewLog().error("💬 %s > page %s is not the chat > token not sent", "sendMessage(message:caller:)",
                              loggableUrl(page()->url()));
        return;
    }
    sendScript(aiChatDetailName(message), aiChatMessageJson(message), caller);
}

void AIChatViewController::sendMessage(const AIChatChangeThemeMessage &message, const char *caller) {
    sendScript(aiChatDetailName(message), aiChatMessageJson(message), caller);
}

void AIChatViewController::sendScript(const QString &name, const QString &json, const char *caller) {
    constexpr const char *function = "sendMessage(message:caller:)";
    if (!m_webView) {
        aiChatViewLog().error("💬 %s %{public}s > no web view", function, name);
        return;
    }
    if (!m_webViewIsReady) {
        aiChatViewLog().error("💬 %s %{public}s> web view is not ready yet", function, name);
        return;
    }
    aiChatViewLog().debug("💬 %s > \n%s", function, aiChatRedacted(json));
    const QString script = aiChatDispatchScript(json);
    const QString reported = aiChatDispatchScript(aiChatRedacted(json));
    const QString from = QString::fromLatin1(caller);
    page()->evaluateReportingErrors(script, [reported, from](std::optional<QString> error) {
        if (!error)
            return;
        Tracker::shared()->reportAndLogError(
            webLoadError(QStringLiteral("WebEngineScriptError"), 1, *error),
            QStringLiteral("💬 sendMessage(message:caller:) > executing script failed for\n") + reported +
                QStringLiteral("\ncalled from: ") + from);
    });
}

void AIChatViewController::messageReceived(const QString &handlerName, const QString &body) {
    constexpr const char *function = "userContentController(_:didReceive:)";
    if (handlerName != contentHandlerName()) {
        aiChatViewLog().error("💬 %s > message for other handler received (%{public}s", function, handlerName);
        return;
    }
    const std::optional<AIChatInboundEvent> event = AIChatEventParser::parseMessage(body.toUtf8());
    if (!event) {
        aiChatViewLog().error("💬 %s > could not parse message", function);
        return;
    }
    if (const auto *loaded = std::get_if<AIChatLoadedEvent>(&*event)) {
        aiChatViewLog().info("💬 %s > received %{public}s > now set user token", function, loaded->name);
        m_webViewIsReady = true;
        sendMessage(AIChatUpdateUserTokenMessage::make(UserAccountStore::shared()->token().value_or(aiChatEmptyToken)),
                    function);
    } else if (const auto *status = std::get_if<AIChatAuthStatusEvent>(&*event)) {
        aiChatViewLog().info("💬 %s > received %{public}s", function, status->name);
        // The answer of a page that is being rebuilt, to the "empty-token" of an account change:
        // the new page signs in afresh.
        if (!m_webViewIsReady) {
            aiChatViewLog().info("💬 %s > page is being rebuilt > ignored", function);
            return;
        }
        switch (status->status) {
        case AIChatAuthStatusEvent::Status::authenticated:
            aiChatViewLog().info("💬 %s > authenticated > finish loading", function);
            showWebView();
            break;
        case AIChatAuthStatusEvent::Status::signed_out:
            aiChatViewLog().info("💬 %s > signed out > closing window", function);
            EditorAssistantController::shared()->closeFloatingWindow();
            break;
        case AIChatAuthStatusEvent::Status::failed:
            if (status->error)
                aiChatViewLog().error("💬 %s > auth failed: %{public}s", function, *status->error);
            Tracker::shared()->reportAndLogErrorEvent(QStringLiteral("AIChatAuthFailed"),
                                                      QStringLiteral("💬 Failed to log in"));
            showErrorView();
            break;
        }
    } else if (const auto *tracking = std::get_if<AIChatTrackingEvent>(&*event)) {
        const bool isUserMetrics = tracking->analyticsType == AIChatTrackingEvent::AnalyticsType::userMetrics;
        aiChatViewLog().info("💬 %s > received tracking event\n  type: %{public}s \n  event: %{public}s", function,
                             isUserMetrics ? "UserMetrics" : "Amplitude", tracking->name);
        const auto focus = AXMonitor::shared()->focus.value();
        Tracker::shared()->trackAIChatEvent(tracking->name, isUserMetrics,
                                            focus ? std::optional(focus->app.appInfo.bundleID) : std::nullopt);
    }
}

void AIChatViewController::downloadRequested(QWebEngineDownloadRequest *download) {
    constexpr const char *function = "download(_:decideDestinationUsing:suggestedFilename:completionHandler:)";
    const std::optional<QString> destination = aiChatDownloadDestination(download->suggestedFileName(), m_downloads);
    if (!destination) {
        download->cancel();
        return;
    }
    const QFileInfo file(*destination);
    download->setDownloadDirectory(file.absolutePath());
    download->setDownloadFileName(file.fileName());
    aiChatViewLog().info("💬 %s > Downloading to %s", function, *destination);
    connect(download, &QWebEngineDownloadRequest::isFinishedChanged, this, [download] {
        if (download->state() == QWebEngineDownloadRequest::DownloadCompleted)
            aiChatViewLog().info("💬 %s > Download finished successfully", "downloadDidFinish(_:)");
        else if (download->state() == QWebEngineDownloadRequest::DownloadInterrupted)
            aiChatViewLog().error("💬 %s > Download failed: %s", "download(_:didFail:resumeData:)",
                                  download->interruptReasonString());
    });
    download->accept();
}

}  // namespace Orthova

#include "moc_AIChatViewController.cpp"

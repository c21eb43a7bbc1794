#pragma once

#include "Orthova_for_Desktop/WebWindows/AIChatDelegate.h"
#include "Orthova_for_Desktop/WebWindows/AIChatDownloads.h"
#include "Orthova_for_Desktop/WebWindows/AIChatMessages.h"
#include "Orthova_for_Desktop/WebWindows/AIChatNavigationPolicy.h"
#include "Orthova_for_Desktop/WebWindows/AIChatState.h"
#include "Orthova_for_Desktop/WebWindows/impl/WebLoadWatch.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QWebEngineLoadingInfo>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QWebEngineDownloadRequest;
class QWidget;

namespace Platform {
class WebPage;
class WebProfile;
}  // namespace Platform

namespace Orthova {

class AIChatLoadingStateView;
class DraggableWebView;

// The sidebar's AI chat: the chat page in a web view of its own profile, signed in with the
// account's token, kept to the chat's pages (others open in the browser), told the application's
// appearance, rebuilt on every account change. Nothing of the web engine exists before the
// first view() / loadView(). Main thread.
class AIChatViewController final : public QObject {
    Q_OBJECT
public:
    // A file the user chose for the page's upload field; nothing when cancelled.
    using UploadFileChooser = std::function<std::optional<QString>()>;

    // The engine's message handler the page posts to.
    static QString contentHandlerName() { return QStringLiteral("webview"); }
    // The user agent every chat web view sends.
    static QString userAgent();

    explicit AIChatViewController(QObject *parent = nullptr);
    ~AIChatViewController() override;

    // The controller's view, built by loadView() on first use.
    QWidget *view();
    void loadView();
    QWidget *webView() const;
    Platform::WebPage *page() const;
    // The profile of every chat web view; null before the first loadView().
    Platform::WebProfile *profile() const { return m_profile.get(); }
    const std::shared_ptr<AIChatState> &chatState() const { return m_chatState; }
    bool isWebViewReady() const { return m_webViewIsReady; }
    const AIChatAddresses &addresses() const { return m_addresses; }

    // Loads the chat page into the current web view.
    void loadAIChat();
    // Covers the loading view with the web view one second from now.
    void showWebView();
    void showErrorView();
    void updateTheme();
    // A new web view with cleared cookies and site data, loading the chat page.
    QCoro::Task<void> reloadAIChat();
    // Removes the profile's cookies and the chat host's site data, with or without a web view.
    QCoro::Task<void> cleanAllCookies();
    void sendMessage(const AIChatUpdateUserTokenMessage &message, const char *caller);
    void sendMessage(const AIChatChangeThemeMessage &message, const char *caller);

    // Held weakly; the upload field is answered only while it is set.
    void setDelegate(std::weak_ptr<AIChatDelegate> delegate) { m_delegate = std::move(delegate); }
    bool hasDelegate() const { return !m_delegate.expired(); }
    void setUploadFileChooser(UploadFileChooser choose) { m_chooseUpload = std::move(choose); }
    void setDownloadsFolderLookup(DownloadsFolderLookup lookup) { m_downloads = std::move(lookup); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ensureProfile();
    void setupWebView();
    void dropWebView();
    void layoutChildren();
    void startLoad(const QUrl &url, std::chrono::seconds timeout, bool ignoringCache);
    bool decideNavigation(const QUrl &url);
    void loadingChanged(const QWebEngineLoadingInfo &info);
    void reportLoadFailure(const std::exception &error, bool provisional);
    void messageReceived(const QString &handlerName, const QString &body);
    void accountChanged(const std::optional<QString> &username);
    void sendScript(const QString &name, const QString &json, const char *caller);
    void downloadRequested(QWebEngineDownloadRequest *download);

    std::shared_ptr<AIChatState> m_chatState;
    AIChatAddresses m_addresses;
    std::unique_ptr<Platform::WebProfile> m_profile;
    QPointer<QWidget> m_view;
    QPointer<DraggableWebView> m_webView;
    // Dropped web views not deleted yet, which must go before the profile.
    QList<QPointer<DraggableWebView>> m_droppedWebViews;
    QPointer<AIChatLoadingStateView> m_loadingStateView;
    std::weak_ptr<AIChatDelegate> m_delegate;
    UploadFileChooser m_chooseUpload;
    DownloadsFolderLookup m_downloads = standardDownloadsFolder;
    bool m_webViewIsReady = false;
    std::optional<QString> m_lastUsername;
    bool m_usernameSeen = false;
    WebLoadWatch m_loads;
};

}  // namespace Orthova

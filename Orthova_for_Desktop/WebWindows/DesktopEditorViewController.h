#pragma once

#include "Orthova_for_Desktop/WebWindows/EditorNavigationPolicy.h"
#include "Orthova_for_Desktop/WebWindows/EditorState.h"
#include "Orthova_for_Desktop/WebWindows/EditorWindowContent.h"
#include "Orthova_for_Desktop/WebWindows/impl/WebLoadWatch.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QWebEngineHttpRequest>
#include <QWebEngineLoadingInfo>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace Platform {
class WebPage;
class WebProfile;
}  // namespace Platform

namespace Orthova {

class DraggableWebView;
class EditorLoadingStateView;

// The editor window's content: the web editor page signed in with the stored account, kept to
// the editor's own pages (others open in the browser), with the native services a browser
// would give the page (saving downloads, choosing uploads, alerts). Nothing of the web engine
// exists before the first view() / loadView(). Main thread.
class DesktopEditorViewController final : public QObject, public EditorWindowContent {
    Q_OBJECT
public:
    // A folder the user chose for a download; nothing when cancelled.
    using FolderChooser = std::function<std::optional<QString>()>;
    // A file the user chose for the page's upload field; nothing when cancelled.
    using UploadFileChooser = std::function<std::optional<QString>()>;

    // The engine's message handler the page posts to.
    static QString contentHandlerName() { return QStringLiteral("macApp"); }

    explicit DesktopEditorViewController(QObject *parent = nullptr);
    ~DesktopEditorViewController() override;

    QWidget *webView() const override;
    void sendMessage(const EditorScriptDefaultRequest &message) override;
    // Loading again, on a new web view, then signs the page in.
    void reloadEditor() override;

    // The controller's view, built by loadView() on first use.
    QWidget *view() override;
    void loadView();
    // Loads the auto-login address (signed in) or the login page into the current web view.
    void refreshEditorSession() override;
    // Removes the profile's cookies, HTTP cache and the web host's site data, with or without a
    // web view; before the first view, the profile's stored data on disk. Resolves once all is gone.
    QCoro::Task<void> cleanAllCookies() override;
    // Loads "editor/settings/<section>" ("editor/settings/" without one); nothing without a web view.
    void openSettingsPage(const std::optional<QString> &section) override;
    void resizeEditorView(int width, int height) override;
    void showErrorView();

    // Whether the current page has said READY and no load has started since: the moment
    // pending text may be delivered, once.
    bool isPageReady() const override { return m_pageReady; }
    const std::shared_ptr<EditorState> &editorState() const { return m_editorState; }
    Platform::WebPage *page() const;
    // The profile of every editor web view; null before the first loadView().
    Platform::WebProfile *profile() const { return m_profile.get(); }

    void setEditorDelegate(std::weak_ptr<EditorDelegate> delegate) override { m_editorDelegate = std::move(delegate); }
    void setWindow(QWidget *window) override { m_window = window; }
    void setFolderChooser(FolderChooser choose) { m_chooseFolder = std::move(choose); }
    void setUploadFileChooser(UploadFileChooser choose) { m_chooseUpload = std::move(choose); }

    // Asks for a folder and writes data there under the sanitized name, never over a file.
    void saveFile(const QString &filename, const QString &fileExtension, const QByteArray &data);

    // The user agent every editor web view sends.
    static QString userAgent();

private:
    void ensureProfile();
    void setupWebView();
    void dropWebView();
    void startLoad(const QWebEngineHttpRequest &request, std::chrono::seconds timeout);
    void loadEditorPage();
    void onEditorDidFinishLoading();
    bool decideNavigation(const QUrl &url, bool isMainFrame);
    void loadingChanged(const QWebEngineLoadingInfo &info);
    void loadTimedOut();
    void reportLoadFailure(const std::exception &error, bool provisional);
    void messageReceived(const QString &handlerName, const QString &body);
    QCoro::Task<void> clearSiteData();

    std::shared_ptr<EditorState> m_editorState;
    std::unique_ptr<Platform::WebProfile> m_profile;
    QPointer<QWidget> m_view;
    QPointer<DraggableWebView> m_webView;
    // Dropped web views not deleted yet, which must go before the profile.
    QList<QPointer<DraggableWebView>> m_droppedWebViews;
    // The address of the load this controller started last, until the engine judges it.
    QUrl m_pendingUrl;
    QPointer<EditorLoadingStateView> m_loadingStateView;
    std::weak_ptr<EditorDelegate> m_editorDelegate;
    QPointer<QWidget> m_window;
    FolderChooser m_chooseFolder;
    UploadFileChooser m_chooseUpload;
    QUrl m_webBase;
    QStringList m_blockedFragments;
    bool m_pageReady = false;
    WebLoadWatch m_loads;
};

}  // namespace Orthova

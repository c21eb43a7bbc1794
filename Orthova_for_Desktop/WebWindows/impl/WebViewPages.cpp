#include "Orthova_for_Desktop/WebWindows/impl/WebViewPages.h"

#include "Orthova_for_Desktop/Seams/Tracker.h"
#include "Orthova_for_Desktop/Utilities/Bundle.h"
#include "Orthova_for_Desktop/Utilities/OperatingSystem.h"
#include "Orthova_for_Desktop/WebWindows/DraggableWebView.h"
#include "Orthova_for_Desktop/WebWindows/EditorNavigationPolicy.h"
#include "Orthova_for_Desktop/WebWindows/impl/WebPagePanels.h"
#include "Platform/Logging/Logger.h"
#include "Platform/WebView/WebPage.h"
#include "Platform/WebView/WebProfile.h"
#include "Platform/Workspace/Workspace.h"

#include <QWebEngineSettings>

using namespace Platform;

namespace Orthova {

namespace {
bool mayOpenInBrowser(const QUrl &url) {
    const QString scheme = url.scheme();
    return scheme == u"http" || scheme == u"https" || scheme == u"mailto";
}
}  // namespace

QString webViewUserAgent(const QString &product) {
    const QString version = Bundle::main().versionString();
    const QString appVersion = version == u"UNKNOWN" ? QStringLiteral("unknown-version") : version;
    return QStringLiteral("WKWebview (Macintosh; Mac OS ") + osVersionString() + QStringLiteral(") ") + product + u'/' +
           appVersion;
}

DraggableWebView *makeWebView(WebProfile *profile, QObject *context, const QPointer<DraggableWebView> &current,
                              WebPageHandlers handlers) {
    auto *webView = new DraggableWebView;
    auto *page = new WebPage(profile, webView);
    // A dropped web view lives on until it is deleted later: its callbacks then do nothing.
    const QPointer<DraggableWebView> own = webView;
    const auto isCurrent = [own, &current] { return own && current == own; };
    const auto shared = std::make_shared<const WebPageHandlers>(std::move(handlers));
    page->addMessageHandler(shared->messageHandlerName);
    page->settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, true);
    page->setBackgroundColor(Qt::transparent);
    page->setNavigationDecision([shared, isCurrent](const QUrl &url, QWebEnginePage::NavigationType, bool isMainFrame) {
        return isCurrent() && shared->decideNavigation(url, isMainFrame);
    });
    page->setNewWindowHandler([shared, isCurrent](QWebEngineNewWindowRequest &request) {
        const QUrl url = request.requestedUrl();
        if (!isCurrent())
            return;
        if (!mayOpenInBrowser(url)) {
            shared->log->error("%{public}s %s > refused to open %s", shared->emoji, shared->newWindowFunction,
                               loggableUrl(url));
            return;
        }
        Workspace::shared()->openUrl(url);
    });
    installWebPagePanels(page, isCurrent);
    page->setFileChooser(
        [shared, isCurrent](QWebEnginePage::FileSelectionMode, const QStringList &, const QStringList &) {
            const std::optional<QString> file = isCurrent() ? shared->chooseUpload() : std::nullopt;
            return file ? QStringList{*file} : QStringList{};
        });
    page->setLoadingHandler([shared, isCurrent](const QWebEngineLoadingInfo &info) {
        if (isCurrent())
            shared->loadingChanged(info);
    });
    page->setRenderProcessEndHandler([shared, isCurrent](QWebEnginePage::RenderProcessTerminationStatus, int) {
        if (!isCurrent())
            return;
        shared->log->error("%{public}s %s > reloading", shared->emoji, "webViewWebContentProcessDidTerminate(_:)");
        shared->renderProcessEnded();
    });
    QObject::connect(page, &WebPage::scriptMessageReceived, context,
                     [shared, isCurrent](const QString &handlerName, const QString &body, const QUrl &) {
                         if (isCurrent())
                             shared->messageReceived(handlerName, body);
                     });
    webView->setPage(page);
    return webView;
}

bool showWebViewIn(DraggableWebView *webView, QWidget *view) {
    if (!view || webView->parentWidget() == view)
        return false;
    webView->setParent(view);
    webView->resize(view->size());
    webView->show();
    webView->raise();
    return true;
}

void deleteWebViews(QPointer<DraggableWebView> &webView, QList<QPointer<DraggableWebView>> &dropped,
                    QPointer<QWidget> &view, std::unique_ptr<WebProfile> &profile) {
    delete webView.data();
    for (const QPointer<DraggableWebView> &old : std::as_const(dropped))
        delete old.data();
    if (view && !view->parent())
        delete view.data();
    profile.reset();
}

WebLoadEnd webLoadEnd(const QWebEngineLoadingInfo &info, const WebLoadWatch &loads) {
    switch (info.status()) {
    case QWebEngineLoadingInfo::LoadStartedStatus:
        return WebLoadEnd::none;
    case QWebEngineLoadingInfo::LoadSucceededStatus:
    case QWebEngineLoadingInfo::LoadStoppedStatus:
        return WebLoadEnd::finished;
    case QWebEngineLoadingInfo::LoadFailedStatus:
        break;
    }
    const QWebEngineLoadingInfo::ErrorDomain domain = info.errorDomain();
    // A status code is the server's answer, shown by the page.
    if (domain == QWebEngineLoadingInfo::HttpErrorDomain || domain == QWebEngineLoadingInfo::HttpStatusCodeDomain)
        return WebLoadEnd::finished;
    return loads.wasRefused(info.url()) ? WebLoadEnd::refused : WebLoadEnd::failed;
}

PlatformError webLoadTimeout() {
    return webLoadError(QStringLiteral("WebEngineConnectionError"), webNetErrorTimedOut,
                        QStringLiteral("The request timed out."));
}

void reportWebLoadFailure(const std::exception &error, bool provisional, const char *emoji) {
    const char *function =
        provisional ? "webView(_:didFailProvisionalNavigation:withError:)" : "webView(_:didFail:withError:)";
    const QString what =
        provisional ? QStringLiteral("Provisional Navigation failed") : QStringLiteral("Navigation failed");
    Tracker::shared()->reportAndLogError(error, QString::fromUtf8(emoji) + u' ' + what, std::nullopt, std::nullopt,
                                         Tracker::CallerLocation(QString::fromLatin1(function)));
}

}  // namespace Orthova

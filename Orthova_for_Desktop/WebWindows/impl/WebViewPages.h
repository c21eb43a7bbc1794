#pragma once

#include "Orthova_for_Desktop/WebWindows/impl/WebLoadWatch.h"
#include "Platform/Errors/PlatformError.h"

#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWebEngineLoadingInfo>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace Platform {
class Logger;
class WebProfile;
}  // namespace Platform

namespace Orthova {

class DraggableWebView;

// What the two web windows (the AI chat, the editor) share of their pages.

// "WKWebview (Macintosh; Mac OS <version>) <product>/<app version>": the user agent the web
// hosts expect of our product.
QString webViewUserAgent(const QString &product);

// What a web window answers for the pages of its current web view; a dropped web view's
// page is answered nothing.
struct WebPageHandlers {
    const Platform::Logger *log;
    // Starts the window's log lines ("💬", "📝").
    const char *emoji;
    // The engine's message handler the page posts to.
    QString messageHandlerName;
    // The name of the new-window callback in the log line of a refused address.
    const char *newWindowFunction;
    std::function<bool(const QUrl &url, bool isMainFrame)> decideNavigation;
    std::function<std::optional<QString>()> chooseUpload;
    std::function<void(const QWebEngineLoadingInfo &info)> loadingChanged;
    // After the page's render process ended, logged already.
    std::function<void()> renderProcessEnded;
    std::function<void(const QString &handlerName, const QString &body)> messageReceived;
};

// A web view on profile whose page answers through handlers while it is current: scripts may
// open windows (web addresses and mail open in the browser), a transparent ground, the page's
// panels, one file for an upload field.
DraggableWebView *makeWebView(Platform::WebProfile *profile, QObject *context,
                              const QPointer<DraggableWebView> &current, WebPageHandlers handlers);

// Puts the web view over the window's view (covering its loading view); false when it was there.
bool showWebViewIn(DraggableWebView *webView, QWidget *view);

// Pages before their profile, which the engine requires; the view too when nothing owns it.
void deleteWebViews(QPointer<DraggableWebView> &webView, QList<QPointer<DraggableWebView>> &dropped,
                    QPointer<QWidget> &view, std::unique_ptr<Platform::WebProfile> &profile);

// How a load of the current page ended, for the window to act on.
enum class WebLoadEnd {
    // Started; nothing ended.
    none,
    // Loaded, stopped, or answered by the server with a status the page shows.
    finished,
    // Our own navigation policy refused it: no failure.
    refused,
    failed,
};
WebLoadEnd webLoadEnd(const QWebEngineLoadingInfo &info, const WebLoadWatch &loads);

// What a load that did not finish in time reports.
Platform::PlatformError webLoadTimeout();
// Reports the failed load to the crash reporter ("<emoji> Navigation failed", or provisional).
void reportWebLoadFailure(const std::exception &error, bool provisional, const char *emoji);

}  // namespace Orthova

#include "Platform/WebView/WebPage.h"

#include "Platform/Logging/PlatformLog.h"
#include "Platform/WebView/impl/WebMessageBridge.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonValue>
#include <QWebChannel>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

namespace Platform {

namespace {
// Qt's client of the web channel, shipped in the WebChannel library's resources.
const QString &webChannelClient() {
    static const QString client = [] {
        QFile file(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
        if (!file.open(QIODevice::ReadOnly)) {
            platformLogger(u"WebPage").error("%s > qwebchannel.js is missing", "addMessageHandler(_:)");
            return QString();
        }
        return QString::fromUtf8(file.readAll());
    }();
    return client;
}

// A JavaScript string literal holding text.
QString javaScriptString(const QString &text) {
    const QByteArray json = QJsonDocument::fromVariant(QVariantList{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(json.mid(1, json.size() - 2));
}

// The shim of one handler. All handlers of a document share one channel connection (a second
// QWebChannel on the transport would take its messages from the first); posts wait in a
// queue until it is connected.
QString messageHandlerScript(const QString &name) {
    return QStringLiteral(R"JS((function () {
%1
var handlerName = %2;
var bridge = window.__orthovaMessageBridge;
if (!bridge) {
    bridge = window.__orthovaMessageBridge = { native: null, queue: [] };
    var connect = function () {
        new QWebChannel(qt.webChannelTransport, function (channel) {
            bridge.native = channel.objects[%3];
            bridge.queue.splice(0).forEach(function (post) { bridge.native.post(post[0], post[1]); });
        });
    };
    if (typeof qt !== "undefined" && qt.webChannelTransport)
        connect();
    else
        document.addEventListener("DOMContentLoaded", connect);
}
window.webkit = window.webkit || {};
window.webkit.messageHandlers = window.webkit.messageHandlers || {};
window.webkit.messageHandlers[handlerName] = {
    postMessage: function (body) {
        var text = typeof body === "string" ? body : String(body);
        if (bridge.native)
            bridge.native.post(handlerName, text);
        else
            bridge.queue.push([handlerName, text]);
    }
};
})();
)JS")
        .arg(webChannelClient(), javaScriptString(name), javaScriptString(WebMessageBridge::channelName()));
}
}  // namespace

WebPage::WebPage(QWebEngineProfile *profile, QObject *parent) : QWebEnginePage(profile, parent) {
    connect(this, &QWebEnginePage::newWindowRequested, this, [this](QWebEngineNewWindowRequest &request) {
        if (m_newWindow)
            m_newWindow(request);
    });
    connect(this, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo &info) {
        if (m_loading)
            m_loading(info);
    });
    connect(this, &QWebEnginePage::renderProcessTerminated, this,
            [this](RenderProcessTerminationStatus status, int exitCode) {
                if (m_renderProcessEnd)
                    m_renderProcessEnd(status, exitCode);
            });
}

void WebPage::addMessageHandler(const QString &name) {
    bridge();
    QWebEngineScript script;
    script.setName(QStringLiteral("messageHandler.") + name);
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setRunsOnSubFrames(false);
    script.setSourceCode(messageHandlerScript(name));
    scripts().insert(script);
    m_handlerNames.append(name);
}

WebMessageBridge *WebPage::bridge() {
    if (m_bridge)
        return m_bridge;
    m_bridge = new WebMessageBridge(this);
    connect(m_bridge, &WebMessageBridge::posted, this, [this](const QString &handlerName, const QString &body) {
        Q_EMIT scriptMessageReceived(handlerName, body, url());
    });
    auto *channel = new QWebChannel(this);
    channel->registerObject(WebMessageBridge::channelName(), m_bridge);
    setWebChannel(channel, QWebEngineScript::MainWorld);
    return m_bridge;
}

void WebPage::evaluate(const QString &script) { runJavaScript(script, QWebEngineScript::MainWorld); }

void WebPage::evaluateReportingErrors(const QString &script, ScriptErrorHandler done) {
    // The engine reports no exceptions to its caller, so the script catches its own.
    const QString wrapped =
        QStringLiteral("(function () { try {\n%1\n} catch (e) { return String(e); } return null; })();").arg(script);
    runJavaScript(wrapped, QWebEngineScript::MainWorld, [done = std::move(done)](const QVariant &result) {
        if (result.typeId() == QMetaType::QString)
            done(result.toString());
        else
            done(std::nullopt);
    });
}

bool WebPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) {
    if (m_navigationDecision)
        return m_navigationDecision(url, type, isMainFrame);
    return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
}

void WebPage::javaScriptAlert(const QUrl &securityOrigin, const QString &message) {
    if (m_alert)
        m_alert(securityOrigin, message);
    else
        QWebEnginePage::javaScriptAlert(securityOrigin, message);
}

bool WebPage::javaScriptConfirm(const QUrl &securityOrigin, const QString &message) {
    if (m_confirm)
        return m_confirm(securityOrigin, message);
    return QWebEnginePage::javaScriptConfirm(securityOrigin, message);
}

QStringList WebPage::chooseFiles(FileSelectionMode mode, const QStringList &oldFiles,
                                 const QStringList &acceptedMimeTypes) {
    if (m_fileChooser)
        return m_fileChooser(mode, oldFiles, acceptedMimeTypes);
    return QWebEnginePage::chooseFiles(mode, oldFiles, acceptedMimeTypes);
}

}  // namespace Platform

#include "moc_WebPage.cpp"

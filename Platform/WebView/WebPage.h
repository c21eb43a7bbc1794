#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>

#include <functional>
#include <optional>

namespace Platform {

class WebMessageBridge;

// A page of a web window: one hook per engine callback a window answers, script-message
// handlers in the form pages post to (window.webkit.messageHandlers.<name>.postMessage), and
// scripts run in the page's main world. A hook that is not set leaves the engine's default.
// Main thread.
class WebPage : public QWebEnginePage {
    Q_OBJECT
public:
    // Whether the navigation may go ahead.
    using NavigationDecision = std::function<bool(const QUrl &url, NavigationType type, bool isMainFrame)>;
    using NewWindowHandler = std::function<void(QWebEngineNewWindowRequest &request)>;
    using AlertHandler = std::function<void(const QUrl &securityOrigin, const QString &message)>;
    // Whether the user confirmed.
    using ConfirmHandler = std::function<bool(const QUrl &securityOrigin, const QString &message)>;
    // The files the user chose; none when cancelled.
    using FileChooser = std::function<QStringList(FileSelectionMode mode, const QStringList &oldFiles,
                                                  const QStringList &acceptedMimeTypes)>;
    using LoadingHandler = std::function<void(const QWebEngineLoadingInfo &info)>;
    using RenderProcessEndHandler = std::function<void(RenderProcessTerminationStatus status, int exitCode)>;
    // The error a script threw, as text; nothing when it ran through.
    using ScriptErrorHandler = std::function<void(std::optional<QString> error)>;

    explicit WebPage(QWebEngineProfile *profile, QObject *parent = nullptr);

    void setNavigationDecision(NavigationDecision decide) { m_navigationDecision = std::move(decide); }
    void setNewWindowHandler(NewWindowHandler handle) { m_newWindow = std::move(handle); }
    void setAlertHandler(AlertHandler handle) { m_alert = std::move(handle); }
    void setConfirmHandler(ConfirmHandler handle) { m_confirm = std::move(handle); }
    void setFileChooser(FileChooser choose) { m_fileChooser = std::move(choose); }
    void setLoadingHandler(LoadingHandler handle) { m_loading = std::move(handle); }
    void setRenderProcessEndHandler(RenderProcessEndHandler handle) { m_renderProcessEnd = std::move(handle); }

    // Defines window.webkit.messageHandlers.<name>.postMessage(body) in every document the main
    // frame loads from now on (not in frames inside it). A body that is no string arrives as
    // its String() text. Posts made before the bridge is connected arrive once it is, in order.
    void addMessageHandler(const QString &name);
    const QStringList &messageHandlerNames() const { return m_handlerNames; }

    // Runs script in the main world; its result and errors are dropped.
    void evaluate(const QString &script);
    // Runs script in the main world as a function body and hands done what it threw.
    void evaluateReportingErrors(const QString &script, ScriptErrorHandler done);

Q_SIGNALS:
    // A page posted body to handlerName while the main frame showed frameUrl.
    void scriptMessageReceived(const QString &handlerName, const QString &body, const QUrl &frameUrl);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    void javaScriptAlert(const QUrl &securityOrigin, const QString &message) override;
    bool javaScriptConfirm(const QUrl &securityOrigin, const QString &message) override;
    QStringList chooseFiles(FileSelectionMode mode, const QStringList &oldFiles,
                            const QStringList &acceptedMimeTypes) override;

private:
    WebMessageBridge *bridge();

    NavigationDecision m_navigationDecision;
    NewWindowHandler m_newWindow;
    AlertHandler m_alert;
    ConfirmHandler m_confirm;
    FileChooser m_fileChooser;
    LoadingHandler m_loading;
    RenderProcessEndHandler m_renderProcessEnd;
    WebMessageBridge *m_bridge = nullptr;
    QStringList m_handlerNames;
};

}  // namespace Platform

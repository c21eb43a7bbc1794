#pragma once

#include "Orthova_for_Desktop/WebWindows/EditorWindowContent.h"
#include "Orthova_for_Desktop/WebWindows/EditorWindowMessages.h"

#include <QAction>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

namespace Platform {
class ChannelledChildProcess;
}

namespace Orthova {

class DesktopEditorViewController;

// The editor window in a child process of the program (`--web-window editor`), so that the web
// engine's memory goes with the process when the window closes. The child starts at the first
// showOwnWindow() and ends when its window closes; requests, settings pages, reloads and resets
// go to it as messages, its page's readiness and its closing come back. Main thread.
class ChildEditorWindowContent final : public QObject, public EditorWindowContent {
    Q_OBJECT
public:
    // program defaults to this program's own file, started with `--web-window editor`.
    explicit ChildEditorWindowContent(QString program = {}, QStringList arguments = {});
    ~ChildEditorWindowContent() override;

    QWidget *webView() const override { return nullptr; }
    void sendMessage(const EditorScriptDefaultRequest &message) override;
    void reloadEditor() override;
    QWidget *view() override { return nullptr; }
    void refreshEditorSession() override;
    // With the child running, it removes its session and loads the page again; otherwise the
    // stored site data goes here, without starting the web engine.
    QCoro::Task<void> cleanAllCookies() override;
    void openSettingsPage(const std::optional<QString> &section) override;
    void resizeEditorView(int, int) override {}
    bool isPageReady() const override { return m_pageReady; }
    void setEditorDelegate(std::weak_ptr<EditorDelegate> delegate) override { m_editorDelegate = std::move(delegate); }
    void setWindow(QWidget *) override {}

    bool isOwnWindow() const override { return true; }
    void showOwnWindow() override;
    void hideOwnWindow() override;
    void setOwnWindowClosedHandler(std::function<void()> closed) override { m_onClosed = std::move(closed); }
    void setOwnWindowCommands(QList<QAction *> commands) override;
    bool hasPage() const override;

    // The child's process id; 0 when none runs.
    qint64 childProcessId() const;

private:
    bool startChild();
    void send(const EditorWindowCommand &command);
    void received(const EditorWindowEvent &event);
    void childEnded();

    QString m_program;
    QStringList m_arguments;
    std::unique_ptr<Platform::ChannelledChildProcess> m_child;
    std::weak_ptr<EditorDelegate> m_editorDelegate;
    std::function<void()> m_onClosed;
    QList<QPointer<QAction>> m_commands;
    bool m_pageReady = false;
    bool m_resetPending = false;
};

}  // namespace Orthova

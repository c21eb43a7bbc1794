#pragma once

#include "Orthova_for_Desktop/WebWindows/EditorDelegate.h"
#include "Orthova_for_Desktop/WebWindows/EditorWindowMessages.h"

#include <QList>
#include <QObject>

#include <memory>

class QAction;
class QWidget;

namespace Platform {
class ChildLineChannel;
}

namespace Orthova {

class DesktopEditorViewController;

// The editor window as the whole of a child process of the program: the program's commands come
// over the channel; the page's readiness and loading and the window's closing go back. The
// process ends when the window closes or the program goes. Main thread.
class EditorWindowChild final : public QObject,
                                public EditorDelegate,
                                public std::enable_shared_from_this<EditorWindowChild> {
    Q_OBJECT
public:
    // Builds the window and starts loading the page; it shows at the first show command.
    static std::shared_ptr<EditorWindowChild> start(std::unique_ptr<Platform::ChildLineChannel> channel);
    ~EditorWindowChild() override;

    QWidget *window() const { return m_window.get(); }
    void editorDidFinishLoading() override;
    void editorAsksToSignIn() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit EditorWindowChild(std::unique_ptr<Platform::ChildLineChannel> channel);
    void buildWindow();
    void handle(const EditorWindowCommand &command);
    void send(const EditorWindowEvent &event);
    void setShortcuts(const QStringList &keySequences);
    void end();

    std::unique_ptr<Platform::ChildLineChannel> m_channel;
    std::unique_ptr<DesktopEditorViewController> m_content;
    std::unique_ptr<QWidget> m_window;
    QList<QAction *> m_shortcuts;
};

}  // namespace Orthova

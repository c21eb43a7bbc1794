#pragma once

#include "Orthova_for_Desktop/Seams/EditorViewController.h"
#include "Orthova_for_Desktop/WebWindows/EditorDelegate.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QWidget;

namespace Orthova {

// What the editor window asks of its content, the editor page's web view controller. Main thread.
class EditorWindowContent : public EditorViewController {
public:
    // The content's view, built (with the web engine) on first use.
    virtual QWidget *view() = 0;
    virtual void refreshEditorSession() = 0;
    virtual QCoro::Task<void> cleanAllCookies() = 0;
    virtual void openSettingsPage(const std::optional<QString> &section) = 0;
    virtual void resizeEditorView(int width, int height) = 0;
    // Whether the page has said READY and no load has started since.
    virtual bool isPageReady() const = 0;
    virtual void setEditorDelegate(std::weak_ptr<EditorDelegate> delegate) = 0;
    virtual void setWindow(QWidget *window) = 0;

    // A content that is a whole window of its own, in a child process: the controller shows it
    // through showOwnWindow() and hears when the user closed it, instead of putting view() in a
    // window of its own.
    virtual bool isOwnWindow() const { return false; }
    virtual void showOwnWindow() {}
    virtual void hideOwnWindow() {}
    virtual void setOwnWindowClosedHandler(std::function<void()> closed) { (void)closed; }
    // The program's menu commands, whose shortcuts work in the own window too.
    virtual void setOwnWindowCommands(QList<QAction *> commands) { (void)commands; }
    // Whether there is a page that messages reach.
    virtual bool hasPage() const { return webView() != nullptr; }
};

}  // namespace Orthova

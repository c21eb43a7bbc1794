#include "Orthova_for_Desktop/Seams/EditorController.h"

#include "Orthova_for_Desktop/Seams/NotBuiltYet.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"

#include <QWidget>

namespace Orthova {

using namespace Platform;

namespace {
// A view controller whose web view was never built.
class StandInEditorViewController final : public EditorViewController {
public:
    QWidget *webView() const override { return nullptr; }
    void sendMessage(const EditorScriptDefaultRequest &) override {
        appLogger(u"EditorViewController").error("📝 %s > no web view", "sendMessage(message:)");
    }
    // Nothing is loaded without a web view.
    void reloadEditor() override {}
};

class StandInEditorController final : public EditorController {
public:
    QWidget *editorWindow() const override { return nullptr; }
    EditorViewController &editorViewController() override { return m_viewController; }
    void openEditor(std::optional<QString>, bool, std::optional<QString>) override {
        m_notBuiltYet("openEditor(withText:isHTML:trackingEvent:)");
    }
    void executeEditorShortcut(TrackerContext) override { m_notBuiltYet("executeEditorShortcut(context:)"); }
    void handleOpenFileURL(const QUrl &) override { m_notBuiltYet("handleOpenFileURL(_:)"); }
    QCoro::Task<void> openWithClipboardContent() override {
        m_notBuiltYet("openWithClipboardContent()");
        co_return;
    }
    QCoro::Task<void> openFileWithPanel() override {
        m_notBuiltYet("openFileWithPanel()");
        co_return;
    }
    QCoro::Task<void> openEditorSettings(QString section) override {
        m_notBuiltYet("openEditorSettings(_:)", section);
        co_return;
    }
    QCoro::Task<void> resetEditorSession() override {
        m_notBuiltYet("resetEditorSession()");
        co_return;
    }

private:
    StandInEditorViewController m_viewController;
    NotBuiltYet m_notBuiltYet{QStringLiteral("EditorController")};
};
}  // namespace

void EditorController::executeEditorShortcut(TrackerContext) {}

void EditorController::hideEditorWindow() {
    if (QWidget *window = editorWindow())
        window->hide();
}

QCoro::Task<void> EditorController::openEditorSettings(QString) { co_return; }

std::shared_ptr<EditorController> EditorController::makeStandIn() {
    return std::make_shared<StandInEditorController>();
}

}  // namespace Orthova

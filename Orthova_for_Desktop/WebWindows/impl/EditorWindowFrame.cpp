#include "Orthova_for_Desktop/WebWindows/impl/EditorWindowFrame.h"

#include "Orthova_for_Desktop/Utilities/WidgetExtensions.h"
#include "Orthova_for_Desktop/WebWindows/EditorWindowContent.h"

#include <QSize>
#include <QWidget>

namespace Orthova {

namespace {
constexpr QSize editorWindowSize(1140, 720);
}  // namespace

const QString &editorWindowTitle() {
    static const QString title = QStringLiteral("Editor");
    return title;
}

std::unique_ptr<QWidget> makeEditorWindow(EditorWindowContent &content) {
    auto window = std::make_unique<QWidget>(nullptr, Qt::Window);
    window->setWindowTitle(editorWindowTitle());
    window->resize(editorWindowSize);
    window->setMouseTracking(false);
    content.setWindow(window.get());
    QWidget *view = content.view();
    view->setParent(window.get());
    view->move(0, 0);
    content.resizeEditorView(editorWindowSize.width(), editorWindowSize.height());
    centerOnCurrentScreen(window.get());
    return window;
}

}  // namespace Orthova

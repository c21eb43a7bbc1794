#include "Orthova_for_Desktop/Settings/DebugWindowController.h"

#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/Settings/DebugWindowView.h"
#include "Orthova_for_Desktop/UIKit/WindowFrame.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Platform/Tasks/ThreadContext.h"
#include "Platform/UserDefaults/UserDefaults.h"

#include <QApplication>
#include <QCloseEvent>
#include <QVBoxLayout>
#include <QWidget>

namespace Orthova {

namespace {
const Platform::Logger &inspectorControllerLog() { return appLogger(u"InspectorController"); }

// The inspector's window: tells its controller when it closes, and hides.
class InspectorWindow final : public QWidget {
public:
    explicit InspectorWindow(InspectorController &controller)
        : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint), m_controller(controller) {}

protected:
    void closeEvent(QCloseEvent *event) override {
        m_controller.windowWillClose();
        QWidget::closeEvent(event);
    }

private:
    InspectorController &m_controller;
};
}  // namespace

std::shared_ptr<InspectorController> InspectorController::makeStandIn() {
    return std::make_shared<InspectorController>(standardUserDefaults());
}

InspectorController::InspectorController(Platform::UserDefaults &standardDefaults)
    : m_standardDefaults(standardDefaults) {
    // The task reads the state when it runs, after the change that queued it.
    const auto queueSizing = [this] { Platform::queueOn(this, [this] { applyCollapseSizing(); }); };
    connect(&m_inspectorState, &InspectorState::collapseInspectorChanged, this, queueSizing);
    queueSizing();
}

InspectorController::~InspectorController() {
    // A window outliving the application cannot be deleted any more.
    if (QCoreApplication::instance())
        delete m_window;
}

void InspectorController::createWindow() {
    inspectorControllerLog().debug("🪲 %s", "createWindow()");
    delete m_window;
    auto *window = new InspectorWindow(*this);
    window->setObjectName(QStringLiteral("Inspector"));
    window->setWindowTitle(QStringLiteral("Inspector"));
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new InspectorView(m_inspectorState));
    m_window = window;
    restoreWindowFrame(window, windowFrameKey, m_standardDefaults);
    // The controller lives in its slot past the application; its window must go before.
    connect(qApp, &QCoreApplication::aboutToQuit, window, [window] { window->deleteLater(); });
}

void InspectorController::applyCollapseSizing() {
    if (!m_window)
        return;
    if (m_inspectorState.collapseInspector()) {
        m_window->setFixedSize(collapsedSize);
        return;
    }
    m_window->setMinimumSize(collapsedSize);
    m_window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    m_window->resize(expandedSize);
}

void InspectorController::showInspector() {
    if (!m_window)
        createWindow();
    if (!m_window)
        return;
    applyCollapseSizing();
    m_window->show();
    m_window->raise();
}

void InspectorController::windowWillClose() {
    if (m_window)
        saveWindowFrame(m_window, windowFrameKey, m_standardDefaults);
    else
        m_standardDefaults.removeObject(windowFrameKey);
}

}  // namespace Orthova

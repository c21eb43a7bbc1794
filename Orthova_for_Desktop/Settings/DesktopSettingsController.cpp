#include "Orthova_for_Desktop/Settings/DesktopSettingsController.h"

#include "Orthova_for_Desktop/Seams/ApplicationMenu.h"
#include "Orthova_for_Desktop/Seams/EditorAssistantController.h"
#include "Orthova_for_Desktop/Settings/SettingsWindowView.h"
#include "Orthova_for_Desktop/Utilities/WidgetExtensions.h"
#include "Platform/Tasks/Sleep.h"
#include "Platform/Workspace/Workspace.h"

#include <QApplication>
#include <QGuiApplication>

namespace Orthova {

using namespace std::chrono_literals;

namespace {
// Qt on X11 tells of a lost focus 400 ms late, by when the window shown again may have taken it
// back: the desktop's own word says whether the user really left for another application.
bool leftForAnotherApplication() {
    const std::optional<Platform::RunningApplication> front = Platform::Workspace::shared()->frontmostApplication();
    return !front || front->processIdentifier() != QCoreApplication::applicationPid();
}
}  // namespace

DesktopSettingsController::DesktopSettingsController(SettingsPageMaker shortcutsPage)
    : m_shortcutsPage(std::move(shortcutsPage)) {}

DesktopSettingsController::~DesktopSettingsController() {
    // A window outliving the application cannot be deleted any more.
    if (!QCoreApplication::instance())
        (void)m_window.release();
}

void DesktopSettingsController::setUpWindow() {
    m_window = std::make_unique<SettingsWindowView>(m_shortcutsPage);
    m_window->onActivated = [] {
        const std::shared_ptr<EditorAssistantController> assistant = EditorAssistantController::shared();
        assistant->closeFloatingWindow();
        assistant->clearSelectedProposal();
    };
    m_window->onDeactivated = [this] { windowDeactivated(); };
    // Leaving for another application hides the window; the deactivation alone may come first.
    QObject::connect(qGuiApp, &QGuiApplication::applicationStateChanged, m_window.get(),
                     [this](Qt::ApplicationState state) {
                         if (state != Qt::ApplicationActive && leftForAnotherApplication())
                             m_window->hide();
                     });
    ApplicationMenu::shared()->attach(*m_window);
    // The controller lives in its slot past the application; its window must go before.
    // Qt deletes it right after aboutToQuit.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, m_window.get(), [this] {
        m_hasInitializedView = false;
        m_window.release()->deleteLater();
    });
    m_hasInitializedView = true;
}

// The window never stays behind: it hides once another window of ours is active or the user
// left for another application, but not while the application is active without any window.
void DesktopSettingsController::windowDeactivated() {
    if (QGuiApplication::applicationState() != Qt::ApplicationActive) {
        if (leftForAnotherApplication())
            m_window->hide();
        return;
    }
    QWidget *active = QApplication::activeWindow();
    if (active && active != m_window.get())
        m_window->hide();
}

QCoro::Task<void> DesktopSettingsController::showSettings(SettingsTab tab) {
    if (m_hasInitializedView) {
        m_window->select(tab);
        m_window->show();
        m_window->raise();
        m_window->activateWindow();
        co_return;
    }
    setUpWindow();
    m_window->select(tab);
    // Laid out, still hidden, before it is placed.
    co_await Platform::pauseFor(100ms);
    m_window->adjustSize();
    centerOnCurrentScreen(m_window.get());
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

}  // namespace Orthova

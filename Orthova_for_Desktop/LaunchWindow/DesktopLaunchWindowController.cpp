#include "Orthova_for_Desktop/LaunchWindow/DesktopLaunchWindowController.h"

#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/AppGroup/AppSetting.h"
#include "Orthova_for_Desktop/LaunchWindow/LaunchView.h"
#include "Orthova_for_Desktop/LaunchWindow/LaunchViewModel.h"
#include "Orthova_for_Desktop/LaunchWindow/LaunchWindow.h"
#include "Orthova_for_Desktop/Seams/Tracker.h"
#include "Orthova_for_Desktop/Utilities/WidgetExtensions.h"
#include "Platform/Application/ActivationPolicy.h"
#include "Platform/Processes/FreedMemory.h"
#include "Platform/Tasks/TaskClock.h"

#include <QCoreApplication>

namespace Orthova {

using namespace std::chrono_literals;

const QString DesktopLaunchWindowController::windowTitle = QStringLiteral("Welcome");

DesktopLaunchWindowController::~DesktopLaunchWindowController() {
    // A window outliving the application cannot be deleted any more.
    if (m_launchWindow && QCoreApplication::instance())
        m_launchWindow->deleteLater();
}

void DesktopLaunchWindowController::showLaunchWindow(bool activate, const QString &value) {
    if (!m_launchWindow)
        createLaunchWindow();
    if (activate)
        Platform::ActivationPolicy::shared()->activate(true);
    Tracker::shared()->trackAmplitudeEvent(TrackerEvent::opened_launch_window, TrackerContext::launch_window, false,
                                           Tracker::EventType::user, std::nullopt, value);
}

void DesktopLaunchWindowController::createLaunchWindow() {
    auto *window = new LaunchWindow;
    m_launchWindow = window;
    AppSetting<bool> hideLaunchWindow(&AppGroupDefaults::dontShowLaunchWindow,
                                      &AppGroupDefaults::setDontShowLaunchWindow);
    auto *viewModel = new LaunchViewModel(
        std::nullopt, [this] { closeLaunchWindow(); }, window);
    window->setWindowTitle(windowTitle);
    window->onWillClose = [this] { windowWillClose(); };
    Platform::releaseFreedMemoryWhenDestroyed(*window);
    // The controller lives in its slot past the application; its window must go before. Qt
    // deletes it right after aboutToQuit.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, window, [window] { window->deleteLater(); });
    auto *view = new LaunchView(std::move(hideLaunchWindow), *viewModel);
    window->setLaunchView(view);

    view->setAccessibleName(QStringLiteral("LaunchWindowView"));
    window->setAccessibleName(QStringLiteral("LaunchWindow"));
    registerAsAccessibilityChildOfApp(view);

    Tracker::shared()->trackAmplitudeEvent(TrackerEvent::opened_launch_window, TrackerContext::launch_window);
    window->hide();

    // A plain timer, not a sleeping task: a task still asleep when the program ends is never freed.
    // Nothing fires once the window is gone.
    Platform::TaskClock::shared()->schedule(200ms, window, [window] {
        window->adjustSize();
        centerOnCurrentScreen(window);
        window->show();
        window->raise();
        window->activateWindow();
    });
}

LaunchWindow *DesktopLaunchWindowController::launchWindow() const { return m_launchWindow; }

void DesktopLaunchWindowController::closeLaunchWindow() {
    if (!m_launchWindow)
        return;
    m_launchWindow->close();
    m_launchWindow = nullptr;
}

// The window goes once the events of its close are handled; the next showing builds a new one
// with a new view model and a freshly read check box.
void DesktopLaunchWindowController::windowWillClose() {
    if (!m_launchWindow)
        return;
    m_launchWindow->deleteLater();
    m_launchWindow = nullptr;
    Tracker::shared()->trackAmplitudeEvent(TrackerEvent::closed_launch_window, TrackerContext::launch_window);
}

}  // namespace Orthova

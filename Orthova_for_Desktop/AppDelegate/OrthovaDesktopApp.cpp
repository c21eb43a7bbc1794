#include "Orthova_for_Desktop/AppDelegate/OrthovaDesktopApp.h"

#include "Orthova_for_Desktop/AppDelegate/AppDelegate.h"
#include "Platform/Application/Application.h"
#include "Platform/Application/InstanceMessage.h"
#include "Platform/LocalBackendAccess/LocalBackendLifecycle.h"
#include "Platform/Pasteboard/Pasteboard.h"

#include <QGuiApplication>
#include <QWindow>

#include <algorithm>

namespace Orthova {

using namespace Platform;

OrthovaDesktopApp::OrthovaDesktopApp(AppDelegate::Neighbours neighbours)
    : appDelegate(std::make_shared<AppDelegate>(std::move(neighbours))),
      m_scenePhase(QGuiApplication::applicationState()) {}

OrthovaDesktopApp::~OrthovaDesktopApp() = default;

void OrthovaDesktopApp::launch() {
    Application::shared()->setTerminationDelegate(appDelegate);
    appDelegate->applicationWillFinishLaunching();
    appDelegate->applicationDidFinishLaunching();
    // The delegate takes its first reopen for the launch's own, which a desktop start never
    // sends: the launch stands for it, so that the first later start is handled as a reopen.
    appDelegate->applicationShouldHandleReopen(false);
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, &OrthovaDesktopApp::applicationStateChanged);
}

void OrthovaDesktopApp::applicationStateChanged(Qt::ApplicationState state) {
    const Qt::ApplicationState previous = std::exchange(m_scenePhase, state);
    if (state == Qt::ApplicationActive && previous != Qt::ApplicationActive)
        appDelegate->applicationDidBecomeActive();
    else if (state != Qt::ApplicationActive && previous == Qt::ApplicationActive)
        appDelegate->applicationWillResignActive();
}

void OrthovaDesktopApp::instanceMessageReceived(const InstanceMessage &message) {
    switch (message.kind) {
    case InstanceMessage::Kind::reopen: {
        const QWindowList windows = QGuiApplication::topLevelWindows();
        appDelegate->applicationShouldHandleReopen(std::ranges::any_of(windows, &QWindow::isVisible));
        return;
    }
    case InstanceMessage::Kind::open: {
        QList<QUrl> urls;
        for (const QString &text : message.urls) {
            const QUrl url(text, QUrl::StrictMode);
            if (url.isValid() && !url.isRelative())
                urls.append(url);
        }
        appDelegate->applicationOpen(urls);
        return;
    }
    case InstanceMessage::Kind::service:
        appDelegate->handleOpenInEditorServiceRequest(Pasteboard::selection().copiedItems());
        return;
    case InstanceMessage::Kind::terminate:
        // The ordinary request: the quit alert may decline it.
        Application::shared()->terminate();
        return;
    }
}

}  // namespace Orthova

#include "moc_OrthovaDesktopApp.cpp"

#pragma once

#include "Orthova_for_Desktop/AppDelegate/AppDelegate.h"

#include <QObject>

#include <memory>

namespace Platform {
struct InstanceMessage;
class LocalBackendLifecycle;
}  // namespace Platform

namespace Orthova {

// The application type: makes the one AppDelegate and hands it the application's life-cycle
// events. No window is declared; each controller makes its own. Main actor.
class OrthovaDesktopApp : public QObject {
    Q_OBJECT

public:
    // Makes the delegate (its init()) over its neighbours.
    explicit OrthovaDesktopApp(AppDelegate::Neighbours neighbours);
    ~OrthovaDesktopApp() override;

    const std::shared_ptr<AppDelegate> appDelegate;
    // The user's own LocalBackend that the program started or found, stopped with the
    // application; none where the configuration names the back end.
    std::unique_ptr<Platform::LocalBackendLifecycle> localBackend;

    // Finishes launching (will finish, then did finish, then the launch's reopen) and starts
    // following the application state. Call once, before the event loop runs.
    void launch();

    // Becoming active and leaving the active state.
    void applicationStateChanged(Qt::ApplicationState state);
    // A later start of the program delivered its request.
    void instanceMessageReceived(const Platform::InstanceMessage &message);

private:
    Qt::ApplicationState m_scenePhase;
};

}  // namespace Orthova

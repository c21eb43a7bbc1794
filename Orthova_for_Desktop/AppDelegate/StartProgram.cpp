#include "Orthova_for_Desktop/AppDelegate/StartProgram.h"

#include "Orthova_for_Desktop/AppDelegate/InstallServices.h"
#include "Orthova_for_Desktop/AppDelegate/OrthovaDesktopApp.h"
#include "Platform/LocalBackendAccess/LocalBackendLifecycle.h"

#include <QCoreApplication>

namespace Orthova {

std::unique_ptr<OrthovaDesktopApp> startProgram() {
    // Before the services, whose addresses default to it; local-backend lies beside the program,
    // in the bundle as in the build.
    std::unique_ptr<Platform::LocalBackendLifecycle> localBackend =
        Platform::LocalBackendLifecycle::startUnlessConfigured(QCoreApplication::applicationDirPath() +
                                                               QStringLiteral("/local-backend"));
    installServices();
    auto desktopApp = std::make_unique<OrthovaDesktopApp>();
    desktopApp->localBackend = std::move(localBackend);
    desktopApp->launch();
    return desktopApp;
}

}  // namespace Orthova

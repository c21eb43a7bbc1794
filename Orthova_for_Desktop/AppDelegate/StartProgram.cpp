#include "Orthova_for_Desktop/AppDelegate/StartProgram.h"

#include "Orthova_for_Desktop/AppDelegate/InstallServices.h"
#include "Orthova_for_Desktop/AppDelegate/OrthovaDesktopApp.h"
#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/Checker/EngineWarmUp.h"
#include "Orthova_for_Desktop/Seams/OVCoreTextFields.h"
#include "Platform/LocalBackendAccess/LocalBackendLifecycle.h"
#include "Platform/Tasks/MainActor.h"

#include <QCoreApplication>

namespace Orthova {

std::unique_ptr<OrthovaDesktopApp> startProgram() {
    // Before the services, whose addresses default to it; local-backend lies beside the program,
    // in the bundle as in the build.
    std::unique_ptr<Platform::LocalBackendLifecycle> localBackend =
        Platform::LocalBackendLifecycle::startUnlessConfigured(QCoreApplication::applicationDirPath() +
                                                               QStringLiteral("/local-backend"));
    auto desktopApp = std::make_unique<OrthovaDesktopApp>(installServices());
    desktopApp->localBackend = std::move(localBackend);
    desktopApp->launch();
    // While the user is still to type: the first check finds the engine ready.
    Platform::startOnMainActor(
        [] { return warmUpCheckingEngine(OVCoreTextFields::shared(), AppGroupDefaults::apiBaseURL()); });
    return desktopApp;
}

}  // namespace Orthova

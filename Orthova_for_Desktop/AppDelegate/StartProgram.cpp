#include "Orthova_for_Desktop/AppDelegate/StartProgram.h"

#include "Orthova_for_Desktop/AppDelegate/InstallServices.h"
#include "Orthova_for_Desktop/AppDelegate/OrthovaDesktopApp.h"

namespace Orthova {

std::unique_ptr<OrthovaDesktopApp> startProgram() {
    installServices();
    auto desktopApp = std::make_unique<OrthovaDesktopApp>();
    desktopApp->launch();
    return desktopApp;
}

}  // namespace Orthova

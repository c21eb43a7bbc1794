#include "Orthova_Uninstall_Helper/Program/InstallServices.h"

#include "Orthova_for_Desktop/AccountAndAnalytics/AnalyticsTracker.h"
#include "Orthova_for_Desktop/AccountAndAnalytics/ClientCrashReporter.h"
#include "Orthova_for_Desktop/InstallationShared/DesktopBrowserExtensionDetector.h"
#include "Orthova_for_Desktop/Texts/StringTable.h"
#include "Platform/Alerts/AlertRunner.h"
#include "Platform/Application/X11/X11ActivationPolicy.h"
#include "Platform/Workspace/X11/X11Workspace.h"

#include <QGuiApplication>

namespace UninstallHelper {

using namespace Orthova;

void installServices() {
    TextSource::slot().exchange(std::make_shared<StringTable>(StringTable::main()));
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        Platform::ActivationPolicy::slot().exchange(std::make_shared<Platform::X11ActivationPolicy>());
    // Only for opening the feedback page: no connection, no application list.
    Platform::Workspace::slot().exchange(
        std::make_shared<Platform::X11Workspace>(nullptr, [](pid_t) { return false; }));
    BrowserExtensionDetector::slot().exchange(std::make_shared<DesktopBrowserExtensionDetector>());
    // The crash reporter drops captures until configureSentry() starts it.
    CrashReporter::slot().exchange(std::make_shared<ClientCrashReporter>());
    AnalyticsTracker::Environment environment = AnalyticsTracker::Environment::running();
    environment.profile = AnalyticsTracker::Environment::Profile::uninstallHelper;
    Tracker::slot().exchange(std::make_shared<AnalyticsTracker>(std::move(environment)));
    Platform::AlertRunner::slot().exchange(Platform::AlertRunner::makeMessageBoxRunner());
}

}  // namespace UninstallHelper

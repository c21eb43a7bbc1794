#include "Orthova_Uninstall_Helper/AppDelegate.h"
#include "Orthova_Uninstall_Helper/HelperArguments.h"
#include "Orthova_Uninstall_Helper/Program/InstallServices.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Platform/Logging/LogFile.h"
#include "Platform/Tasks/ThreadContext.h"

#include <QApplication>
#include <QCoreApplication>

#include <memory>

using namespace UninstallHelper;

namespace {
QStringList commandLine(int argc, char **argv) {
    QStringList arguments;
    for (int index = 0; index < argc; ++index)
        arguments.append(QString::fromLocal8Bit(argv[index]));
    return arguments;
}
}  // namespace

// Started by the main program's path unit when its installed folder changes or shows up in
// the trash: it decides, perhaps asks, and ends within seconds.
int main(int argc, char **argv) {
    const std::optional<QString> installedPath = installedPathArgument(commandLine(argc, argv));
    // A session without a display decides without the widget toolkit, which would not start.
    const bool hasDisplay = HelperEnvironment::sessionHasDisplay();
    std::unique_ptr<QCoreApplication> application =
        hasDisplay ? std::make_unique<QApplication>(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
    // The prompt is its only window: closing it must not end the run before the reset.
    if (hasDisplay)
        QApplication::setQuitOnLastWindowClosed(false);
    Platform::Logging::enableFileOutput(Platform::Logging::defaultLogFolder(), QStringLiteral("orthova-uninstaller"));
    if (!installedPath) {
        Orthova::appLogger(u"AppDelegate").info("%s > no installed path given > terminating", "main");
        return 0;
    }
    AppDelegate delegate(HelperEnvironment::running(*installedPath));
    if (!hasDisplay) {
        delegate.checkWithoutDisplay();
        return 0;
    }
    installServices();
    delegate.applicationWillFinishLaunching();
    Platform::queueOn(&delegate, [&delegate] { delegate.applicationDidFinishLaunching(); });
    return QCoreApplication::exec();
}

#include "JavascriptRuntime/JSRuntime.h"
#include "Orthova_for_Desktop/AppDelegate/AppDelegate.h"
#include "Orthova_for_Desktop/AppDelegate/EditorWindowProcess.h"
#include "Orthova_for_Desktop/AppDelegate/InstallServices.h"
#include "Orthova_for_Desktop/AppDelegate/LaunchArguments.h"
#include "Orthova_for_Desktop/AppDelegate/OrthovaDesktopApp.h"
#include "Orthova_for_Desktop/AppDelegate/StartProgram.h"
#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/PlayerView/ClipPlayerProcess.h"
#include "Orthova_for_Desktop/Seams/InstallationController.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Orthova_for_Desktop/Utilities/Bundle.h"
#include "Platform/Accessibility/DesktopBackends.h"
#include "Platform/Application/Application.h"
#include "Platform/Application/BundleIdentifier.h"
#include "Platform/Application/SingleInstance.h"
#include "Platform/Application/SoftwareRendering.h"
#include "Platform/Application/SystemShutdownWatcher.h"
#include "Platform/Application/TerminationSignals.h"
#include "Platform/Logging/LogFile.h"
#include "Platform/Logging/Logger.h"
#include "Platform/Processes/DetachedProcess.h"
#include "Platform/Tasks/MainActor.h"
#include "Platform/Tasks/MainLoopStalls.h"
#include "Platform/Tasks/ThreadContext.h"
#include "Platform/WebView/WebProfile.h"

#include <QApplication>
#include <QDir>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

using namespace Platform;
using namespace Orthova;

int main(int argc, char **argv) {
    if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("%s %s\n", qPrintable(Bundle::main().bundleName()), qPrintable(Bundle::main().versionString()));
        return 0;
    }
    // A copy that an installing one started: it waits until that one and the copies it asked to
    // quit have ended, each at most 10 s, so that the running program's guard is free.
    for (int index = 1; index + 1 < argc && std::strcmp(argv[index], "--wait-for-pid") == 0; index += 2)
        waitForProcessEnd(QByteArray(argv[index + 1]).toLongLong(), std::chrono::seconds(10));
    // The program's scripts are the checking engine's glue between native calls.
    JavascriptRuntime::JSRuntime::runWithoutJIT();
    // Where the user chose OpenGL, the web windows' engine shares the application's contexts;
    // set before the application exists.
    const bool rendersInSoftware = preferSoftwareRenderingForQt();
    if (!rendersInSoftware)
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    preferXWaylandForQt();
    QApplication application(argc, argv);
    if (rendersInSoftware) {
        keepSoftwareRenderingToThisProcess();
        WebProfile::compositeInSoftware();
    }
    // A menu-bar program keeps running when its last window closes.
    QApplication::setQuitOnLastWindowClosed(false);
    // The editor window's own process, which the program starts: no guard, no program around it.
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == 3 && arguments[1] == u"--web-window" && arguments[2] == u"editor") {
        Logging::enableFileOutput(Logging::defaultLogFolder(), QStringLiteral("orthova-editor"));
        return runEditorWindowProcess();
    }
    // The process that plays a clip for one of the program's views.
    if (arguments.size() == 3 && arguments[1] == u"--clip-player") {
        Logging::enableFileOutput(Logging::defaultLogFolder(), QStringLiteral("orthova-clip-player"));
        return runClipPlayerProcess(arguments[2]);
    }
    Logging::enableFileOutput(Logging::defaultLogFolder(), QStringLiteral("orthova"));
    // Only when asked, for measuring.
    const std::unique_ptr<MainLoopStallLog> stallLog = MainLoopStallLog::startWhenAsked();

    // The desktop's login start: it honours "Open at login".
    const bool isLoginStart = QCoreApplication::arguments().contains(QStringLiteral("--autostart"));
    if (isLoginStart && !AppGroupDefaults::shared()->openOnSystemLaunch())
        return 0;

    // A later start is a click on the running program's icon: it hands that over and ends; a
    // login start is no click, and just ends. When the lock cannot be used at all (logged), the
    // program runs unguarded.
    SingleInstance::Options options;
    options.name = appBundleIdentifier();
    SingleInstance instance(options);
    // Addresses, files and the editor action travel the same way; each resolved in this folder.
    const std::optional<InstanceMessage> request =
        launchArgumentsMessage(QCoreApplication::arguments().mid(1), QDir::currentPath());
    // A bundle folder outside the Applications folders installs itself even while a copy runs:
    // it starts beside that copy, which it asks to quit.
    const Bundle &bundle = Bundle::main();
    const bool isInstallingCopy = !bundle.isInApplicationsFolder() && bundle.isBundleFolder();
    bool runsUnguarded = false;
    const SingleInstance::Role role = instance.start();
    if (role == SingleInstance::Role::secondary && !isLoginStart && isInstallingCopy) {
        appLogger(u"AppDelegate").info("main > installing copy starts beside the running one");
        runsUnguarded = true;
    } else if (role == SingleInstance::Role::secondary) {
        if (isLoginStart)
            return 0;
        const InstanceMessage message = request.value_or(InstanceMessage{InstanceMessage::Kind::reopen});
        // Kinds and counts only: an address may hold a token.
        appLogger(u"AppDelegate")
            .info("main > forwarding %{public}s with %d addresses", InstanceMessage::kindName(message.kind),
                  int(message.urls.size()));
        return instance.send(message) ? 0 : 1;
    }

    // A signal, the session's end or the machine's shutdown stops the program at once. The
    // signals are caught before the launch: one that arrives during it waits in the pipe for the
    // event loop, when the program is there.
    std::unique_ptr<OrthovaDesktopApp> desktopApp;
    const auto endNow = [&desktopApp] {
        desktopApp->appDelegate->computerWillShutDown();
        Application::shared()->terminate();
    };
    const TerminationSignals signals(endNow);
    // When this copy installed nothing, it hands over to a copy that still runs, or takes the guard.
    if (runsUnguarded)
        InstallationController::continuationSlot().exchange(
            std::make_shared<InstallationController::Continuation>([&instance] {
                if (instance.primaryProcessID() && instance.send(InstanceMessage{InstanceMessage::Kind::reopen}))
                    std::_Exit(0);
                if (instance.start() != SingleInstance::Role::primary)
                    appLogger(u"AppDelegate").error("main > the running copy neither answers nor gives up its guard");
            }));
    desktopApp = startProgram();
    QObject::connect(&instance, &SingleInstance::messageReceived, desktopApp.get(),
                     &OrthovaDesktopApp::instanceMessageReceived);
    QObject::connect(&application, &QGuiApplication::commitDataRequest, desktopApp.get(), endNow);
    const SystemShutdownWatcher shutdown(endNow);
    // A first start handles its own arguments once the launch has finished.
    if (request)
        Platform::queueOn(desktopApp.get(),
                          [app = desktopApp.get(), message = *request] { app->instanceMessageReceived(message); });
    QApplication::exec();
    // Tasks still waiting end while what they refer to still exists; then the objects go while
    // the application does.
    endDetachedTasks();
    uninstallServices();
    return 0;
}

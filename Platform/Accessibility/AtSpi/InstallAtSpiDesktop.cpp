#include "Platform/Accessibility/AtSpi/InstallAtSpiDesktop.h"

#include "Platform/Accessibility/AtSpi/AtSpiDesktop.h"
#include "Platform/Configuration/Configuration.h"
#include "Platform/Workspace/X11/X11Workspace.h"
#include "Platform/X11/XcbConnection.h"

#include <QAbstractEventDispatcher>

namespace Platform {

Result<void> installAtSpiDesktop(bool onXWayland) {
    // libatspi delivers its events through GLib's default main context, which only Qt's GLib
    // event dispatcher runs.
    const QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    if (Configuration::shared()->disablesGlibEventLoop() || !dispatcher ||
        !dispatcher->inherits("QEventDispatcherGlib"))
        return Failure(QStringLiteral("the x11 desktop needs Qt's GLib event loop (unset QT_NO_GLIB)"));
    auto desktop = std::make_shared<std::weak_ptr<AtSpiDesktop>>();
    const auto workspace = std::make_shared<X11Workspace>(XcbConnection::open(), [desktop](pid_t pid) {
        const std::shared_ptr<AtSpiDesktop> alive = desktop->lock();
        return alive && alive->isOnBus(pid);
    });
    workspace->setWindowsOutsideX11(onXWayland);
    const std::shared_ptr<AtSpiDesktop> backend = AtSpiDesktop::create(workspace, onXWayland);
    *desktop = backend;
    AXBackend::slot().exchange(backend);
    Workspace::slot().exchange(workspace);
    return {};
}

}  // namespace Platform

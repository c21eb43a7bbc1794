// Window notices from the window manager, handed to observers as the accessible window.
#include "Platform/Accessibility/AtSpi/AtSpiDesktop.h"

#include "Platform/Accessibility/AtSpi/AtSpiElementReference.h"
#include "Platform/Accessibility/AtSpi/AtSpiObserver.h"
#include "Platform/Accessibility/AtSpi/AtSpiRequest_p.h"
#include "Platform/Logging/PlatformLog.h"

namespace Platform {

namespace {
const Logger &atSpiDesktopWindowsLog() { return platformLogger(u"AtSpiDesktop"); }
}  // namespace

std::optional<AXUIElement> AtSpiDesktop::windowElement(pid_t pid, quint32 window) {
    Reached reached;
    if (reach(createApplication(pid), reached) != AXError::success || !reached.object)
        return std::nullopt;
    std::optional<AXUIElement> found;
    std::vector<AtspiAccessible *> windows;
    try {
        windows = childObjects(reached.object);
        for (AtspiAccessible *candidate : windows) {
            if (windowNumber(pid, candidate) == window) {
                found = handle(pid, candidate);
                break;
            }
        }
    } catch (const AtSpiFailure &) {}
    for (AtspiAccessible *candidate : windows)
        g_object_unref(candidate);
    return found;
}

void AtSpiDesktop::windowNoticed(int pid, quint32 window, const QString &notification) {
    if (!m_trusted || !m_initialised)
        return;
    std::optional<std::optional<AXUIElement>> element;  // looked up once, when someone listens
    for (const std::weak_ptr<AtSpiObserver> &weak : m_observers) {
        const std::shared_ptr<AtSpiObserver> observer = weak.lock();
        if (!observer || observer->pid() != pid)
            continue;
        for (const AtSpiObserver::Registration &registration : observer->registrations()) {
            if (registration.notification != notification)
                continue;
            if (!element) {
                element = windowElement(pid, window);
                if (!*element)
                    atSpiDesktopWindowsLog().debug("%{public}s > no accessible window for %u of pid %d",
                                                   "windowNoticed()", window, pid);
            }
            if (!*element)
                return;
            if (registration.onApplication || registration.element == **element)
                observer->post(**element, notification, registration.context);
        }
    }
}

}  // namespace Platform

// Window notices from the window manager, handed to observers as the accessible window.
#include "Platform/Accessibility/AtSpi/AtSpiDesktop.h"

#include "Platform/Accessibility/AtSpi/AtSpiReader_p.h"
#include "Platform/Accessibility/AtSpi/AtSpiRequest_p.h"
#include "Platform/Logging/PlatformLog.h"

namespace Platform {

namespace {
const Logger &atSpiDesktopWindowsLog() { return platformLogger(u"AtSpiDesktop"); }
}  // namespace

std::optional<AXUIElement> AtSpiDesktop::windowElement(pid_t pid, quint32 window) {
    AtSpiReached reached;
    if (reach(createApplication(pid), reached) != AXError::success || !reached.object)
        return std::nullopt;
    AtSpiReader reader(*m_state, pid);
    try {
        for (const AtSpiAccessibleRef &candidate : reader.children(reached.object))
            if (reader.windowNumber(candidate.get()) == window)
                return reader.handle(candidate.get());
    } catch (const AtSpiFailure &) {}
    return std::nullopt;
}

std::optional<AXUIElement> AtSpiDesktop::windowElement(pid_t pid, const QString &title) {
    AtSpiReached reached;
    if (reach(createApplication(pid), reached) != AXError::success || !reached.object)
        return std::nullopt;
    AtSpiReader reader(*m_state, pid);
    try {
        for (const AtSpiAccessibleRef &candidate : reader.children(reached.object))
            if (reader.name(candidate.get()) == title)
                return reader.handle(candidate.get());
        if (const AtSpiAccessibleRef active = reader.activeWindow(reached.object))
            return reader.handle(active.get());
    } catch (const AtSpiFailure &) {}
    return std::nullopt;
}

void AtSpiDesktop::windowNoticed(int pid, quint32 window, const QString &notification) {
    postWindowNotice(pid, notification, [&] { return windowElement(pid, window); });
}

void AtSpiDesktop::compositorWindowNoticed(int pid, const QString &title, const QString &notification) {
    postWindowNotice(pid, notification, [&] { return windowElement(pid, title); });
}

void AtSpiDesktop::postWindowNotice(int pid, const QString &notification,
                                    const std::function<std::optional<AXUIElement>()> &window) {
    if (!m_trusted || !m_initialised)
        return;
    std::optional<std::optional<AXUIElement>> element;  // looked up once, when someone listens
    for (const std::shared_ptr<AtSpiObserver> &observer : m_observers.of(pid)) {
        for (const AtSpiObserver::Registration &registration : observer->registrations()) {
            if (registration.notification != notification)
                continue;
            if (!element) {
                element = window();
                if (!*element)
                    atSpiDesktopWindowsLog().debug("%{public}s > no accessible window of pid %d for %{public}s",
                                                   "postWindowNotice()", pid, notification);
            }
            if (!*element)
                return;
            if (registration.onApplication || registration.element == **element)
                observer->post(**element, notification, registration.context);
        }
    }
}

}  // namespace Platform

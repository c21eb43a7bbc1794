// Window notices from the window manager, handed to observers as the accessible window.
#include "Platform/Accessibility/AtSpi/AtSpiDesktop.h"

#include "Platform/Accessibility/AtSpi/AtSpiReader_p.h"
#include "Platform/Accessibility/AtSpi/AtSpiRequest_p.h"
#include "Platform/Logging/PlatformLog.h"

namespace Platform {

namespace {
const Logger &atSpiDesktopWindowsLog() { return platformLogger(u"AtSpiDesktop"); }
}  // namespace

template <typename Pick>
std::optional<AXUIElement> AtSpiDesktop::applicationWindow(pid_t pid, Pick pick) {
    AtSpiReached reached;
    if (reach(createApplication(pid), reached) != AXError::success || !reached.object)
        return std::nullopt;
    AtSpiReader reader(*m_state, pid);
    try {
        if (const AtSpiAccessibleRef window = pick(reader, reached.object))
            return reader.handle(window.get());
    } catch (const AtSpiFailure &) {}
    return std::nullopt;
}

std::optional<AXUIElement> AtSpiDesktop::windowElement(pid_t pid, quint32 window) {
    return applicationWindow(pid, [&](AtSpiReader &reader, AtspiAccessible *application) {
        for (const AtSpiAccessibleRef &candidate : reader.children(application))
            if (reader.windowNumber(candidate.get()) == window)
                return candidate;
        return AtSpiAccessibleRef();
    });
}

std::optional<AXUIElement> AtSpiDesktop::windowElement(pid_t pid, const QString &title) {
    return applicationWindow(pid, [&](AtSpiReader &reader, AtspiAccessible *application) {
        for (const AtSpiAccessibleRef &candidate : reader.children(application))
            if (reader.name(candidate.get()) == title)
                return candidate;
        return reader.activeWindow(application);
    });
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

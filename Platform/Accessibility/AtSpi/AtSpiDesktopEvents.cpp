// Events of the accessibility bus, routed to the observers that registered for them: the
// drained queue (AtSpiEventQueue) and the window manager's change of the active window.
#include "Platform/Accessibility/AtSpi/AtSpiDesktop.h"

#include "Platform/Accessibility/AXNotifications.h"
#include "Platform/Accessibility/AtSpi/AtSpiDesktopState_p.h"
#include "Platform/Accessibility/AtSpi/AtSpiReader_p.h"
#include "Platform/Accessibility/AtSpi/AtSpiRequest_p.h"
#include "Platform/Accessibility/AtSpi/impl/AtSpiElementReference.h"
#include "Platform/Logging/PlatformLog.h"

#include <QHash>
#include <QPair>

namespace Platform {

namespace {
constexpr int ancestorDepth = 10;

// The notifications observers may register for; the window notices that AT-SPI lacks come
// from the window manager.
const QStringList &supportedNotifications() {
    static const QStringList names = applicationNotifications() + elementNotifications();
    return names;
}

// The design's notification for an AT-SPI event, or nothing.
std::optional<QString> notificationFor(const QString &type, int detail1, bool fromApplication) {
    if (type.startsWith(u"object:state-changed:focused"))
        return detail1 ? std::optional(QStringLiteral("AXFocusedUIElementChanged")) : std::nullopt;
    if (type.startsWith(u"object:text-changed") || type.startsWith(u"object:property-change:accessible-value"))
        return QStringLiteral("AXValueChanged");
    if (type.startsWith(u"object:text-caret-moved") || type.startsWith(u"object:text-selection-changed"))
        return QStringLiteral("AXSelectedTextChanged");
    if (type.startsWith(u"object:children-changed") || type.startsWith(u"object:bounds-changed"))
        return fromApplication ? QStringLiteral("AXResized") : QStringLiteral("AXLayoutChanged");
    return std::nullopt;
}

const Logger &atSpiDesktopEventsLog() { return platformLogger(u"AtSpiDesktop"); }

// One drain's routing of events to registrations, with the focus records they update.
class AtSpiEventRouting {
public:
    AtSpiEventRouting(AtSpiDesktopState &state, const AtSpiObservers &observers, pid_t activePid)
        : m_state(state), m_observers(observers), m_activePid(activePid) {}

    void route(pid_t pid, AtspiAccessible *source, const QString &notification);
    void post() const { m_deliveries.post(); }

private:
    // Whether a text or caret change tells of an editable element of the front application
    // that took the focus without saying so (GTK 4 sends no focus event); it is then recorded.
    bool tookFocusSilently(AtSpiReader &reader, const AXUIElement &element, const QString &notification,
                           AtspiAccessible *source);
    bool isWithin(AtSpiReader &reader, AtspiAccessible *source, const AXUIElement &registered);
    // mayAsk: whether the program may be asked where the event's source lies.
    void offer(AtSpiReader &reader, const std::shared_ptr<AtSpiObserver> &observer, const AXUIElement &element,
               AtspiAccessible *source, const QString &name, bool mayAsk);

    AtSpiDesktopState &m_state;
    const AtSpiObservers &m_observers;
    pid_t m_activePid;
    AtSpiDeliveries m_deliveries;
    // Whether an event's source lies within a registered element.
    QHash<QPair<QString, QString>, bool> m_within;
};

void AtSpiEventRouting::route(pid_t pid, AtspiAccessible *source, const QString &notification) {
    AtSpiReader reader(m_state, pid);
    // A program left alone is not asked here either: its events reach only the registrations on
    // the application, which need no call. The calls made count as requests' do.
    const bool mayAsk = !m_state.applications.isLeftAlone(pid);
    const AXUIElement element = reader.handle(source);
    std::vector<QString> notifications{notification};
    if (notification == u"AXFocusedUIElementChanged")
        m_state.focusRecords.insert_or_assign(pid, element);
    else if (mayAsk && tookFocusSilently(reader, element, notification, source))
        notifications.insert(notifications.begin(), QStringLiteral("AXFocusedUIElementChanged"));
    for (const QString &name : notifications)
        for (const std::shared_ptr<AtSpiObserver> &observer : m_observers.of(pid))
            offer(reader, observer, element, source, name, mayAsk);
}

void AtSpiEventRouting::offer(AtSpiReader &reader, const std::shared_ptr<AtSpiObserver> &observer,
                              const AXUIElement &element, AtspiAccessible *source, const QString &name, bool mayAsk) {
    for (const AtSpiObserver::Registration &registration : observer->registrations()) {
        if (registration.notification != name)
            continue;
        if (registration.onApplication) {
            m_deliveries.add(observer, element, name, registration.context);
            continue;
        }
        if (!mayAsk)
            continue;
        const QPair<QString, QString> key(registration.element.description(), element.description());
        auto found = m_within.find(key);
        if (found == m_within.end())
            found = m_within.insert(key, isWithin(reader, source, registration.element));
        if (*found)
            m_deliveries.add(observer, registration.element, name, registration.context);
    }
}

bool AtSpiEventRouting::tookFocusSilently(AtSpiReader &reader, const AXUIElement &element, const QString &notification,
                                          AtspiAccessible *source) {
    const pid_t pid = reader.pid();
    if (pid != m_activePid || (notification != u"AXValueChanged" && notification != u"AXSelectedTextChanged"))
        return false;
    auto &records = m_state.focusRecords;
    if (const auto recorded = records.find(pid); recorded != records.end() && recorded->second == element)
        return false;
    try {
        if (!reader.hasState(source, ATSPI_STATE_FOCUSED) || !reader.hasState(source, ATSPI_STATE_EDITABLE))
            return false;
    } catch (const AtSpiFailure &) {
        return false;
    }
    records.insert_or_assign(pid, element);
    return true;
}

bool AtSpiEventRouting::isWithin(AtSpiReader &reader, AtspiAccessible *source, const AXUIElement &registered) {
    AtSpiAccessibleRef current = AtSpiAccessibleRef::share(source);
    for (int depth = 0; current && depth <= ancestorDepth; ++depth) {
        if (reader.handle(current.get()) == registered)
            return true;
        try {
            current = reader.parent(current.get());
        } catch (const AtSpiFailure &) {
            return false;
        }
    }
    return false;
}
}  // namespace

void AtSpiDesktop::drained(std::deque<AtSpiEventQueue::Event> events) {
    AtSpiEventRouting routing(*m_state, m_observers, m_activePid);
    bool membershipChanged = false;
    for (const AtSpiEventQueue::Event &event : events) {
        const AtspiObject *object = ATSPI_OBJECT(event.source.get());
        const QString busName = QString::fromUtf8(object->app ? object->app->bus_name : nullptr);
        const bool fromApplication = qstrcmp(object->path, applicationRootPath) == 0;
        // The registry's root announces programs that join or leave the bus.
        if (fromApplication && event.type.startsWith(u"object:children-changed") &&
            !m_state->applications.knowsBusName(busName)) {
            membershipChanged = true;
            continue;
        }
        const std::optional<pid_t> pid = m_state->applications.pidOfBusName(busName);
        if (!pid)
            continue;
        const std::optional<QString> notification = notificationFor(event.type, event.detail1, fromApplication);
        if (!notification)
            continue;
        atSpiDesktopEventsLog().debug("🔔 %{public}s > %{public}s from pid %d", "drain()", event.type, *pid);
        routing.route(*pid, event.source.get(), *notification);
    }
    if (membershipChanged)
        m_state->applications.rescan();
    m_observers.forgetReleased();
    routing.post();
}

void AtSpiDesktop::compositorFocusChanged(int pid) {
    if (pid > 0)
        m_activePid = pid;
}

void AtSpiDesktop::activeWindowChanged(quint32 window, int pid) {
    // The window manager clears the active window while the focus passes from one window to
    // the next; the change is from the window that was active before.
    if (window == 0)
        return;
    const bool sameApplication = pid > 0 && pid == m_activePid && window != m_activeXWindow;
    m_activePid = pid;
    m_activeXWindow = window;
    if (!sameApplication || !m_trusted || !m_initialised)
        return;
    // Another window of the application in front: its observers hear of it from the window manager.
    const AXUIElement application(AtSpiElementReference::application(pid));
    for (const std::shared_ptr<AtSpiObserver> &observer : m_observers.of(pid))
        for (const AtSpiObserver::Registration &registration : observer->registrations())
            if (registration.notification == u"AXFocusedWindowChanged" && registration.onApplication)
                observer->post(application, registration.notification, registration.context);
}

AXError AtSpiDesktop::addObserverNotification(AtSpiObserver &observer, const AXUIElement &element,
                                              const QString &notification, void *context) {
    AtSpiReached reached;
    if (const AXError error = reach(element, reached); error != AXError::success)
        return error;
    if (!reached.object || reached.pid != observer.pid())
        return AXError::illegalArgument;
    if (!supportedNotifications().contains(notification))
        return AXError::notificationUnsupported;
    for (const AtSpiObserver::Registration &registration : observer.registrations())
        if (registration.element == element && registration.notification == notification)
            return AXError::notificationAlreadyRegistered;
    observer.registrations().push_back({element, notification, context, reached.isApplication});
    return AXError::success;
}

}  // namespace Platform

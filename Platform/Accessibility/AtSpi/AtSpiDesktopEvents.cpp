// Events of the accessibility bus: libatspi calls our listener at the end of any request, so
// the listener only queues a copy; one drain per turn of the event loop merges the queue and
// hands each observer what it registered for.
#include "Platform/Accessibility/AtSpi/AtSpiDesktop.h"

#include "Platform/Accessibility/AtSpi/AtSpiElementReference.h"
#include "Platform/Accessibility/AtSpi/AtSpiObserver.h"
#include "Platform/Accessibility/AtSpi/AtSpiRequest_p.h"
#include "Platform/Logging/PlatformLog.h"
#include "Platform/Workspace/X11/X11Workspace.h"

#include <QMetaObject>

#include <algorithm>

namespace Platform {

namespace {
constexpr std::size_t queueLimit = 1000;
constexpr int ancestorDepth = 10;

const char *const listenedEvents[] = {
    "object:state-changed:focused", "object:text-changed",           "object:property-change:accessible-value",
    "object:text-caret-moved",      "object:text-selection-changed", "object:children-changed",
    "object:bounds-changed",
};

// The notifications observers may register for; the window notices that AT-SPI lacks come
// from the window manager.
const QStringList &supportedNotifications() {
    static const QStringList names = {
        QStringLiteral("AXMainWindowChanged"),
        QStringLiteral("AXWindowMoved"),
        QStringLiteral("AXWindowResized"),
        QStringLiteral("AXFocusedWindowChanged"),
        QStringLiteral("AXWindowMiniaturized"),
        QStringLiteral("AXFocusedUIElementChanged"),
        QStringLiteral("AXResized"),
        QStringLiteral("AXLayoutChanged"),
        QStringLiteral("AXValueChanged"),
        QStringLiteral("AXSelectedTextChanged"),
    };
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
}  // namespace

void AtSpiDesktop::startListening() {
    m_listener = atspi_event_listener_new(&AtSpiDesktop::onEvent, this, nullptr);
    for (const char *type : listenedEvents) {
        GError *error = nullptr;
        if (!atspi_event_listener_register(m_listener, type, &error)) {
            atSpiDesktopEventsLog().error("❌ %{public}s > cannot listen to %{public}s: %{public}s", "startListening()",
                                          type, error ? error->message : "");
            g_clear_error(&error);
        }
    }
}

void AtSpiDesktop::stopListening() {
    for (const char *type : listenedEvents)
        atspi_event_listener_deregister(m_listener, type, nullptr);
    g_object_unref(std::exchange(m_listener, nullptr));
}

void AtSpiDesktop::onEvent(AtspiEvent *event, void *desktop) {
    static_cast<AtSpiDesktop *>(desktop)->queue(*event);
    g_boxed_free(ATSPI_TYPE_EVENT, event);
}

void AtSpiDesktop::queue(const AtspiEvent &event) {
    if (!event.source)
        return;
    if (m_queue.size() >= queueLimit) {
        if (!std::exchange(m_overflowLogged, true))
            atSpiDesktopEventsLog().error("❌ %{public}s > more than %d events waiting: dropping the oldest", "queue",
                                          int(queueLimit));
        g_object_unref(m_queue.front().source);
        m_queue.pop_front();
    }
    m_queue.push_back({QString::fromUtf8(event.type), ATSPI_ACCESSIBLE(g_object_ref(event.source)), event.detail1});
    if (!std::exchange(m_drainScheduled, true))
        QMetaObject::invokeMethod(this, &AtSpiDesktop::drain, Qt::QueuedConnection);
}

bool AtSpiDesktop::tookFocusSilently(pid_t pid, const AXUIElement &element, const QString &notification,
                                     AtspiAccessible *source) {
    if (pid != m_activePid || (notification != u"AXValueChanged" && notification != u"AXSelectedTextChanged"))
        return false;
    if (const auto recorded = m_focusRecords.find(pid); recorded != m_focusRecords.end() && recorded->second == element)
        return false;
    try {
        if (!hasState(source, ATSPI_STATE_FOCUSED) || !hasState(source, ATSPI_STATE_EDITABLE))
            return false;
    } catch (const AtSpiFailure &) {
        return false;
    }
    m_focusRecords.insert_or_assign(pid, element);
    return true;
}

bool AtSpiDesktop::isWithin(AtspiAccessible *source, const AXUIElement &registered, pid_t pid) {
    GOwned<AtspiAccessible> current(ATSPI_ACCESSIBLE(g_object_ref(source)));
    for (int depth = 0; current && depth <= ancestorDepth; ++depth) {
        if (handle(pid, current.get()) == registered)
            return true;
        try {
            current.reset(parentObject(current.get()));
        } catch (const AtSpiFailure &) {
            return false;
        }
    }
    return false;
}

void AtSpiDesktop::drain() {
    // Events of one change (a text's deletion and insertion) arrive together: take in what the
    // bus holds already, so that they merge in this drain.
    if (DBusConnection *bus = atspi_get_a11y_bus()) {
        dbus_connection_read_write(bus, 0);
        while (dbus_connection_dispatch(bus) == DBUS_DISPATCH_DATA_REMAINS) {}
    }
    m_drainScheduled = false;
    std::deque<QueuedEvent> events;
    events.swap(m_queue);

    struct Delivery {
        std::shared_ptr<AtSpiObserver> observer;
        AXUIElement element;
        QString notification;
        void *context;
    };
    std::vector<Delivery> deliveries;
    // Memoised per drain: whether an event's source lies within a registered element.
    QHash<QPair<QString, QString>, bool> within;

    bool membershipChanged = false;
    for (const QueuedEvent &event : events) {
        const GOwned<AtspiAccessible> source(event.source);
        const AtspiObject *object = ATSPI_OBJECT(source.get());
        const QString busName = QString::fromUtf8(object->app ? object->app->bus_name : nullptr);
        const bool fromApplication = qstrcmp(object->path, applicationRootPath) == 0;
        // The registry's root announces programs that join or leave the bus.
        if (fromApplication && event.type.startsWith(u"object:children-changed") && !m_busPids.contains(busName)) {
            membershipChanged = true;
            continue;
        }
        const std::optional<pid_t> pid = pidOfBusName(busName);
        if (!pid)
            continue;
        const std::optional<QString> notification = notificationFor(event.type, event.detail1, fromApplication);
        if (!notification)
            continue;
        atSpiDesktopEventsLog().debug("🔔 %{public}s > %{public}s from pid %d", "drain()", event.type, *pid);
        const AXUIElement element = handle(*pid, source.get());
        std::vector<QString> notifications{*notification};
        if (*notification == u"AXFocusedUIElementChanged")
            m_focusRecords.insert_or_assign(*pid, element);
        else if (tookFocusSilently(*pid, element, *notification, source.get()))
            notifications.insert(notifications.begin(), QStringLiteral("AXFocusedUIElementChanged"));

        for (const QString &name : notifications)
            for (const std::weak_ptr<AtSpiObserver> &weak : m_observers) {
                const std::shared_ptr<AtSpiObserver> observer = weak.lock();
                if (!observer || observer->pid() != *pid)
                    continue;
                for (const AtSpiObserver::Registration &registration : observer->registrations()) {
                    if (registration.notification != name)
                        continue;
                    std::optional<AXUIElement> delivered;
                    if (registration.onApplication) {
                        delivered = element;
                    } else {
                        const QPair<QString, QString> key(registration.element.description(), element.description());
                        auto found = within.find(key);
                        if (found == within.end())
                            found = within.insert(key, isWithin(source.get(), registration.element, *pid));
                        if (*found)
                            delivered = registration.element;
                    }
                    if (!delivered)
                        continue;
                    const bool merged = std::any_of(deliveries.begin(), deliveries.end(), [&](const Delivery &earlier) {
                        return earlier.observer == observer && earlier.element == *delivered &&
                               earlier.notification == name && earlier.context == registration.context;
                    });
                    if (!merged)
                        deliveries.push_back({observer, *delivered, name, registration.context});
                }
            }
    }
    if (membershipChanged)
        rescanApplications();
    m_observers.erase(std::remove_if(m_observers.begin(), m_observers.end(),
                                     [](const std::weak_ptr<AtSpiObserver> &weak) { return weak.expired(); }),
                      m_observers.end());
    for (const Delivery &delivery : deliveries)
        delivery.observer->post(delivery.element, delivery.notification, delivery.context);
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
    for (const std::weak_ptr<AtSpiObserver> &weak : m_observers) {
        const std::shared_ptr<AtSpiObserver> observer = weak.lock();
        if (!observer || observer->pid() != pid)
            continue;
        for (const AtSpiObserver::Registration &registration : observer->registrations())
            if (registration.notification == u"AXFocusedWindowChanged" && registration.onApplication)
                observer->post(application, registration.notification, registration.context);
    }
}

AXError AtSpiDesktop::addObserverNotification(AtSpiObserver &observer, const AXUIElement &element,
                                              const QString &notification, void *context) {
    Reached reached;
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

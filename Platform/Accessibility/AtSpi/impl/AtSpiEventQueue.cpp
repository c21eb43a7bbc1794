#include "Platform/Accessibility/AtSpi/impl/AtSpiEventQueue.h"

#include "Platform/Accessibility/AtSpi/AtSpiObserver.h"
#include "Platform/Accessibility/AtSpi/AtSpiRequest_p.h"
#include "Platform/Logging/PlatformLog.h"
#include "Platform/Tasks/ThreadContext.h"

#include <QMetaObject>

#include <algorithm>

namespace Platform {

namespace {
constexpr std::size_t queueLimit = 1000;

const char *const listenedEvents[] = {
    "object:state-changed:focused", "object:text-changed",           "object:property-change:accessible-value",
    "object:text-caret-moved",      "object:text-selection-changed", "object:children-changed",
    "object:bounds-changed",
};

const Logger &atSpiEventQueueLog() { return platformLogger(u"AtSpiDesktop"); }
}  // namespace

AtSpiEventQueue::AtSpiEventQueue(Handler handler) : m_handler(std::move(handler)) {}

AtSpiEventQueue::~AtSpiEventQueue() {
    if (!m_listener)
        return;
    for (const char *type : listenedEvents)
        atspi_event_listener_deregister(m_listener.get(), type, nullptr);
}

void AtSpiEventQueue::startListening() {
    m_listener.reset(atspi_event_listener_new(&AtSpiEventQueue::onEvent, this, nullptr));
    for (const char *type : listenedEvents) {
        GError *error = nullptr;
        if (!atspi_event_listener_register(m_listener.get(), type, &error)) {
            atSpiEventQueueLog().error("❌ %{public}s > cannot listen to %{public}s: %{public}s", "startListening()",
                                       type, error ? error->message : "");
            g_clear_error(&error);
        }
    }
}

void AtSpiEventQueue::onEvent(AtspiEvent *event, void *queue) {
    static_cast<AtSpiEventQueue *>(queue)->queue(*event);
    g_boxed_free(ATSPI_TYPE_EVENT, event);
}

void AtSpiEventQueue::queue(const AtspiEvent &event) {
    if (!event.source)
        return;
    if (m_queue.size() >= queueLimit) {
        if (!std::exchange(m_overflowLogged, true))
            atSpiEventQueueLog().error("❌ %{public}s > more than %d events waiting: dropping the oldest", "queue",
                                       int(queueLimit));
        m_queue.pop_front();
    }
    m_queue.push_back({QString::fromUtf8(event.type), AtSpiRef<AtspiAccessible>::share(event.source), event.detail1});
    if (!std::exchange(m_drainScheduled, true))
        queueOn(this, [this] { drain(); });
}

void AtSpiEventQueue::drain() {
    // Events of one change (a text's deletion and insertion) arrive together: take in what the
    // bus holds already, so that they merge in this drain.
    if (DBusConnection *bus = atspi_get_a11y_bus()) {
        dbus_connection_read_write(bus, 0);
        while (dbus_connection_dispatch(bus) == DBUS_DISPATCH_DATA_REMAINS) {}
    }
    m_drainScheduled = false;
    std::deque<Event> events;
    events.swap(m_queue);
    m_handler(std::move(events));
}

void AtSpiDeliveries::add(const std::shared_ptr<AtSpiObserver> &observer, const AXUIElement &element,
                          const QString &notification, void *context) {
    const bool merged = std::any_of(m_deliveries.begin(), m_deliveries.end(), [&](const Delivery &earlier) {
        return earlier.observer.lock() == observer && earlier.element == element &&
               earlier.notification == notification && earlier.context == context;
    });
    if (!merged)
        m_deliveries.push_back({observer, element, notification, context});
}

void AtSpiDeliveries::post() const {
    for (const Delivery &delivery : m_deliveries)
        if (const std::shared_ptr<AtSpiObserver> observer = delivery.observer.lock())
            observer->postNow(delivery.element, delivery.notification, delivery.context);
}

}  // namespace Platform

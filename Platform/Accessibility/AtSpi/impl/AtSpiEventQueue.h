#pragma once

#include "Platform/Accessibility/AXUIElement.h"
#include "Platform/Accessibility/AtSpi/AtSpiRef.h"

#include <QObject>
#include <QString>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

typedef struct _AtspiAccessible AtspiAccessible;
typedef struct _AtspiEvent AtspiEvent;
typedef struct _AtspiEventListener AtspiEventListener;

namespace Platform {

class AtSpiObserver;

// The events of the accessibility bus on their way to observers. libatspi calls the listener at
// the end of any request, ours too: it only queues a copy (at most 1,000, the oldest dropped
// with one log line) and schedules one drain per turn of the event loop, which takes in what
// the bus holds already (the events of one change arrive together) and hands the batch on.
// Main thread.
class AtSpiEventQueue : public QObject {
public:
    struct Event {
        QString type;
        AtSpiRef<AtspiAccessible> source;
        int detail1 = 0;
    };
    using Handler = std::function<void(std::deque<Event> events)>;

    explicit AtSpiEventQueue(Handler handler);
    ~AtSpiEventQueue() override;

    // Registers the listener for the events the back end maps (once libatspi has started).
    void startListening();

private:
    static void onEvent(AtspiEvent *event, void *queue);
    void queue(const AtspiEvent &event);
    void drain();

    Handler m_handler;
    AtSpiRef<AtspiEventListener> m_listener;
    std::deque<Event> m_queue;
    bool m_drainScheduled = false;
    bool m_overflowLogged = false;
};

// The deliveries of one drain, equal ones (observer, element, name, context) merged. They are
// called back inside the drain, a turn of its own: an observer that an earlier callback of the
// batch released hears nothing more.
class AtSpiDeliveries {
public:
    void add(const std::shared_ptr<AtSpiObserver> &observer, const AXUIElement &element, const QString &notification,
             void *context);
    void post() const;

private:
    struct Delivery {
        std::weak_ptr<AtSpiObserver> observer;
        AXUIElement element;
        QString notification;
        void *context;
    };
    std::vector<Delivery> m_deliveries;
};

}  // namespace Platform

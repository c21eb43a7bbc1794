#pragma once

#include "Platform/Accessibility/AXError.h"
#include "Platform/Accessibility/AXUIElement.h"

#include <QString>

class QObject;

#include <memory>

namespace Platform {

class AXObserver;
using AXObserverRef = std::shared_ptr<AXObserver>;

// Receives one notification: the observer it was registered with, the element it is about,
// its name and the context given at registration.
using AXObserverCallback = void (*)(const AXObserverRef &observer, const AXUIElement &element,
                                    const QString &notification, void *context);

// Watches one application for notifications. Callbacks run on the event loop of the thread
// that created the observer, never inside the call that caused them; once the last reference
// is released, nothing more is delivered.
class AXObserver : public std::enable_shared_from_this<AXObserver> {
public:
    virtual ~AXObserver();
    AXObserver(const AXObserver &) = delete;
    AXObserver &operator=(const AXObserver &) = delete;

    // Starts delivering `notification` about `element`; registered on an application element,
    // it covers every element of that application. Success, or why this name cannot be watched.
    virtual AXError addNotification(const AXUIElement &element, const QString &notification, void *context) = 0;

protected:
    explicit AXObserver(AXObserverCallback callback);

    // Queues one callback onto the creating thread's event loop; callable from any thread.
    void deliver(const AXUIElement &element, const QString &notification, void *context);
    // Calls back at once: for a back end that hands its events on in a turn of the creating
    // thread's event loop of its own, after the call that caused them.
    void deliverNow(const AXUIElement &element, const QString &notification, void *context);

private:
    AXObserverCallback m_callback;
    QObject *m_receiver;  // lives on the creating thread; queued calls go through it
};

}  // namespace Platform

#include "Platform/Accessibility/AXObserver.h"
#include "Platform/Tasks/ThreadContext.h"

#include <QMetaObject>
#include <QObject>
#include <QThread>

namespace Platform {

AXObserver::AXObserver(AXObserverCallback callback) : m_callback(callback), m_receiver(new QObject) {}

AXObserver::~AXObserver() {
    if (m_receiver->thread() == QThread::currentThread())
        delete m_receiver;
    else
        m_receiver->deleteLater();
}

void AXObserver::deliver(const AXUIElement &element, const QString &notification, void *context) {
    const std::weak_ptr<AXObserver> observer = weak_from_this();
    queueOn(m_receiver, [observer, element, notification, context] {
        if (const AXObserverRef alive = observer.lock())
            alive->m_callback(alive, element, notification, context);
    });
}

void AXObserver::deliverNow(const AXUIElement &element, const QString &notification, void *context) {
    m_callback(shared_from_this(), element, notification, context);
}

}  // namespace Platform

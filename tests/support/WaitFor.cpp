#include "support/WaitFor.h"

#include "support/TimeBudget.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <QTimer>

namespace TestSupport {

bool waitFor(const std::function<bool()> &done, int timeoutMs) {
    const QDeadlineTimer deadline(timeBudget(timeoutMs));
    if (!QAbstractEventDispatcher::instance()) {
        // A thread without an event loop can only poll.
        while (!done()) {
            if (deadline.hasExpired())
                return false;
            QThread::msleep(2);
        }
        return true;
    }
    // The loop below sleeps until an event comes; the tick wakes it for conditions that another
    // thread or process changes without sending this thread an event.
    QTimer tick;
    tick.start(2);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

}  // namespace TestSupport

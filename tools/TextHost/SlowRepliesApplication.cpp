#include "SlowRepliesApplication.h"

#include <QEvent>
#include <QThread>

SlowRepliesApplication::SlowRepliesApplication(int &argc, char **argv, int replyDelayMs)
    : QApplication(argc, argv), m_replyDelayMs(replyDelayMs) {}

bool SlowRepliesApplication::notify(QObject *receiver, QEvent *event) {
    // The bus hands each call for the accessibility bridge's objects to the main thread as a
    // queued call on the bridge's object.
    if (event->type() == QEvent::MetaCall && receiver->inherits("QDBusVirtualObject")) {
        ++m_accessibilityCalls;
        if (m_replyDelayMs > 0)
            QThread::msleep(m_replyDelayMs);
    }
    return QApplication::notify(receiver, event);
}

#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

namespace Platform {

// Turns SIGTERM, SIGINT and SIGHUP into a call on the main thread, through a self-pipe: a
// signal handler may only write a byte. One per process, for its lifetime.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(std::function<void()> onSignal);
    ~TerminationSignals() override;

private:
    std::function<void()> m_onSignal;
    QSocketNotifier *m_notifier = nullptr;
};

}  // namespace Platform

#pragma once

#include <QObject>
#include <QString>

#include <functional>

namespace Platform {

// Hears logind announce that the machine powers off or restarts (PrepareForShutdown(true) of
// org.freedesktop.login1, from that name only) and calls onShutdown on the main thread. Without
// the bus it logs one line and hears nothing.
class SystemShutdownWatcher : public QObject {
    Q_OBJECT
public:
    // busAddress: the bus to listen on; the system bus when empty.
    explicit SystemShutdownWatcher(std::function<void()> onShutdown, const QString &busAddress = {});
    ~SystemShutdownWatcher() override;

private Q_SLOTS:
    void prepareForShutdown(bool starting);

private:
    std::function<void()> m_onShutdown;
    // The private connection to busAddress, closed with the watcher.
    QString m_connectionName;
};

}  // namespace Platform

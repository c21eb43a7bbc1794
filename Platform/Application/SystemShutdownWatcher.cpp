#include "Platform/Application/SystemShutdownWatcher.h"

#include "Platform/Logging/PlatformLog.h"

#include <QDBusConnection>
#include <QDBusError>

namespace Platform {

SystemShutdownWatcher::SystemShutdownWatcher(std::function<void()> onShutdown, const QString &busAddress)
    : m_onShutdown(std::move(onShutdown)) {
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!busAddress.isEmpty()) {
        m_connectionName = QStringLiteral("orthova-shutdown-watcher-") + busAddress;
        bus = QDBusConnection::connectToBus(busAddress, m_connectionName);
    }
    const Logger &log = platformLogger(u"Application");
    if (!bus.isConnected()) {
        log.info("⚠️ %{public}s > no system bus, the machine's shutdown goes unheard: %{public}s",
                 "SystemShutdownWatcher", bus.lastError().message());
        return;
    }
    if (!bus.connect(QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
                     QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForShutdown"), this,
                     SLOT(prepareForShutdown(bool))))
        log.info("⚠️ %{public}s > cannot listen to logind: %{public}s", "SystemShutdownWatcher",
                 bus.lastError().message());
}

SystemShutdownWatcher::~SystemShutdownWatcher() {
    if (!m_connectionName.isEmpty())
        QDBusConnection::disconnectFromBus(m_connectionName);
}

void SystemShutdownWatcher::prepareForShutdown(bool starting) {
    // logind sends false when a shutdown is cancelled.
    if (!starting)
        return;
    platformLogger(u"Application").info("%{public}s > the machine is shutting down", "PrepareForShutdown");
    m_onShutdown();
}

}  // namespace Platform

#include "moc_SystemShutdownWatcher.cpp"

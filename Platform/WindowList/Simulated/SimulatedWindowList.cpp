#include "Platform/WindowList/Simulated/SimulatedWindowList.h"

namespace Platform {

void SimulatedWindowList::setWindows(QList<QVariantMap> windows) {
    const QMutexLocker lock(&m_mutex);
    m_windows = std::move(windows);
}

QList<QVariantMap> SimulatedWindowList::copyWindowInfo() {
    const QMutexLocker lock(&m_mutex);
    return m_windows;
}

}  // namespace Platform

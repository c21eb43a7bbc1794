#pragma once

#include "Platform/WindowList/WindowListSource.h"

#include <QMutex>

namespace Platform {

// Window descriptions set by hand, for tests and demonstrations; answered as they stand.
class SimulatedWindowList : public WindowListSource {
public:
    // Front to back.
    void setWindows(QList<QVariantMap> windows);
    QList<QVariantMap> copyWindowInfo() override;

private:
    QMutex m_mutex;
    QList<QVariantMap> m_windows;
};

}  // namespace Platform

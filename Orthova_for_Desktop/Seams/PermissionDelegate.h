#pragma once

#include <QCoro/QCoroTask>

namespace Orthova {

// Hears from AXMonitor that the accessibility permission changed.
class PermissionDelegate {
public:
    virtual ~PermissionDelegate() = default;

    // Main actor: installs the global input monitor again under the new permission.
    virtual QCoro::Task<void> restartUserEventMonitor() = 0;
};

}  // namespace Orthova

#include "Platform/Accessibility/Simulated/SimulatedWindowOrigins.h"

namespace Platform {

std::optional<QPoint> SimulatedWindowOrigins::windowOrigin(pid_t pid, const QString &toplevel) {
    if (const auto titled = m_windows.constFind({pid, toplevel}); titled != m_windows.constEnd())
        return *titled;
    for (auto window = m_windows.constBegin(); window != m_windows.constEnd(); ++window) {
        if (window.key().first == pid)
            return window.value();
    }
    return std::nullopt;
}

}  // namespace Platform

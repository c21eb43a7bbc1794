#include "Platform/Accessibility/Simulated/SimulatedWindowOrigins.h"

namespace Platform {

std::optional<ToplevelGeometry> SimulatedWindowOrigins::toplevelGeometry(pid_t pid, const QString &title) {
    if (const auto titled = m_windows.constFind({pid, title}); titled != m_windows.constEnd())
        return *titled;
    for (auto window = m_windows.constBegin(); window != m_windows.constEnd(); ++window) {
        if (window.key().first == pid)
            return window.value();
    }
    return std::nullopt;
}

}  // namespace Platform

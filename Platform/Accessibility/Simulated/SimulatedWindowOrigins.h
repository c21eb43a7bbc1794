#pragma once

#include "Platform/Accessibility/WindowOriginSource.h"

#include <QHash>

#include <utility>

namespace Platform {

// Window origins set by hand: one toplevel per process and title, for tests.
class SimulatedWindowOrigins final : public WindowOriginSource {
public:
    void place(pid_t pid, const QString &toplevel, QPoint origin) { m_windows.insert({pid, toplevel}, origin); }
    void remove(pid_t pid) {
        m_windows.removeIf([pid](const auto &entry) { return entry.key().first == pid; });
    }

    std::optional<QPoint> windowOrigin(pid_t pid, const QString &toplevel) override;

private:
    QHash<std::pair<pid_t, QString>, QPoint> m_windows;
};

}  // namespace Platform

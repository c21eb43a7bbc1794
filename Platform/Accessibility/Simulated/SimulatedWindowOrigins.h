#pragma once

#include "Platform/Accessibility/WindowOriginSource.h"

#include <QHash>

#include <utility>

namespace Platform {

// Toplevels placed by hand, one per process and title, as a compositor would report them: for
// tests, and as the stand-in of a compositor's provider.
class SimulatedWindowOrigins final : public WindowOriginSource {
public:
    void place(pid_t pid, const QString &title, const ToplevelGeometry &geometry) {
        m_windows.insert({pid, title}, geometry);
    }
    // A window whose coordinates start at its top-left corner.
    void place(pid_t pid, const QString &title, QPoint origin) {
        place(pid, title, ToplevelGeometry{QRectF(origin, QSizeF(1, 1)), std::nullopt, std::nullopt});
    }
    void remove(pid_t pid) {
        m_windows.removeIf([pid](const auto &entry) { return entry.key().first == pid; });
    }

    std::optional<ToplevelGeometry> toplevelGeometry(pid_t pid, const QString &title) override;

private:
    QHash<std::pair<pid_t, QString>, ToplevelGeometry> m_windows;
};

}  // namespace Platform

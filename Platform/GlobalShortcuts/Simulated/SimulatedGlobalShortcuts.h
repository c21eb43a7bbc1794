#pragma once

#include "Platform/GlobalShortcuts/GlobalShortcutGrabs.h"

#include <QList>

namespace Platform {

// Grabs that tests and demos press by hand. Main thread.
class SimulatedGlobalShortcuts final : public GlobalShortcutGrabs {
public:
    bool grab(QKeyCombination combination) override;
    void release(QKeyCombination combination) override;
    bool hearsXWaylandWindowsOnly() const override { return m_xwaylandOnly; }

    // A key pressed and let go: the grab's release, when the combination is held.
    void pressAndRelease(QKeyCombination combination);
    // While held by "another client", grabbing the combination fails.
    void setHeldElsewhere(QKeyCombination combination, bool held);
    bool isGrabbed(QKeyCombination combination) const { return m_grabbed.contains(combination); }
    const QList<QKeyCombination> &grabbed() const { return m_grabbed; }
    // Stands for a Wayland session's grabs, which hear XWayland's windows only.
    void setHearsXWaylandWindowsOnly(bool only) { m_xwaylandOnly = only; }

private:
    QList<QKeyCombination> m_grabbed;
    QList<QKeyCombination> m_heldElsewhere;
    bool m_xwaylandOnly = false;
};

}  // namespace Platform

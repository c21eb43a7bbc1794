#include "Platform/GlobalShortcuts/Simulated/SimulatedGlobalShortcuts.h"

namespace Platform {

bool SimulatedGlobalShortcuts::grab(QKeyCombination combination) {
    if (m_heldElsewhere.contains(combination))
        return false;
    if (!m_grabbed.contains(combination))
        m_grabbed.append(combination);
    return true;
}

void SimulatedGlobalShortcuts::release(QKeyCombination combination) { m_grabbed.removeAll(combination); }

void SimulatedGlobalShortcuts::pressAndRelease(QKeyCombination combination) {
    if (m_grabbed.contains(combination))
        Q_EMIT keyReleased(combination);
}

void SimulatedGlobalShortcuts::setHeldElsewhere(QKeyCombination combination, bool held) {
    m_heldElsewhere.removeAll(combination);
    if (held)
        m_heldElsewhere.append(combination);
}

}  // namespace Platform

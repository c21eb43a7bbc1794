#include "Orthova_for_Desktop/AICursor/impl/PositionMemory.h"

#include <algorithm>

namespace Orthova {

std::optional<CSM::CSMRect> PositionMemory::position(const Snapshot &snapshot, const Probe &probe, const Read &read) {
    if (m_snapshot != snapshot) {
        m_snapshot = snapshot;
        m_lastCharacter = probe();
        m_framesSinceProbe = 0;
        m_probeFrames = framesPerProbe;
        return readAgain(read);
    }
    if (++m_framesSinceProbe >= m_probeFrames) {
        m_framesSinceProbe = 0;
        if (std::optional<QRectF> moved = probe(); moved != m_lastCharacter) {
            m_lastCharacter = moved;
            m_probeFrames = framesPerProbe;
            return readAgain(read);
        }
        m_probeFrames = std::min(2 * m_probeFrames, longestProbeFrames);
    }
    if (m_position || ++m_framesSinceRead < m_retryFrames)
        return m_position;
    m_framesSinceRead = 0;
    m_retryFrames = std::min(2 * m_retryFrames, longestRetryFrames);
    if (read(false)) {
        m_retryFrames = firstRetryFrames;
        m_position = read(true);
    }
    return m_position;
}

std::optional<CSM::CSMRect> PositionMemory::readAgain(const Read &read) {
    m_framesSinceRead = 0;
    m_retryFrames = firstRetryFrames;
    m_position = read(true);
    return m_position;
}

}  // namespace Orthova

#include "Orthova_for_Desktop/MenuBar/impl/HeartTapCounter.h"

namespace Orthova {

bool HeartTapCounter::tap(std::chrono::steady_clock::time_point at) {
    const bool continuesRow = m_lastTap && at - *m_lastTap <= m_interval;
    m_count = continuesRow ? m_count + 1 : 1;
    m_lastTap = at;
    if (m_count < tapsToToggle)
        return false;
    m_count = 0;
    m_lastTap.reset();
    return true;
}

}  // namespace Orthova

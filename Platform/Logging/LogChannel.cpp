#include "Platform/Logging/LogChannel.h"

namespace Platform {

LogChannel::LogChannel(QString subsystem) : m_subsystem(std::move(subsystem)) {}

const Logger &LogChannel::add(QStringView category) const {
    std::lock_guard lock(m_mutex);
    // Another thread may have added it since the caller looked.
    if (!m_indexes.empty())
        if (const Logger *found = find(*m_indexes.back(), category))
            return *found;
    const Logger &made = m_loggers.emplace_back(m_subsystem, category.toString());
    auto index = std::make_unique<Index>(m_indexes.empty() ? Index{} : *m_indexes.back());
    index->push_back(&made);
    m_index.store(index.get(), std::memory_order_release);
    m_indexes.push_back(std::move(index));
    return made;
}

}  // namespace Platform

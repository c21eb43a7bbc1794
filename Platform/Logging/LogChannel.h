#pragma once

#include "Platform/Logging/Logger.h"

#include <QString>
#include <QStringView>

#include <atomic>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

namespace Platform {

// A module's loggers: one subsystem, one Logger per category. Each Logger is made on first use
// and kept for the life of the channel, so the reference logger() answers stays valid. Safe
// from any thread; a category seen before is found without taking a lock.
class LogChannel {
public:
    explicit LogChannel(QString subsystem);
    LogChannel(const LogChannel &) = delete;
    LogChannel &operator=(const LogChannel &) = delete;

    const QString &subsystem() const { return m_subsystem; }
    // Inline, as every line asks it.
    const Logger &logger(QStringView category) const {
        if (const Index *index = m_index.load(std::memory_order_acquire))
            if (const Logger *found = find(*index, category))
                return *found;
        return add(category);
    }

private:
    // The loggers made so far. Never changed once published; a new category publishes a copy.
    using Index = std::vector<const Logger *>;

    // Compared by hand: most names differ in length, and the call into QString costs more than
    // the comparison.
    static const Logger *find(const Index &index, QStringView category) {
        const std::size_t bytes = std::size_t(category.size()) * sizeof(QChar);
        for (const Logger *logger : index) {
            const QString &name = logger->category();
            if (name.size() == category.size() && std::memcmp(name.constData(), category.data(), bytes) == 0)
                return logger;
        }
        return nullptr;
    }
    const Logger &add(QStringView category) const;

    QString m_subsystem;
    mutable std::atomic<const Index *> m_index{nullptr};
    mutable std::mutex m_mutex;  // guards the members below, which only a new category changes
    mutable std::deque<Logger> m_loggers;
    // Every index published, kept because a reader may still hold an older one.
    mutable std::vector<std::unique_ptr<const Index>> m_indexes;
};

}  // namespace Platform

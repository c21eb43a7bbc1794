#pragma once

#include "Platform/Logging/LogRecord.h"

#include <QByteArray>

#include <atomic>

namespace Platform {

// Human-readable lines on standard error:
// "2026-12-17 08:30:00.123 info [subsystem:category] message" (local time).
class StandardErrorSink final : public LogSink {
public:
    explicit StandardErrorSink(LogLevel threshold);

    void setThreshold(LogLevel threshold) { m_threshold.store(threshold, std::memory_order_relaxed); }
    bool accepts(LogLevel level) const override { return level >= m_threshold.load(std::memory_order_relaxed); }
    void write(const LogRecord &record) override;

    // The line for a record, with the revealed message when revealPrivate is set.
    static QByteArray line(const LogRecord &record, bool revealPrivate);

private:
    std::atomic<LogLevel> m_threshold;
};

}  // namespace Platform

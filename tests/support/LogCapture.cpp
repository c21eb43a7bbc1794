#include "support/LogCapture.h"

#include <mutex>

using namespace Platform;

class LogCapture::Sink : public LogSink {
public:
    explicit Sink(Filter filter) : m_filter(std::move(filter)) {}

    bool accepts(LogLevel level) const override { return level >= m_filter.lowest; }
    void write(const LogRecord &record) override {
        if (!m_filter.subsystem.isEmpty() && record.subsystem != m_filter.subsystem)
            return;
        if (!m_filter.category.isEmpty() && record.category != m_filter.category)
            return;
        const std::lock_guard lock(m_mutex);
        m_records.append(record);
    }
    QList<LogRecord> records() const {
        const std::lock_guard lock(m_mutex);
        return m_records;
    }
    void clear() {
        const std::lock_guard lock(m_mutex);
        m_records.clear();
    }

private:
    const Filter m_filter;
    mutable std::mutex m_mutex;
    QList<LogRecord> m_records;
};

LogCapture::LogCapture(Filter filter) : m_sink(std::make_shared<Sink>(std::move(filter))) { Logging::addSink(m_sink); }

LogCapture::LogCapture() : LogCapture(Filter{}) {}

LogCapture::~LogCapture() { Logging::removeSink(m_sink); }

QList<LogRecord> LogCapture::records() const { return m_sink->records(); }

QStringList LogCapture::lines() const {
    QStringList lines;
    for (const LogRecord &record : m_sink->records())
        lines.append(record.revealedMessage);
    return lines;
}

void LogCapture::clear() { m_sink->clear(); }

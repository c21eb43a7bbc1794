#pragma once

#include "Platform/Logging/Logger.h"

#include <QStringList>

#include <memory>
#include <vector>

// Collects the log lines of one subsystem and category while it lives.
class CapturedLog {
public:
    CapturedLog(QString subsystem, QString category)
        : m_sink(std::make_shared<Sink>(std::move(subsystem), std::move(category))) {
        Logging::addSink(m_sink);
    }
    ~CapturedLog() { Logging::removeSink(m_sink); }
    CapturedLog(const CapturedLog &) = delete;
    CapturedLog &operator=(const CapturedLog &) = delete;

    const std::vector<LogRecord> &records() const { return m_sink->records; }
    // The lines with private arguments in the clear.
    QStringList revealedLines() const {
        QStringList lines;
        for (const LogRecord &record : m_sink->records)
            lines << record.revealedMessage;
        return lines;
    }
    void clear() { m_sink->records.clear(); }

private:
    struct Sink : LogSink {
        Sink(QString subsystem, QString category) : subsystem(std::move(subsystem)), category(std::move(category)) {}
        void write(const LogRecord &record) override {
            if (record.subsystem == subsystem && record.category == category)
                records.push_back(record);
        }
        QString subsystem;
        QString category;
        std::vector<LogRecord> records;
    };
    std::shared_ptr<Sink> m_sink;
};

#include "Platform/Logging/Logger.h"

#include "Platform/Logging/StandardErrorSink.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QUrl>

#include <algorithm>
#include <atomic>
#include <mutex>

namespace Platform {

namespace {

LogLevel standardErrorLevelFromEnvironment() {
    const QString name = qEnvironmentVariable("ORTHOVA_LOG_LEVEL").trimmed().toLower();
    for (LogLevel level : {LogLevel::Debug, LogLevel::Info, LogLevel::Notice, LogLevel::Error, LogLevel::Fault}) {
        if (name == Logging::levelName(level))
            return level;
    }
    return LogLevel::Info;
}

// The registered sinks. One lock guards the list and every write, so lines from different
// threads never interleave within a sink.
class SinkRegistry {
public:
    SinkRegistry() : m_standardError(std::make_shared<StandardErrorSink>(standardErrorLevelFromEnvironment())) {
        m_sinks.push_back(m_standardError);
    }

    void add(std::shared_ptr<LogSink> sink) {
        std::lock_guard lock(m_mutex);
        if (sink)
            m_sinks.push_back(std::move(sink));
    }
    void remove(const std::shared_ptr<LogSink> &sink) {
        std::lock_guard lock(m_mutex);
        std::erase(m_sinks, sink);
    }
    void replaceFileSink(std::shared_ptr<LogSink> sink) {
        std::lock_guard lock(m_mutex);
        std::erase(m_sinks, m_fileSink);
        m_fileSink = std::move(sink);
        m_sinks.push_back(m_fileSink);
    }
    bool anyAccepts(LogLevel level) const {
        std::lock_guard lock(m_mutex);
        return std::ranges::any_of(m_sinks, [level](const auto &sink) { return sink->accepts(level); });
    }
    void write(const LogRecord &record) {
        std::lock_guard lock(m_mutex);
        for (const auto &sink : m_sinks) {
            if (sink->accepts(record.level))
                sink->write(record);
        }
    }
    StandardErrorSink &standardError() { return *m_standardError; }

private:
    mutable std::mutex m_mutex;
    std::shared_ptr<StandardErrorSink> m_standardError;
    std::shared_ptr<LogSink> m_fileSink;
    std::vector<std::shared_ptr<LogSink>> m_sinks;
};

// The process's sinks. Not a service slot: what is replaced is the sinks themselves, and a
// slot would be destroyed with the statics while objects still log from their destructors,
// so this one never is.
SinkRegistry &registeredSinks() {
    static auto *registry = new SinkRegistry;
    return *registry;
}

}  // namespace

LogArgument::LogArgument(const QUrl &value) : text(value.toDisplayString()) {}

Logger::Logger(QString subsystem, QString category)
    : m_subsystem(std::move(subsystem)), m_category(std::move(category)) {}

void Logger::emitLine(LogLevel level, std::string_view format, std::vector<LogArgument> arguments) const {
    SinkRegistry &sinks = registeredSinks();
    if (!sinks.anyAccepts(level))
        return;
    static const qint64 pid = QCoreApplication::applicationPid();
    RenderedMessage rendered = renderLogMessage(format, arguments);
    LogRecord record;
    record.timeMs = QDateTime::currentMSecsSinceEpoch();
    record.level = level;
    record.subsystem = m_subsystem;
    record.category = m_category;
    record.pid = pid;
    record.message = std::move(rendered.redacted);
    record.revealedMessage = std::move(rendered.revealed);
    sinks.write(record);
}

namespace Logging {

void addSink(std::shared_ptr<LogSink> sink) { registeredSinks().add(std::move(sink)); }

void removeSink(const std::shared_ptr<LogSink> &sink) { registeredSinks().remove(sink); }

void replaceFileSink(std::shared_ptr<LogSink> sink) { registeredSinks().replaceFileSink(std::move(sink)); }

void setStandardErrorLevel(LogLevel level) { registeredSinks().standardError().setThreshold(level); }

}  // namespace Logging

}  // namespace Platform

#pragma once

#include <QString>

namespace Platform {

// What a log sink sees of a line, and the facts every sink reads.

enum class LogLevel {
    Debug,
    Info,
    Notice,
    Error,
    Fault
};

// A finished log line as sinks receive it.
struct LogRecord {
    qint64 timeMs = 0;  // milliseconds since the Unix epoch
    LogLevel level = LogLevel::Notice;
    QString subsystem;
    QString category;
    qint64 pid = 0;
    QString message;          // private arguments replaced by "<private>"
    QString revealedMessage;  // private arguments in the clear; only for debug output
};

// Receives finished lines. The logger never calls write() of the registered sinks from two
// threads at once, so a sink needs no lock of its own; a sink must not log.
class LogSink {
public:
    virtual ~LogSink() = default;
    // Whether lines of this level are wanted; a line no sink wants is never rendered.
    virtual bool accepts(LogLevel) const { return true; }
    virtual void write(const LogRecord &record) = 0;
};

namespace Logging {
// Whether private arguments are shown in standard error (debug build, ORTHOVA_DEBUG_LOG=1 or
// setRevealsPrivateData(true)).
bool revealsPrivateData();
void setRevealsPrivateData(bool reveal);
QString levelName(LogLevel level);
}  // namespace Logging

}  // namespace Platform

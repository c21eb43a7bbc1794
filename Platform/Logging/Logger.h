#pragma once

#include <QString>

#include <concepts>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

class QUrl;

namespace Platform {

enum class LogLevel { Debug, Info, Notice, Error, Fault };

// One argument of a log line, already turned into text. Numbers are public by
// default; texts ("%s", "%@") are private unless the format marks them public.
struct LogArgument {
    QString text;
    bool isScalar = false;
    // The number itself, for specifiers that format it ("%u", "%x", "%.2f").
    std::variant<std::monostate, qint64, quint64, double> number;
    int integerBytes = 0;  // width of the integer type, so "%u" and "%x" wrap a negative value as printf does

    LogArgument(const QString &value) : text(value) {}
    LogArgument(const char *value) : text(QString::fromUtf8(value)) {}
    LogArgument(const std::string &value) : text(QString::fromStdString(value)) {}
    LogArgument(std::string_view value) : text(QString::fromUtf8(value.data(), qsizetype(value.size()))) {}
    LogArgument(const QByteArray &value) : text(QString::fromUtf8(value)) {}
    LogArgument(const QUrl &value);
    LogArgument(bool value)
        : text(value ? QStringLiteral("true") : QStringLiteral("false")), isScalar(true), number(qint64(value)),
          integerBytes(sizeof(int)) {}
    template <typename T>
        requires(std::integral<T> && !std::same_as<T, bool>)
    LogArgument(T value) : text(QString::number(value)), isScalar(true), integerBytes(sizeof(T)) {
        if constexpr (std::is_signed_v<T>)
            number = qint64(value);
        else
            number = quint64(value);
    }
    template <typename T>
        requires std::floating_point<T>
    LogArgument(T value) : text(QString::number(double(value))), isScalar(true), number(double(value)) {}
    LogArgument(const std::exception &error) : text(QString::fromUtf8(error.what())) {}
    // Any value that describes itself.
    template <typename T>
        requires requires(const T &t) {
            { t.description() } -> std::convertible_to<QString>;
        }
    LogArgument(const T &value) : text(value.description()) {}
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

// Renders a format string with the unified-log conventions: "%{public}s",
// "%{private}s", "%s", "%@", "%d", "%i", "%ld", "%lld", "%lu", "%llu", "%u", "%x", "%f",
// "%.2f", "%%", "%{sensitive,mask.hash}s" and "%{public}@". Text arguments are private
// unless marked public, numbers public unless marked private; a mask.hash argument shows
// a hash of its text in both messages. Missing arguments read "(null)", extra ones are
// ignored and unknown specifiers are copied as they stand. Exposed for tests.
struct RenderedMessage {
    QString redacted;
    QString revealed;
};
RenderedMessage renderLogMessage(std::string_view format, const std::vector<LogArgument> &arguments);

class Logger {
public:
    Logger(QString subsystem, QString category);

    const QString &subsystem() const { return m_subsystem; }
    const QString &category() const { return m_category; }

    template <typename... Args>
    void log(LogLevel level, std::string_view format, const Args &...args) const {
        emitLine(level, format, {LogArgument(args)...});
    }
    template <typename... Args>
    void debug(std::string_view format, const Args &...args) const { log(LogLevel::Debug, format, args...); }
    template <typename... Args>
    void info(std::string_view format, const Args &...args) const { log(LogLevel::Info, format, args...); }
    template <typename... Args>
    void notice(std::string_view format, const Args &...args) const { log(LogLevel::Notice, format, args...); }
    template <typename... Args>
    void error(std::string_view format, const Args &...args) const { log(LogLevel::Error, format, args...); }
    template <typename... Args>
    void fault(std::string_view format, const Args &...args) const { log(LogLevel::Fault, format, args...); }

private:
    void emitLine(LogLevel level, std::string_view format, std::vector<LogArgument> arguments) const;

    QString m_subsystem;
    QString m_category;
};

// Where lines go. By default only standard error; the program adds the log file.
namespace Logging {
void addSink(std::shared_ptr<LogSink> sink);
void removeSink(const std::shared_ptr<LogSink> &sink);
// Adds the rotating JSON-lines file sink under the given folder ("<folder>/<programName>.log"),
// replacing the one added before. Only redacted messages reach the file.
void enableFileOutput(const QString &folder, const QString &programName);
// The default log folder: $XDG_DATA_HOME/Orthova/Logs.
QString defaultLogFolder();
// Whether private arguments are shown in standard error (debug build, ORTHOVA_DEBUG_LOG=1 or
// setRevealsPrivateData(true)).
bool revealsPrivateData();
void setRevealsPrivateData(bool reveal);
// Lowest level written to standard error (default: Info; ORTHOVA_LOG_LEVEL=debug lowers it).
void setStandardErrorLevel(LogLevel level);
QString levelName(LogLevel level);
}  // namespace Logging

}  // namespace Platform

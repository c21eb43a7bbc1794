#pragma once

#include "Platform/Logging/LogRecord.h"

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
        : text(value ? QStringLiteral("true") : QStringLiteral("false")),
          isScalar(true),
          number(qint64(value)),
          integerBytes(sizeof(int)) {}
    // clang-format off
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
    // clang-format on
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
    void debug(std::string_view format, const Args &...args) const {
        log(LogLevel::Debug, format, args...);
    }
    template <typename... Args>
    void info(std::string_view format, const Args &...args) const {
        log(LogLevel::Info, format, args...);
    }
    template <typename... Args>
    void notice(std::string_view format, const Args &...args) const {
        log(LogLevel::Notice, format, args...);
    }
    template <typename... Args>
    void error(std::string_view format, const Args &...args) const {
        log(LogLevel::Error, format, args...);
    }
    template <typename... Args>
    void fault(std::string_view format, const Args &...args) const {
        log(LogLevel::Fault, format, args...);
    }

private:
    void emitLine(LogLevel level, std::string_view format, std::vector<LogArgument> arguments) const;

    QString m_subsystem;
    QString m_category;
};

// Where lines go. By default only standard error; the program adds the log file.
namespace Logging {
void addSink(std::shared_ptr<LogSink> sink);
void removeSink(const std::shared_ptr<LogSink> &sink);
// Makes sink the one log file sink, in place of the one set before (see LogFile.h).
void replaceFileSink(std::shared_ptr<LogSink> sink);
// Lowest level written to standard error (default: Info; ORTHOVA_LOG_LEVEL=debug lowers it).
void setStandardErrorLevel(LogLevel level);
}  // namespace Logging

}  // namespace Platform

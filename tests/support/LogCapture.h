#pragma once

#include "Platform/Logging/Logger.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

// Keeps the log lines that pass its filter while it lives. Lines may come from any thread.
class LogCapture {
public:
    // Empty texts match every subsystem or category.
    struct Filter {
        QString subsystem = {};
        QString category = {};
        Platform::LogLevel lowest = Platform::LogLevel::Debug;
    };

    // Every line.
    LogCapture();
    explicit LogCapture(Filter filter);
    ~LogCapture();
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    QList<Platform::LogRecord> records() const;
    // The messages with private arguments in the clear.
    QStringList lines() const;
    void clear();

private:
    class Sink;
    std::shared_ptr<Sink> m_sink;
};

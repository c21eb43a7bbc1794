#pragma once

#include "Platform/Logging/LogRecord.h"

#include <QByteArray>
#include <QFile>
#include <QString>

namespace Platform {

// JSON lines in "<folder>/<programName>.log": one object per line with "time" (ISO-8601 UTC,
// milliseconds), "level", "subsystem", "category", "pid" and the redacted "message". When the
// file passes maxBytes it becomes "<programName>.1.log", the older ones move up to
// "<programName>.<keptFiles>.log" and the oldest is dropped. The folder is created 0700, the
// files 0600.
class RotatingFileSink final : public LogSink {
public:
    static constexpr qint64 defaultMaxBytes = 5 * 1024 * 1024;
    static constexpr int defaultKeptFiles = 3;

    RotatingFileSink(QString folder, QString programName, qint64 maxBytes = defaultMaxBytes,
                     int keptFiles = defaultKeptFiles);

    // False when the folder or the file could not be created; lines are then dropped.
    bool isOpen() const { return m_file.isOpen(); }
    QString errorString() const { return m_file.errorString(); }
    // Index 0 is the current file, 1..keptFiles the rotated ones.
    QString filePath(int index = 0) const;

    void write(const LogRecord &record) override;

    static QByteArray jsonLine(const LogRecord &record);

private:
    bool open();
    void rotate();

    QString m_folder;
    QString m_programName;
    qint64 m_maxBytes;
    int m_keptFiles;
    QFile m_file;
    qint64 m_size = 0;
};

}  // namespace Platform

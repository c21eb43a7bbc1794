#pragma once

#include "Platform/Errors/Result.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

#include <chrono>

namespace Platform {

// Reads RTF, which Qt cannot, through the unrtf program (Debian's unrtf): its HTML output. The
// program gets an argument list, never a shell line; it is stopped after the time-out or once
// its output passes the limit. Main thread.
struct RtfConverter {
    QString program = QStringLiteral("unrtf");
    std::chrono::milliseconds timeout = std::chrono::seconds(10);
    qint64 outputLimit = qint64(64) << 20;

    // The HTML of the RTF file at path.
    QCoro::Task<Result<QString>> htmlFromFile(QString path) const;
    // The same for RTF held in memory (the clipboard's), through a temporary file only this
    // user may read.
    QCoro::Task<Result<QString>> htmlFromData(QByteArray rtf) const;
};

}  // namespace Platform

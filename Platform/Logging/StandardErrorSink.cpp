#include "Platform/Logging/StandardErrorSink.h"

#include <QDateTime>

#include <cstdio>

namespace Platform {

StandardErrorSink::StandardErrorSink(LogLevel threshold) : m_threshold(threshold) {}

void StandardErrorSink::write(const LogRecord &record) {
    if (!accepts(record.level))
        return;
    const QByteArray text = line(record, Logging::revealsPrivateData());
    // One call per line, so lines of other writers to the stream stay whole.
    std::fwrite(text.constData(), 1, size_t(text.size()), stderr);
}

QByteArray StandardErrorSink::line(const LogRecord &record, bool revealPrivate) {
    const QString time =
        QDateTime::fromMSecsSinceEpoch(record.timeMs).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    const QString &message = revealPrivate ? record.revealedMessage : record.message;
    return (time + u' ' + Logging::levelName(record.level) + QStringLiteral(" [") + record.subsystem + u':' +
            record.category + QStringLiteral("] ") + message + u'\n')
        .toUtf8();
}

}  // namespace Platform

#include "Platform/Logging/RotatingFileSink.h"

#include "Platform/Json/Json.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <filesystem>

namespace Platform {

namespace {
constexpr QFile::Permissions ownerOnlyFolder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
constexpr QFile::Permissions ownerOnlyFile = QFile::ReadOwner | QFile::WriteOwner;

bool makeOwnerOnlyFolder(const QString &folder) {
    if (QFileInfo(folder).isDir())
        return true;
    QDir directory;
    return directory.mkpath(QFileInfo(folder).absolutePath()) && directory.mkdir(folder, ownerOnlyFolder);
}
}  // namespace

RotatingFileSink::RotatingFileSink(QString folder, QString programName, qint64 maxBytes, int keptFiles)
    : m_folder(std::move(folder)), m_programName(std::move(programName)), m_maxBytes(maxBytes), m_keptFiles(keptFiles) {
    open();
}

QString RotatingFileSink::filePath(int index) const {
    const QString suffix = index == 0 ? QStringLiteral(".log") : QStringLiteral(".%1.log").arg(index);
    return m_folder + u'/' + m_programName + suffix;
}

bool RotatingFileSink::open() {
    m_file.setFileName(filePath());
    if (!makeOwnerOnlyFolder(m_folder))
        return false;
    // Unbuffered, so every line is on disk before a crash.
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered, ownerOnlyFile))
        return false;
    m_file.setPermissions(ownerOnlyFile);
    m_size = m_file.size();
    return true;
}

void RotatingFileSink::rotate() {
    m_file.close();
    for (int index = m_keptFiles; index >= 1; --index) {
        std::error_code ignored;  // a missing older file is expected
        std::filesystem::rename(QFile::encodeName(filePath(index - 1)).toStdString(),
                                QFile::encodeName(filePath(index)).toStdString(), ignored);
    }
    open();
}

void RotatingFileSink::write(const LogRecord &record) {
    if (!m_file.isOpen())
        return;
    const QByteArray line = jsonLine(record);
    const qint64 written = m_file.write(line);
    if (written > 0)
        m_size += written;
    if (m_size > m_maxBytes)
        rotate();
}

QByteArray RotatingFileSink::jsonLine(const LogRecord &record) {
    const nlohmann::ordered_json object = {
        {"time", QDateTime::fromMSecsSinceEpoch(record.timeMs).toUTC().toString(Qt::ISODateWithMs).toStdString()},
        {"level", Logging::levelName(record.level).toStdString()},
        {"subsystem", record.subsystem.toStdString()},
        {"category", record.category.toStdString()},
        {"pid", record.pid},
        {"message", record.message.toStdString()},
    };
    return QByteArray::fromStdString(object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n');
}

}  // namespace Platform

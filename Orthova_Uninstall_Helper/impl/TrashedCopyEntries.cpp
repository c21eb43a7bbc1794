#include "Orthova_Uninstall_Helper/impl/TrashedCopyEntries.h"

#include "Platform/Workspace/DesktopEntryFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace UninstallHelper {

std::optional<QString> execProgram(const QString &exec) {
    const QString value = exec.trimmed();
    if (value.isEmpty())
        return std::nullopt;
    if (!value.startsWith(u'"')) {
        const qsizetype end = value.indexOf(QRegularExpression(QStringLiteral("\\s")));
        return end < 0 ? value : value.left(end);
    }
    QString program;
    for (qsizetype index = 1; index < value.size(); ++index) {
        const QChar character = value.at(index);
        if (character == u'"')
            return program;
        if (character == u'\\' && index + 1 < value.size())
            program.append(value.at(++index));
        else
            program.append(character);
    }
    return std::nullopt;
}

QStringList removeEntriesOfTrashedCopy(const QString &installedFolder, const QStringList &entryFiles) {
    const QString inside = QDir::cleanPath(installedFolder) + u'/';
    QStringList failed;
    for (const QString &path : entryFiles) {
        if (!QFileInfo::exists(path))
            continue;
        const Platform::Result<Platform::DesktopEntryFile> entry = Platform::DesktopEntryFile::read(path);
        if (!entry || !entry->exec)
            continue;
        const std::optional<QString> program = execProgram(*entry->exec);
        if (!program || !QDir::cleanPath(*program).startsWith(inside))
            continue;
        if (!QFile::remove(path))
            failed.append(path);
    }
    return failed;
}

}  // namespace UninstallHelper

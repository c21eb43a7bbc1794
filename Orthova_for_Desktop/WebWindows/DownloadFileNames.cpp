#include "Orthova_for_Desktop/WebWindows/DownloadFileNames.h"

#include <QDir>
#include <QFileInfo>

namespace Orthova {

QString sanitizedDownloadFileName(const QString &proposed) {
    const qsizetype separator = std::max(proposed.lastIndexOf(u'/'), proposed.lastIndexOf(u'\\'));
    QString name;
    for (const QChar character : proposed.mid(separator + 1)) {
        if (character.category() != QChar::Other_Control)
            name.append(character);
    }
    name = name.trimmed();
    if (name.isEmpty() || name == u"." || name == u"..")
        return QStringLiteral("download");
    return name;
}

QString uniqueFileURL(const QString &folder, const QString &fileName) {
    const QDir directory(folder);
    QString candidate = directory.filePath(fileName);
    // A leading dot starts a hidden name, not an extension.
    const qsizetype dot = fileName.lastIndexOf(u'.');
    const QString stem = dot > 0 ? fileName.left(dot) : fileName;
    const QString extension = dot > 0 ? fileName.mid(dot) : QString();
    for (int number = 2; QFileInfo::exists(candidate); ++number)
        candidate = directory.filePath(QStringLiteral("%1 (%2)%3").arg(stem).arg(number).arg(extension));
    return candidate;
}

}  // namespace Orthova

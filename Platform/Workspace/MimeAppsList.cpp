#include "Platform/Workspace/MimeAppsList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>

#include <QSaveFile>
#include <QStandardPaths>
#include <functional>

namespace Platform {

namespace MimeAppsList {

namespace {
const QByteArray defaultsGroup = QByteArrayLiteral("[Default Applications]");
const QByteArray addedGroup = QByteArrayLiteral("[Added Associations]");

bool isGroupHeader(const QByteArray &line) { return line.trimmed().startsWith('['); }

// The key of a "key=value" line, or nothing for comments and blank lines.
QByteArray keyOf(const QByteArray &line) {
    const qsizetype equals = line.indexOf('=');
    if (equals < 0 || line.trimmed().startsWith('#'))
        return {};
    return line.left(equals).trimmed();
}

// The entry first, then the group's other entries for the type as they were.
QByteArray addedValue(const QByteArray &current, const QByteArray &entry) {
    QByteArray value = entry + ';';
    for (const QByteArray &listed : current.split(';')) {
        const QByteArray name = listed.trimmed();
        if (!name.isEmpty() && name != entry)
            value += name + ';';
    }
    return value;
}

// Sets the type's line in the group (made at the end when missing): its new value from the
// current one.
void setInGroup(QList<QByteArray> &lines, const QByteArray &group, const QByteArray &type,
                const std::function<QByteArray(const QByteArray &)> &valueFrom) {
    qsizetype header = -1;
    for (qsizetype index = 0; index < lines.size(); ++index)
        if (lines[index].trimmed() == group)
            header = index;
    if (header < 0) {
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
            lines.append(QByteArray());
        lines.append(group);
        lines.append(type + '=' + valueFrom({}));
        return;
    }
    qsizetype lastEntry = header;
    for (qsizetype index = header + 1; index < lines.size() && !isGroupHeader(lines[index]); ++index) {
        if (keyOf(lines[index]).isEmpty())
            continue;
        lastEntry = index;
        if (keyOf(lines[index]) == type) {
            const QByteArray &line = lines[index];
            lines[index] = type + '=' + valueFrom(line.mid(line.indexOf('=') + 1).trimmed());
            return;
        }
    }
    lines.insert(lastEntry + 1, type + '=' + valueFrom({}));
}
}  // namespace

QString userFilePath() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("mimeapps.list"));
}

QByteArray withHandler(const QByteArray &text, const QString &mimeType, const QString &desktopEntry) {
    QList<QByteArray> lines = text.split('\n');
    // A final newline leaves one empty piece, which the join puts back.
    const bool endsWithNewline = text.endsWith('\n');
    if (endsWithNewline || text.isEmpty())
        lines.removeLast();
    const QByteArray type = mimeType.toUtf8();
    const QByteArray entry = desktopEntry.toUtf8();
    setInGroup(lines, defaultsGroup, type, [&](const QByteArray &) { return entry; });
    setInGroup(lines, addedGroup, type, [&](const QByteArray &current) { return addedValue(current, entry); });
    return lines.join('\n') + '\n';
}

Result<bool> registerHandler(const QString &path, const QString &mimeType, const QString &desktopEntry) {
    QByteArray current;
    QFile existing(path);
    if (existing.exists()) {
        if (!existing.open(QIODevice::ReadOnly))
            return Failure(existing.errorString());
        current = existing.readAll();
        existing.close();
    }
    const QByteArray updated = withHandler(current, mimeType, desktopEntry);
    if (updated == current)
        return false;
    QDir().mkpath(QFileInfo(path).path());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(updated) != updated.size() || !file.commit())
        return Failure(file.errorString());
    return true;
}

}  // namespace MimeAppsList

}  // namespace Platform

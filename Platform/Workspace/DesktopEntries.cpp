#include "Platform/Workspace/DesktopEntries.h"

#include "Platform/Logging/PlatformLog.h"
#include "Platform/Workspace/DesktopEntryFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QPainter>
#include <QPixmap>
#include <QStandardPaths>

namespace Platform {

namespace {

// A plain window shape, for when neither the entry nor the icon theme gives an icon.
QIcon drawnApplicationIcon() {
    QPixmap pixmap(64, 64);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x5e, 0x5c, 0x64), 3));
    painter.setBrush(QColor(0xde, 0xdd, 0xda));
    painter.drawRoundedRect(QRectF(6, 10, 52, 44), 6, 6);
    painter.fillRect(QRectF(8, 12, 48, 8), QColor(0x5e, 0x5c, 0x64));
    return QIcon(pixmap);
}

QIcon genericApplicationIcon() {
    const QIcon themed = QIcon::fromTheme(QStringLiteral("application-x-executable"));
    return themed.isNull() ? drawnApplicationIcon() : themed;
}

// The entry a file holds, or nothing when the file is to be skipped.
std::optional<DesktopEntryFile> readEntry(const QString &path) {
    Result<DesktopEntryFile> entry = DesktopEntryFile::read(path);
    if (!entry) {
        platformLogger(u"DesktopEntries").error("❌ Skipping desktop entry %{public}s: %{public}s", path, entry.error());
        return std::nullopt;
    }
    return std::move(*entry);
}

// The file in folder whose id is id: "a-b-c" is "a-b-c.desktop", "a/b-c.desktop", "a-b/c.desktop"...
std::optional<QString> fileIn(const QString &folder, const QString &id) {
    const QString direct = folder + QLatin1Char('/') + id + desktopSuffix;
    if (QFileInfo(direct).isFile())
        return direct;
    for (qsizetype dash = id.indexOf(QLatin1Char('-')); dash > 0; dash = id.indexOf(QLatin1Char('-'), dash + 1)) {
        const QString subfolder = folder + QLatin1Char('/') + id.first(dash);
        if (QFileInfo(subfolder).isDir())
            if (std::optional<QString> file = fileIn(subfolder, id.sliced(dash + 1)))
                return file;
    }
    return std::nullopt;
}

QStringList applicationFolders() { return QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation); }
}  // namespace

DesktopEntries::DesktopEntries(ApplicationAliases aliases) : m_aliases(std::move(aliases)) {}

QStringList DesktopEntries::filesOf(const QString &id) {
    QStringList files;
    // An id never names a path of its own.
    if (id.isEmpty() || id.contains(QLatin1Char('/')))
        return files;
    for (const QString &folder : applicationFolders())
        if (std::optional<QString> file = fileIn(folder, id))
            files.append(*file);
    return files;
}

QHash<QString, QStringList> DesktopEntries::index() {
    QHash<QString, QStringList> index;
    for (const QString &folder : applicationFolders()) {
        const QDir root(folder);
        QDirIterator files(folder, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            QString id = root.relativeFilePath(path);
            id.chop(desktopSuffix.size());
            id.replace(QLatin1Char('/'), QLatin1Char('-'));
            index[id].append(path);
        }
    }
    return index;
}

std::optional<QString> DesktopEntries::pathIn(const FilesOf &filesOf, const QString &identifier) const {
    QStringList ids = m_aliases.desktopFileIds(identifier);
    if (ids.isEmpty())
        ids.append(identifier);
    for (const QString &id : std::as_const(ids)) {
        for (const QString &path : filesOf(id)) {
            const std::optional<DesktopEntryFile> entry = readEntry(path);
            if (!entry)
                continue;
            if (entry->hidden)
                break;
            return path;
        }
    }
    return std::nullopt;
}

std::optional<QString> DesktopEntries::applicationPath(const QString &identifier) const {
    return pathIn(&DesktopEntries::filesOf, identifier);
}

QSet<QString> DesktopEntries::installedAmong(const QStringList &identifiers) const {
    const QHash<QString, QStringList> folders = index();
    const FilesOf filesOf = [&folders](const QString &id) { return folders.value(id); };
    QSet<QString> installed;
    for (const QString &identifier : identifiers)
        if (pathIn(filesOf, identifier))
            installed.insert(identifier);
    return installed;
}

std::optional<QString> DesktopEntries::bundleName(const QString &applicationPath) const {
    const std::optional<DesktopEntryFile> entry = readEntry(applicationPath);
    if (!entry || !entry->name || entry->name->isEmpty())
        return std::nullopt;
    return entry->name;
}

QIcon DesktopEntries::icon(const QString &applicationPath) const {
    const std::optional<DesktopEntryFile> entry = readEntry(applicationPath);
    const QString name = entry ? entry->icon.value_or(QString()) : QString();
    if (name.isEmpty())
        return genericApplicationIcon();
    if (QFileInfo(name).isAbsolute())
        return QFileInfo::exists(name) ? QIcon(name) : genericApplicationIcon();
    const QIcon themed = QIcon::fromTheme(name);
    return themed.isNull() ? genericApplicationIcon() : themed;
}

// The XDG files are where applications are found unless a test installs another locator.
std::shared_ptr<ApplicationLocator> ApplicationLocator::makeStandIn() {
    return std::make_shared<DesktopEntries>(*ApplicationAliases::shared());
}

}  // namespace Platform

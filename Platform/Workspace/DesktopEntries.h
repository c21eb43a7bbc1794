#pragma once

#include "Platform/Workspace/ApplicationAliases.h"
#include "Platform/Workspace/ApplicationLocator.h"

#include <QHash>

#include <functional>
#include <optional>

namespace Platform {

// Installed applications as the desktop's application entries list them (XDG desktop
// entries). An identifier's entry is the first desktop file of its aliases that is
// installed; an identifier without aliases is tried as a desktop-file id itself.
//
// The folders are those of QStandardPaths' ApplicationsLocation, read at every lookup
// ($XDG_DATA_HOME first, then $XDG_DATA_DIRS). A file in a subfolder gets the id of its
// relative path with "/" replaced by "-". The first folder that holds an id wins, and an
// entry there with Hidden=true removes the application. A file that cannot be read or has
// no [Desktop Entry] group is skipped, with one log line.
class DesktopEntries : public ApplicationLocator {
public:
    explicit DesktopEntries(ApplicationAliases aliases);

    std::optional<QString> applicationPath(const QString &identifier) const override;
    QSet<QString> installedAmong(const QStringList &identifiers) const override;
    std::optional<QString> bundleName(const QString &applicationPath) const override;
    QIcon icon(const QString &applicationPath) const override;

private:
    // The desktop files that hold an id, in folder order.
    using FilesOf = std::function<QStringList(const QString &id)>;
    // Looks in each folder for the few paths the id can stand for.
    static QStringList filesOf(const QString &id);
    // Every id of every folder, read at once for many lookups.
    static QHash<QString, QStringList> index();
    std::optional<QString> pathIn(const FilesOf &filesOf, const QString &identifier) const;

    ApplicationAliases m_aliases;
};

}  // namespace Platform

#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace Platform {

// The original path an XDG trash information file records ("Path=" in "[Trash Info]"),
// percent-decoded. Nothing when there is no such line or its value is not an absolute path.
std::optional<QString> trashInfoOriginalPath(const QByteArray &contents);

// Whether the trash folder ("$XDG_DATA_HOME/Trash") holds the item that was at path: an
// "info/*.trashinfo" file records it and its "files/" entry exists. Numbered names count.
bool isInTrash(const QString &trashFolder, const QString &path);

}  // namespace Platform

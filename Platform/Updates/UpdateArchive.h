#pragma once

#include "Platform/Errors/Result.h"

#include <QString>

#include <optional>

namespace Platform {

// The path of an archive entry below its top folder ("Orthova for Desktop/bin/x" → "bin/x",
// the top folder itself → ""), or nothing when the name is refused: empty, absolute, with a
// ".." component, or under another top folder than topFolder (set by the first entry).
std::optional<QString> updateArchiveEntryPath(const QString &name, QString &topFolder);

// Whether a symbolic link at entryPath (below the top folder) pointing to target stays inside
// the top folder: a relative target that, read from the link's own folder, never leaves it.
bool isUpdateArchiveLinkInside(const QString &entryPath, const QString &target);

// Unpacks the gzip-compressed tar archive into folder (created; it must not exist), dropping the
// archive's single top folder. Only regular files, folders and links that stay inside are
// allowed: any other entry fails the whole unpacking. Blocking; the caller removes folder on
// failure.
Result<void> unpackUpdateArchive(const QString &archivePath, const QString &folder);

}  // namespace Platform

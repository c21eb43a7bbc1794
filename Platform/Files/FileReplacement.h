#pragma once

#include "Platform/Errors/Result.h"

#include <QByteArray>
#include <QFileDevice>
#include <QString>

#include <optional>

namespace Platform {

// Replaces the file at path with bytes, whole or not at all: the old file stays until the new one
// is complete on disk. A QSaveFile opened the usual way buffers what it is given and, when writing
// that out fails (a full disk), still commits an empty file; here a failed write fails the call.
// The new file gets the permissions given, or else the old file's, or else (no old file) 0600.
Result<void> replaceFile(const QString &path, const QByteArray &bytes,
                         std::optional<QFileDevice::Permissions> permissions = std::nullopt);

}  // namespace Platform

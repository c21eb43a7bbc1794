#pragma once

#include "Platform/Errors/Result.h"

#include <QByteArray>
#include <QString>

namespace Platform {

// Replaces the file at path with bytes, readable and writable by its owner only (0600). The
// old file stays whole until the new one is complete, so a crash never leaves half a file.
Result<void> writePrivateFile(const QString &path, const QByteArray &bytes);

}  // namespace Platform

#pragma once

#include "Platform/Errors/Result.h"

#include <QByteArray>
#include <QString>

namespace Platform {

// The user's associations of types with applications, mimeapps.list in the configuration
// folder: where GLib, xdg-mime and the desktop portal look up a type's handlers. GLib offers
// an application for a type only when an association lists it (or the mimeinfo.cache of its
// folder does): a default alone is not enough.
namespace MimeAppsList {

// $XDG_CONFIG_HOME/mimeapps.list.
QString userFilePath();

// The text with the entry as the type's default and as the first of its added associations;
// every other line, group and type stays as it was.
QByteArray withHandler(const QByteArray &text, const QString &mimeType, const QString &desktopEntry);

// The same for the file at path, written only when that changes it (a missing file is empty):
// whether it wrote, or why it could not read or write.
Result<bool> registerHandler(const QString &path, const QString &mimeType, const QString &desktopEntry);

}  // namespace MimeAppsList

}  // namespace Platform

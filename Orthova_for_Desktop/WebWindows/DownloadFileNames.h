#pragma once

#include <QString>

namespace Orthova {

// A file name a page proposed, reduced to a base name that is safe in a folder: everything up
// to the last "/" or "\" goes, NUL and other control characters too; "", "." and ".." become
// "download".
QString sanitizedDownloadFileName(const QString &proposed);

// The path of a file named fileName in folder that does not exist yet: the name itself, else
// "name (2).ext", "name (3).ext" and so on.
QString uniqueFileURL(const QString &folder, const QString &fileName);

}  // namespace Orthova

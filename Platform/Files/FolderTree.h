#pragma once

#include "Platform/Errors/Result.h"

#include <QString>

namespace Platform {

// Copies the tree at source to target, which must not exist: folders, files with their
// permission bits, and symbolic links as links.
Result<void> copyFolderTree(const QString &source, const QString &target);
// Removes the tree at path without following links; succeeds when nothing is there.
Result<void> removeFolderTree(const QString &path);
// The text of the current errno.
QString errnoDescription();

}  // namespace Platform

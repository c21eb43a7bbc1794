#pragma once

#include "Platform/Errors/Result.h"

#include <QString>

#include <functional>

namespace Platform {

// The file-system steps a folder replacement takes, replaceable so that a test can make one
// of them fail.
struct FolderOperations {
    // Copies the folder tree at source to target, which must not exist yet.
    std::function<Result<void>(const QString &source, const QString &target)> copyTree;
    // Renames from to to on the same file system.
    std::function<Result<void>(const QString &from, const QString &to)> rename;
    // Removes the tree at path; succeeds when nothing is there.
    std::function<Result<void>(const QString &path)> removeTree;

    static FolderOperations real();
};

// Where a replacement failed: before the old copy was touched, or while it was moved aside.
enum class FolderReplacementStep {
    copy,
    moveAside
};

struct FolderReplacementFailure {
    FolderReplacementStep step;
    QString reason;

    QString description() const { return reason; }
};

// Puts a copy of the folder at source in place of target, never leaving target without a
// whole copy: the copy is made beside it first, the old folder is renamed aside, the new one
// renamed in, then the old one deleted. On any failure the partial copy is removed and the old
// folder is back at target. Nothing when it succeeded.
std::optional<FolderReplacementFailure> replaceFolder(const QString &source, const QString &target,
                                                      const FolderOperations &operations = FolderOperations::real());

}  // namespace Platform

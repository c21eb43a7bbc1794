#include "Platform/Files/FolderReplacement.h"

#include "Platform/Files/FolderTree.h"

#include <QFileInfo>
#include <QRandomGenerator>

#include <cstdio>

namespace Platform {

namespace {
QString folderReplacementSibling(const QString &target, const char *kind) {
    return target + QStringLiteral(".%1-%2")
                        .arg(QLatin1String(kind))
                        .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
}

Result<void> renameFolder(const QString &from, const QString &to) {
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        return Failure(QStringLiteral("Could not rename %1 to %2: %3").arg(from, to, errnoDescription()));
    return {};
}
}  // namespace

FolderOperations FolderOperations::real() { return {&copyFolderTree, &renameFolder, &removeFolderTree}; }

std::optional<FolderReplacementFailure> replaceFolder(const QString &source, const QString &target,
                                                      const FolderOperations &operations) {
    const QString partial = folderReplacementSibling(target, "partial");
    if (const Result<void> copied = operations.copyTree(source, partial); !copied) {
        (void)operations.removeTree(partial);
        return FolderReplacementFailure{FolderReplacementStep::copy, copied.error().description()};
    }
    std::optional<QString> aside;
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink()) {
        aside = folderReplacementSibling(target, "old");
        if (const Result<void> moved = operations.rename(target, *aside); !moved) {
            (void)operations.removeTree(partial);
            return FolderReplacementFailure{FolderReplacementStep::moveAside, moved.error().description()};
        }
    }
    if (const Result<void> movedIn = operations.rename(partial, target); !movedIn) {
        (void)operations.removeTree(partial);
        if (aside)
            (void)operations.rename(*aside, target);
        return FolderReplacementFailure{FolderReplacementStep::copy, movedIn.error().description()};
    }
    // The new copy is in place; an old one that will not go away only costs space.
    if (aside)
        (void)operations.removeTree(*aside);
    return std::nullopt;
}

}  // namespace Platform

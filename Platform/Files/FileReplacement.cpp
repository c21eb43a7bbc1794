#include "Platform/Files/FileReplacement.h"

#include "Platform/Files/PrivateFiles.h"

#include <QFileInfo>
#include <QSaveFile>

namespace Platform {

Result<void> replaceFile(const QString &path, const QByteArray &bytes,
                         std::optional<QFileDevice::Permissions> permissions) {
    // What the program writes is its user's alone unless the caller says otherwise.
    if (!permissions && !QFileInfo::exists(path))
        permissions = privateFilePermissions;
    QSaveFile file(path);
    // Unbuffered: a write that fails is seen here, and the commit then refuses to replace the file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return Failure(file.errorString());
    if ((permissions && !file.setPermissions(*permissions)) || file.write(bytes) != bytes.size()) {
        const Failure failure(file.errorString());
        file.cancelWriting();
        return failure;
    }
    if (!file.commit())
        return Failure(file.errorString());
    return {};
}

}  // namespace Platform

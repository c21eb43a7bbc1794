#include "Platform/Files/FileReplacement.h"

#include <QSaveFile>

namespace Platform {

Result<void> replaceFile(const QString &path, const QByteArray &bytes,
                         std::optional<QFileDevice::Permissions> permissions) {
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

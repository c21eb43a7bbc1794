#include "Platform/Files/PrivateFile.h"

#include "Platform/Files/FolderTree.h"

#include <QSaveFile>

#include <sys/stat.h>

namespace Platform {

Result<void> writePrivateFile(const QString &path, const QByteArray &bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Failure(file.errorString());
    // QSaveFile gives the new file the old one's permissions.
    if (::fchmod(file.handle(), S_IRUSR | S_IWUSR) != 0) {
        const Failure failure(errnoDescription());
        file.cancelWriting();
        return failure;
    }
    if (file.write(bytes) != bytes.size()) {
        const Failure failure(file.errorString());
        file.cancelWriting();
        return failure;
    }
    if (!file.commit())
        return Failure(file.errorString());
    return {};
}

}  // namespace Platform

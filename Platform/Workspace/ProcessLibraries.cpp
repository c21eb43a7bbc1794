#include "Platform/Workspace/ProcessLibraries.h"

#include <QFile>
#include <QString>

namespace Platform {

bool processMapsLibrary(pid_t pid, QByteArrayView fileName) {
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    if (pid <= 0 || !maps.open(QIODevice::ReadOnly))
        return false;
    // Each line ends with the mapped file's path, the name links point to: libQt5Gui.so.5.15.8.
    // A /proc file tells no size, so it is read to its end rather than up to it.
    const QByteArray all = maps.readAll();
    for (const QByteArray &line : all.split('\n')) {
        const QByteArrayView file = QByteArrayView(line).sliced(line.lastIndexOf('/') + 1);
        if (file == fileName || (file.startsWith(fileName) && file.at(fileName.size()) == '.'))
            return true;
    }
    return false;
}

}  // namespace Platform

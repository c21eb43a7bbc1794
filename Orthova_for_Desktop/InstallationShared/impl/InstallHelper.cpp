#include "Orthova_for_Desktop/InstallationShared/impl/InstallHelper.h"

#include "Orthova_for_Desktop/InstallationShared/LaunchAgentError.h"
#include "Orthova_for_Desktop/Seams/Tracker.h"

#include <QDir>

namespace Orthova {

QString InstallHelper::appSupportFolder(const QString &dataHome) {
    const QString folder = QDir(dataHome).filePath(QStringLiteral("Orthova for Desktop")) + u'/';
    if (!QDir().mkpath(folder)) {
        Tracker::shared()->reportAndLogError(
            LaunchAgentError(QStringLiteral("Cannot create ") + folder),
            QStringLiteral("Application Support app folder does not exist and can’t be created"));
    }
    return folder;
}

}  // namespace Orthova

#include "Orthova_for_Desktop/WebWindows/AIChatDownloads.h"

#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Orthova_for_Desktop/WebWindows/DownloadFileNames.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace Orthova {

std::optional<QString> standardDownloadsFolder() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return std::nullopt;
    return folder;
}

std::optional<QString> aiChatDownloadDestination(const QString &suggestedName, const DownloadsFolderLookup &downloads) {
    const std::optional<QString> folder = downloads ? downloads() : std::nullopt;
    if (!folder) {
        appLogger(u"AIChatViewController")
            .error("💬 %s > Could not resolve Downloads directory",
                   "download(_:decideDestinationUsing:suggestedFilename:completionHandler:)");
        return std::nullopt;
    }
    // The page names the file: only its base name is used, so it stays in the folder.
    return uniqueFileURL(*folder, sanitizedDownloadFileName(suggestedName));
}

}  // namespace Orthova

#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace Orthova {

// The user's Downloads folder; nothing when there is none.
using DownloadsFolderLookup = std::function<std::optional<QString>()>;

// The desktop's Downloads folder (XDG_DOWNLOAD_DIR), when it exists.
std::optional<QString> standardDownloadsFolder();

// Where a download the chat page suggested the name for is saved: its base name in the
// Downloads folder, numbered when that name is taken. Nothing, logged, without a Downloads
// folder: the download is cancelled.
std::optional<QString> aiChatDownloadDestination(const QString &suggestedName, const DownloadsFolderLookup &downloads);

}  // namespace Orthova

#pragma once

#include <QDateTime>

#include <optional>

namespace UninstallHelper {

// What a run of the helper does, from what it finds.
enum class UninstallStep {
    // The copy is still installed, or is not in the trash: re-arm the prompt and quit.
    stillInstalled,
    // Trashed, but this removal has been asked about already: quit.
    alreadyPrompted,
    // Trashed and not asked about yet: prompt, reset and remove the helper.
    prompt
};

// The installed copy wins over a trashed one: a copy in both places counts as installed.
UninstallStep decideUninstallStep(bool installedCopyExists, bool trashedCopyExists,
                                  const std::optional<QDateTime> &lastShownPrompt);

}  // namespace UninstallHelper

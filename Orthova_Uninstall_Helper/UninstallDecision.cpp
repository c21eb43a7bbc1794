#include "Orthova_Uninstall_Helper/UninstallDecision.h"

namespace UninstallHelper {

UninstallStep decideUninstallStep(bool installedCopyExists, bool trashedCopyExists,
                                  const std::optional<QDateTime> &lastShownPrompt) {
    if (installedCopyExists || !trashedCopyExists)
        return UninstallStep::stillInstalled;
    return lastShownPrompt ? UninstallStep::alreadyPrompted : UninstallStep::prompt;
}

}  // namespace UninstallHelper

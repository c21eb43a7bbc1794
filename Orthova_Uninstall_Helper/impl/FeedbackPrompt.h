#pragma once

#include "Platform/Alerts/AlertRunner.h"

namespace UninstallHelper {

// The alert that asks for uninstall feedback: the give-feedback button first, Escape declines.
Platform::AlertRequest feedbackPromptRequest();

}  // namespace UninstallHelper

#pragma once

#include "Platform/Logging/Logger.h"

namespace Orthova {

// The corrections applier's log channel, category "CorrectionHelper".
const Platform::Logger &correctionHelperLog();

}  // namespace Orthova

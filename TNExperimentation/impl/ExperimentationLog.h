#pragma once

#include "Platform/Logging/Logger.h"

#include <QStringView>

namespace TNExperimentation {

// The experiments module's log channel: subsystem "TNExperimentation", categories
// "Controller" and "State". From any thread.
const Platform::Logger &experimentationLogger(QStringView category);

}  // namespace TNExperimentation

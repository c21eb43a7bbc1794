#pragma once

#include "Platform/Logging/Logger.h"

#include <QStringView>

namespace Platform {

// The platform layer's log channel: subsystem appBundleIdentifier(), one logger per category
// (usually the type's name). From any thread.
const Logger &platformLogger(QStringView category);

// Service addresses log under the subsystem "Configuration", which readers of their lines
// filter on.
const Logger &configurationLogger(QStringView category);

}  // namespace Platform

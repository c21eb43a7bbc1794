#pragma once

#include "Platform/Logging/Logger.h"

#include <QStringView>

namespace Orthova {

// The program's log channel: subsystem appBundleIdentifier(), one logger per category (usually
// the type's name, "Settings" for the stored preferences). From any thread.
const Platform::Logger &appLogger(QStringView category);

}  // namespace Orthova

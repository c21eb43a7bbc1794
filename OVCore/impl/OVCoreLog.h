#pragma once

#include "Platform/Logging/Logger.h"

#include <QStringView>

namespace OVCore {

// The checking engine bridge's log channel: subsystem "OVCore", one logger per category.
// From any thread.
const Platform::Logger &ovcoreLogger(QStringView category);

}  // namespace OVCore

#pragma once

#include "Platform/Logging/Logger.h"

#include <QStringView>

namespace LocalBackend {

// The module's log channel: subsystem "LocalBackend", one logger per category. From any thread.
const Platform::Logger &localBackendLogger(QStringView category);

}  // namespace LocalBackend

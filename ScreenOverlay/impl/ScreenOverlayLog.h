#pragma once

#include "Platform/Logging/Logger.h"

#include <QStringView>

namespace ScreenOverlay {

// The screen overlay's log channel: subsystem appBundleIdentifier(), one logger per category
// (the type's name). From any thread.
const Platform::Logger &screenOverlayLogger(QStringView category);

}  // namespace ScreenOverlay

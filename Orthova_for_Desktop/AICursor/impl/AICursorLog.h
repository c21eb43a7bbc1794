#pragma once

#include "Platform/Logging/Logger.h"

#include <QStringView>

namespace Orthova {

// The AI cursor's log channel: subsystem "✨🍭 AI Cursor", one logger per category (the type's
// name). From any thread.
const Platform::Logger &aiCursorLogger(QStringView category);

}  // namespace Orthova

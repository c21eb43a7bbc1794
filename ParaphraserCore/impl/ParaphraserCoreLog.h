#pragma once

#include "Platform/Logging/Logger.h"

#include <QStringView>

namespace ParaphraserCore {

// The paraphrasing core's log channel: subsystem "TNParaphraserCore", one logger per
// category. From any thread.
const Platform::Logger &paraphraserCoreLogger(QStringView category);

}  // namespace ParaphraserCore

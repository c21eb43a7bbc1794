#pragma once

#include "Platform/Logging/Logger.h"

#include <QStringView>

namespace JavascriptRuntime {

// The runtime's log channel: subsystem "JSRuntime", one logger per class ("FetchAPI",
// "Console"). From any thread.
const Platform::Logger &runtimeLogger(QStringView category);

}  // namespace JavascriptRuntime

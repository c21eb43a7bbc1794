#pragma once

#include "Platform/Logging/Logger.h"

#include <QString>
#include <QStringView>

namespace AccessibilityExtensions {

// The bundle identifier the parser package and this library log under.
QString parserPackageIdentifier();

// The library's log channel: subsystem the parser package's identifier followed by
// ".AccessibilityExtension", one logger per category; the library logs under "AXUIElement".
// From any thread.
const Platform::Logger &accessibilityLogger(QStringView category = u"AXUIElement");

// An operation's own name for the first "%s" of a line. Such names are fixed strings of the
// program, which the log shows in the clear, as it does numbers.
Platform::LogArgument operationName(const char *name);

}  // namespace AccessibilityExtensions

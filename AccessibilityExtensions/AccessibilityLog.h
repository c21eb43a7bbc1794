#pragma once

#include "Platform/Logging/Logger.h"

#include <QString>

// The bundle identifier the parser package and this library log under.
QString parserPackageIdentifier();

// The library's one log channel: category "AXUIElement", subsystem the parser package's
// identifier followed by ".AccessibilityExtension". Created on first use, from any thread.
const Logger &accessibilityLogger();

// An operation's own name for the first "%s" of a line. Such names are fixed strings of the
// program, which the log shows in the clear, as it does numbers.
LogArgument operationName(const char *name);

#pragma once

#include "Platform/Logging/Logger.h"

#include <QStringView>

namespace ContentParser {

// The parser package's log channel: subsystem the package identifier followed by
// ".ContentParser", one logger per category (a type's name). From any thread.
const Platform::Logger &contentParserLogger(QStringView category);

// The operation the parsers name in their log lines.
inline constexpr const char *parseTreeOperation = "parseTree(of:appIdentifier:existingTextParts:)";

// The namespace's own logger, category "ContentParser".
const Platform::Logger &logger();

}  // namespace ContentParser

#include "AccessibilityExtensions/AccessibilityLog.h"

#include "Platform/Logging/LogChannel.h"

using namespace Platform;

namespace AccessibilityExtensions {

QString parserPackageIdentifier() { return QStringLiteral(ORTHOVA_PARSER_PACKAGE_IDENTIFIER); }

const Logger &accessibilityLogger(QStringView category) {
    static const LogChannel channel(parserPackageIdentifier() + QStringLiteral(".AccessibilityExtension"));
    return channel.logger(category);
}

LogArgument operationName(const char *name) {
    LogArgument argument(name);
    argument.isScalar = true;
    return argument;
}

}  // namespace AccessibilityExtensions

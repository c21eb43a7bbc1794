#include "AccessibilityExtensions/AccessibilityLog.h"

QString parserPackageIdentifier() {
    return QStringLiteral(ORTHOVA_PARSER_PACKAGE_IDENTIFIER);
}

const Logger &accessibilityLogger() {
    static const Logger logger(parserPackageIdentifier() + QStringLiteral(".AccessibilityExtension"),
                               QStringLiteral("AXUIElement"));
    return logger;
}

LogArgument operationName(const char *name) {
    LogArgument argument(name);
    argument.isScalar = true;
    return argument;
}

#include "ContentParser/impl/ContentParserLog.h"

#include "AccessibilityExtensions/AccessibilityLog.h"
#include "Platform/Logging/LogChannel.h"

using namespace Platform;

namespace ContentParser {

const Logger &contentParserLogger(QStringView category) {
    static const LogChannel channel(AccessibilityExtensions::parserPackageIdentifier() +
                                    QStringLiteral(".ContentParser"));
    return channel.logger(category);
}

const Logger &logger() { return contentParserLogger(u"ContentParser"); }

}  // namespace ContentParser

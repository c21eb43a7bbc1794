#include "Platform/Logging/PlatformLog.h"

#include "Platform/Application/BundleIdentifier.h"
#include "Platform/Logging/LogChannel.h"

namespace Platform {

const Logger &platformLogger(QStringView category) {
    static const LogChannel channel(appBundleIdentifier());
    return channel.logger(category);
}

const Logger &configurationLogger(QStringView category) {
    static const LogChannel channel(QStringLiteral("Configuration"));
    return channel.logger(category);
}

}  // namespace Platform

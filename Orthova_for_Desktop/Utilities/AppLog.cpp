#include "Orthova_for_Desktop/Utilities/AppLog.h"

#include "Platform/Application/BundleIdentifier.h"
#include "Platform/Logging/LogChannel.h"

namespace Orthova {

using namespace Platform;

const Logger &appLogger(QStringView category) {
    static const LogChannel channel(appBundleIdentifier());
    return channel.logger(category);
}

}  // namespace Orthova

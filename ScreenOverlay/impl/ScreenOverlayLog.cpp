#include "ScreenOverlay/impl/ScreenOverlayLog.h"

#include "Platform/Application/BundleIdentifier.h"
#include "Platform/Logging/LogChannel.h"

namespace ScreenOverlay {

const Platform::Logger &screenOverlayLogger(QStringView category) {
    static const Platform::LogChannel channel(Platform::appBundleIdentifier());
    return channel.logger(category);
}

}  // namespace ScreenOverlay

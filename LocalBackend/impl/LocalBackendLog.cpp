#include "LocalBackend/impl/LocalBackendLog.h"

#include "Platform/Logging/LogChannel.h"

namespace LocalBackend {

const Platform::Logger &localBackendLogger(QStringView category) {
    static const Platform::LogChannel channel(QStringLiteral("LocalBackend"));
    return channel.logger(category);
}

}  // namespace LocalBackend

#include "TNNetworking/impl/NetworkingLog.h"

#include "Platform/Logging/LogChannel.h"

using namespace Platform;

namespace TNNetworking {

const Logger &networkingLogger(QStringView category) {
    static const LogChannel channel(QStringLiteral("TNNetworking"));
    return channel.logger(category);
}

const Logger &cacheStorageLogger(QStringView category) {
    static const LogChannel channel(QStringLiteral("FileSystemAPICacheStorage"));
    return channel.logger(category);
}

}  // namespace TNNetworking

#include "OVCore/impl/OVCoreLog.h"

#include "Platform/Logging/LogChannel.h"

namespace OVCore {

const Platform::Logger &ovcoreLogger(QStringView category) {
    static const Platform::LogChannel channel(QStringLiteral("OVCore"));
    return channel.logger(category);
}

}  // namespace OVCore

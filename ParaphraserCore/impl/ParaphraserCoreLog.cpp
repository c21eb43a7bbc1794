#include "ParaphraserCore/impl/ParaphraserCoreLog.h"

#include "Platform/Logging/LogChannel.h"

namespace ParaphraserCore {

const Platform::Logger &paraphraserCoreLogger(QStringView category) {
    static const Platform::LogChannel channel(QStringLiteral("TNParaphraserCore"));
    return channel.logger(category);
}

}  // namespace ParaphraserCore

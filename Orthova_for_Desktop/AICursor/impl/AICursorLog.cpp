#include "Orthova_for_Desktop/AICursor/impl/AICursorLog.h"

#include "Platform/Logging/LogChannel.h"

namespace Orthova {

using namespace Platform;

const Logger &aiCursorLogger(QStringView category) {
    static const LogChannel channel(QStringLiteral("✨🍭 AI Cursor"));
    return channel.logger(category);
}

}  // namespace Orthova

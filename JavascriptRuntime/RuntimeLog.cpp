#include "JavascriptRuntime/RuntimeLog.h"

#include "Platform/Logging/LogChannel.h"

using namespace Platform;

namespace JavascriptRuntime {

const Logger &runtimeLogger(QStringView category) {
    static const LogChannel channel(QStringLiteral("JSRuntime"));
    return channel.logger(category);
}

}  // namespace JavascriptRuntime

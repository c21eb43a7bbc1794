#include "TNExperimentation/impl/ExperimentationLog.h"

#include "Platform/Logging/LogChannel.h"

using namespace Platform;

namespace TNExperimentation {

const Logger &experimentationLogger(QStringView category) {
    static const LogChannel channel(QStringLiteral("TNExperimentation"));
    return channel.logger(category);
}

}  // namespace TNExperimentation

#include "Platform/ServiceUnits/Simulated/RecordingServiceUnitRunner.h"

namespace Platform {

Result<void> RecordingServiceUnitRunner::run(const QList<QStringList> &newCommands) {
    if (failure)
        return Failure(*failure);
    commands += newCommands;
    return {};
}

}  // namespace Platform

#include "Platform/Tasks/TaskClock.h"

#include "Platform/Tasks/SystemTaskClock.h"

namespace Platform {

std::shared_ptr<TaskClock> TaskClock::makeStandIn() {
    return std::make_shared<SystemTaskClock>();
}

}  // namespace Platform

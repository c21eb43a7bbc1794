#pragma once

#include "Platform/Alerts/AlertRequest.h"
#include "Platform/ServiceSlots/ServiceSlot.h"

#include <memory>

namespace Platform {

// Runs modal alerts. Main thread.
class AlertRunner : public SharedService<AlertRunner> {
public:
    // The answer of the first button; the next ones count up from it.
    static constexpr int firstButtonAnswer = 1000;

    virtual ~AlertRunner() = default;

    // Shows nothing and answers the request's Escape answer, so that no caller waits on a
    // modal loop before the composition root installs a runner.
    static std::shared_ptr<AlertRunner> makeStandIn();
    // Message boxes of the widget toolkit.
    static std::shared_ptr<AlertRunner> makeMessageBoxRunner();

    // Runs the alert to its end: firstButtonAnswer plus the chosen button's index.
    virtual int runModal(const AlertRequest &request) = 0;
};

}  // namespace Platform

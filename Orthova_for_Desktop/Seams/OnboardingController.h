#pragma once

#include "Orthova_for_Desktop/Seams/SetupStep.h"
#include "Platform/ServiceSlots/ServiceSlot.h"

#include <QString>

#include <optional>

namespace Orthova {

// Owns the onboarding window. Main actor.
class OnboardingController : public Platform::SharedService<OnboardingController> {
public:
    virtual ~OnboardingController() = default;

    static std::shared_ptr<OnboardingController> makeStandIn();

    // Shows the onboarding window (built on the step when absent) and activates the application.
    virtual void showOnboarding(SetupStep step, std::optional<QString> browserNeedingExtension = std::nullopt) = 0;
};

}  // namespace Orthova

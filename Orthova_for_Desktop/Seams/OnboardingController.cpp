#include "Orthova_for_Desktop/Seams/OnboardingController.h"

#include "Orthova_for_Desktop/Seams/NotBuiltYet.h"

namespace Orthova {

using namespace Platform;

namespace {
class StandInOnboardingController final : public OnboardingController {
public:
    void showOnboarding(SetupStep step, std::optional<QString>) override {
        m_notBuiltYet("showOnboarding(step:)", step.rawValue());
    }

private:
    NotBuiltYet m_notBuiltYet{QStringLiteral("OnboardingController")};
};
}  // namespace

std::shared_ptr<OnboardingController> OnboardingController::makeStandIn() {
    return std::make_shared<StandInOnboardingController>();
}

}  // namespace Orthova

#include "Orthova_for_Desktop/Services/OnboardingController.h"

#include "Orthova_for_Desktop/Services/NotBuiltYet.h"

namespace {
class StandInOnboardingController final : public OnboardingController {
public:
    void showOnboarding(SetupStep step, std::optional<QString>) override {
        m_notBuiltYet("showOnboarding(step:)", rawValue(step));
    }

private:
    NotBuiltYet m_notBuiltYet{QStringLiteral("OnboardingController")};
};
}  // namespace

ServiceSlot<OnboardingController> &OnboardingController::slot() {
    static ServiceSlot<OnboardingController> instance(
        []() -> std::shared_ptr<OnboardingController> { return std::make_shared<StandInOnboardingController>(); });
    return instance;
}

OnboardingController &OnboardingController::shared() { return *slot().get(); }

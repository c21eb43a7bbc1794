#include "Orthova_for_Desktop/Onboarding/OnboardingContent.h"

namespace Orthova {

std::unique_ptr<QWidget> emptyOnboardingPage(const OnboardingContentRequest &) {
    auto page = std::make_unique<QWidget>();
    page->setFixedSize(480, 320);
    return page;
}

}  // namespace Orthova

#pragma once

#include "Orthova_for_Desktop/Onboarding/OnboardingGuide.h"

#include <QPointer>
#include <QWidget>

namespace Orthova {

// Waits for the browser extension in Chrome; keeps the onboarding window out of the way while
// Chrome is in front.
class ChromeExtensionGuide final : public OnboardingGuide {
public:
    ChromeExtensionGuide();

    QCoro::Task<void> check(Platform::CancellationToken token) override;

    // Set by the web-extension step.
    QPointer<QWidget> onboardingWindow;
};

}  // namespace Orthova

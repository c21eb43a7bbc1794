#include "Orthova_for_Desktop/Onboarding/ChromeExtensionGuide.h"

#include "Orthova_for_Desktop/Onboarding/impl/OrderFront.h"
#include "Orthova_for_Desktop/Onboarding/impl/SettingsWindowOwners.h"
#include "Orthova_for_Desktop/Seams/BrowserExtensionDetector.h"
#include "Orthova_for_Desktop/Seams/Tracker.h"

namespace Orthova {

using namespace Platform;

ChromeExtensionGuide::ChromeExtensionGuide() : OnboardingGuide(QStringLiteral("ChromeExtensionGuide")) {}

QCoro::Task<void> ChromeExtensionGuide::check(CancellationToken token) {
    const bool installed = co_await BrowserExtensionDetector::shared()->isExtensionInstalled(chromeBundleID);
    if (token.isCancelled())
        co_return;
    if (onboardingWindow) {
        if (isFrontmostApplication(chromeBundleID))
            onboardingWindow->hide();
        else
            orderFrontRegardless(*onboardingWindow);
    }
    if (!installed)
        co_return;
    if (onboardingWindow)
        orderFrontRegardless(*onboardingWindow);
    Tracker::shared()->trackAmplitudeEvent(TrackerEvent::chrome_extension_activated,
                                           TrackerContext::onboarding_step_web_extension, true,
                                           Tracker::EventType::user);
    complete();
}

}  // namespace Orthova

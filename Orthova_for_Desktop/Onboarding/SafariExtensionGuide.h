#pragma once

#include "Orthova_for_Desktop/Onboarding/AnnotationOverlay.h"
#include "Orthova_for_Desktop/Onboarding/OnboardingGuide.h"

namespace Orthova {

// Waits for the browser extension in Safari; points at it in Safari's settings window and
// closes that window (Control+W) once the extension is on.
class SafariExtensionGuide final : public OnboardingGuide {
public:
    SafariExtensionGuide();

    QCoro::Task<void> check(Platform::CancellationToken token) override;
    void hideOverlay() override;
    void updateOverlay();

    AnnotationOverlay &overlay() { return m_overlay; }

private:
    // Safari's settings window when Safari is in front; bottom-left global.
    static std::optional<QRectF> frontSettingsWindowFrame();
    static void closeFrontWindow();

    AnnotationOverlay m_overlay;
};

}  // namespace Orthova

#pragma once

#include "Orthova_for_Desktop/Onboarding/AnnotationOverlay.h"
#include "Orthova_for_Desktop/Onboarding/OnboardingGuide.h"

#include <memory>

namespace Orthova {

// Waits for the accessibility permission; points at the switch in the settings window while
// that window is in front.
class AXPermissionsGuide final : public OnboardingGuide {
public:
    AXPermissionsGuide(bool keepSettingsOpenOnFinish, bool isVentura);

    QCoro::Task<void> check(Platform::CancellationToken token) override;
    void hideOverlay() override;
    void updateOverlay();

    // When false, the settings application is quit once the permission is granted.
    bool keepSettingsOpenOnFinish;
    const bool isVentura;

    // Made on first use.
    AnnotationOverlay &overlay();
    // Where the overlay goes for a settings window frame, both bottom-left global.
    QRectF overlayRect(const QRectF &settingsFrame) const;

private:
    std::unique_ptr<AnnotationOverlay> m_overlay;
};

}  // namespace Orthova

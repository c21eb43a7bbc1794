#include "Orthova_for_Desktop/Onboarding/AXPermissionsGuide.h"

#include "Orthova_for_Desktop/Onboarding/impl/SettingsWindowOwners.h"
#include "Orthova_for_Desktop/Seams/Tracker.h"
#include "Platform/Accessibility/AXBackend.h"
#include "Platform/WindowList/WindowHelper.h"
#include "Platform/Workspace/Workspace.h"

namespace Orthova {

using namespace Platform;

AXPermissionsGuide::AXPermissionsGuide(bool keepSettingsOpenOnFinish, bool isVentura)
    : OnboardingGuide(QStringLiteral("AXPermissionsGuide")),
      keepSettingsOpenOnFinish(keepSettingsOpenOnFinish),
      isVentura(isVentura) {}

AnnotationOverlay &AXPermissionsGuide::overlay() {
    if (!m_overlay)
        m_overlay = isVentura
                        ? std::make_unique<AnnotationOverlay>(QStringLiteral("annotation_settings_ventura"),
                                                              QSize(656, 456), QStringLiteral("Settings Annotation"))
                        : std::make_unique<AnnotationOverlay>(QStringLiteral("annotation_settings"), QSize(720, 660),
                                                              QStringLiteral("Settings Annotation"));
    return *m_overlay;
}

QRectF AXPermissionsGuide::overlayRect(const QRectF &settingsFrame) const {
    // QRectF's top() is the smaller y: in bottom-left coordinates, the bottom edge.
    return isVentura ? QRectF(settingsFrame.left(), settingsFrame.top() - 138, 656, 456)
                     : QRectF(settingsFrame.left(), settingsFrame.top() - 72, 720, 660);
}

QCoro::Task<void> AXPermissionsGuide::check(CancellationToken) {
    if (!AXBackend::shared()->isProcessTrusted()) {
        updateOverlay();
        co_return;
    }
    if (!keepSettingsOpenOnFinish)
        if (const std::optional<RunningApplication> settings = firstRunningApplication(systemSettingsBundleID))
            Workspace::shared()->terminate(*settings);
    Tracker::shared()->trackAmplitudeEvent(TrackerEvent::granted_permission, TrackerContext::onboarding_step_ax, true,
                                           Tracker::EventType::user);
    complete();
}

void AXPermissionsGuide::updateOverlay() {
    if (isFrontmostApplication(systemSettingsBundleID))
        if (const std::optional<QRectF> frame = WindowHelper::firstWindowFrame(
                systemSettingsOwnerNames(), &WindowHelper::isSystemSettingsWindowFrame)) {
            overlay().show(overlayRect(*frame));
            return;
        }
    hideOverlay();
}

void AXPermissionsGuide::hideOverlay() {
    if (m_overlay)
        m_overlay->hide();
}

}  // namespace Orthova

#include "Orthova_for_Desktop/Onboarding/SafariExtensionGuide.h"

#include "Orthova_for_Desktop/Onboarding/impl/SettingsWindowOwners.h"
#include "Orthova_for_Desktop/Seams/BrowserExtensionDetector.h"
#include "Platform/KeyEvents/KeyEventPoster.h"
#include "Platform/WindowList/WindowHelper.h"

namespace Orthova {

using namespace Platform;

SafariExtensionGuide::SafariExtensionGuide()
    : OnboardingGuide(QStringLiteral("SafariExtensionGuide")),
      m_overlay(QStringLiteral("annotation_safari"), QSize(258, 97), QStringLiteral("Safari Annotation")) {}

std::optional<QRectF> SafariExtensionGuide::frontSettingsWindowFrame() {
    if (!isFrontmostApplication(safariBundleID))
        return std::nullopt;
    return WindowHelper::firstWindowFrame(safariSettingsOwnerNames(), &WindowHelper::isSafariSettingsWindowFrame);
}

void SafariExtensionGuide::closeFrontWindow() {
    const std::shared_ptr<KeyEventPoster> poster = KeyEventPoster::shared();
    std::optional<KeyEvent> down = poster->createKeyboardEvent(KeyCode::w, KeyEventType::keyDown, true);
    const std::optional<KeyEvent> up = poster->createKeyboardEvent(KeyCode::w, KeyEventType::keyUp, true);
    if (!down || !up)
        return;
    down->flags = KeyEventFlag::command;
    poster->post(*down);
    poster->post(*up);
}

QCoro::Task<void> SafariExtensionGuide::check(CancellationToken token) {
    const bool installed = co_await BrowserExtensionDetector::shared()->isExtensionInstalled(safariBundleID);
    if (token.isCancelled())
        co_return;
    if (!installed) {
        updateOverlay();
        co_return;
    }
    if (frontSettingsWindowFrame())
        closeFrontWindow();
    complete();
}

void SafariExtensionGuide::updateOverlay() {
    if (const std::optional<QRectF> frame = frontSettingsWindowFrame())
        m_overlay.show(QRectF(frame->left(), frame->top() - 80, 260, 100));
    else
        hideOverlay();
}

void SafariExtensionGuide::hideOverlay() { m_overlay.hide(); }

}  // namespace Orthova

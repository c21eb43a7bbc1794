#include "Orthova_for_Desktop/MenuBar/AccessibilityPermissionPrompt.h"

#include "Platform/Accessibility/AXBackend.h"

namespace Orthova {

void requestAccessibilityPermissionWithPrompt() {
    // No throw-away key event tap follows, as it would where taps need a permission of their
    // own: X11's global input asks for none, so Linux has no counterpart.
    Platform::AXBackend::shared()->requestTrust();
}

}  // namespace Orthova

#include "Orthova_for_Desktop/AXMonitoring/WaylandSessionNotice.h"

#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Platform/Notifications/UserNotifications.h"

namespace Orthova {

void showWaylandSessionNotice() {
    const QString body = QStringLiteral(
        "Underlines work in applications that run through XWayland, and are drawn only over their windows, so that "
        "they never stand in the way of another one. Native Wayland applications are not followed yet. Log in with "
        "an X11 session to use the whole product.");
    appLogger(u"AXMonitor").notice("🔔 %{public}s > Wayland session: %{public}s", "showWaylandSessionNotice()", body);
    Platform::UserNotifications::shared()->notify(QStringLiteral("Orthova follows XWayland applications only"), body);
}

void showShellExtensionNotice() {
    const QString body = LocalizedText::ShellExtensionInstalledNotice();
    appLogger(u"AXMonitor")
        .notice("🔔 %{public}s > GNOME Shell extension: %{public}s", "showShellExtensionNotice()", body);
    Platform::UserNotifications::shared()->notify(LocalizedText::ShellExtensionInstalledTitle(), body);
}

}  // namespace Orthova

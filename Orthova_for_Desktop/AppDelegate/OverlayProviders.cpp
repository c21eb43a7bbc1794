#include "Orthova_for_Desktop/AppDelegate/OverlayProviders.h"

#include "Orthova_for_Desktop/AXMonitoring/AXUIElementFocusRules.h"
#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/AppGroup/AppInfo.h"
#include "Orthova_for_Desktop/Seams/AICursor.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Underlines/OverlayFrame.h"

namespace Orthova {

using namespace Platform;

namespace {
bool hasArea(const CSM::CSMRect &frame) { return frame.rect.width() > 0 && frame.rect.height() > 0; }
}  // namespace

std::optional<CSM::CSMRect> focusedInputFrame() {
    const std::optional<AXMonitor::Focus> focus = AXMonitor::shared()->focus.value();
    if (!focus)
        return std::nullopt;
    const AppInfo &app = focus->app.appInfo;
    if (!focus->supportsChecking || AppInfo::neverEnabled().contains(app) ||
        !AppGroupDefaults::shared()->enabledAppList().contains(app))
        return std::nullopt;
    const std::optional<AXUIElement> element = focus->documentElement ? focus->documentElement : focus->element;
    if (!element)
        return std::nullopt;
    if (const std::optional<CSM::CSMRect> frame = overlayFrame(*element); frame && hasArea(*frame))
        return frame;
    const std::optional<AXUIElement> container = visibleContainer(*element, app.bundleID);
    return container ? overlayFrame(*container) : std::nullopt;
}

std::optional<CSM::CSMRect> aiCursorAnchor() { return AICursor::shared()->activeAnchor(); }

QWidget *aiCursorContent(const Published<ScreenOverlay::ScreenInfo> &screen,
                         const Published<bool> &isOverlayScreenActive) {
    return AICursor::shared()->makeContentView(screen, isOverlayScreenActive);
}

}  // namespace Orthova

#include "Orthova_for_Desktop/Seams/FocusedTextFocus.h"

namespace Orthova {

std::optional<FocusedTextFocus> FocusedTextFocus::from(const std::optional<AXMonitor::Focus> &focus) {
    if (!focus)
        return std::nullopt;
    const QString &bundleID = focus->app.appInfo.bundleID;
    return FocusedTextFocus{focus->id, focus->element, bundleID, !AppInfo::neverEnabled().contains(AppInfo{bundleID})};
}

}  // namespace Orthova

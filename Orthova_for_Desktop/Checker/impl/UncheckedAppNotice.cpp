#include "Orthova_for_Desktop/Checker/impl/UncheckedAppNotice.h"

#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/AppGroup/AppInfo.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"

namespace Orthova {

namespace {
const Platform::Logger &uncheckedAppNoticeLog() { return appLogger(u"Checker"); }
}  // namespace

void UncheckedAppNotice::follow(const std::optional<AXMonitor::Focus> &focus) {
    if (!focus || focus->app.appInfo.bundleID.isEmpty())
        return;
    const AppInfo &app = focus->app.appInfo;
    if (m_application == app.bundleID)
        return;
    m_application = app.bundleID;
    if (AppInfo::neverEnabled().contains(app))
        uncheckedAppNoticeLog().info(
            "🖍️ %{public}s is never checked: browsers, terminals, password managers and this program are left "
            "alone",
            app.bundleID);
    else if (!AppGroupDefaults::shared()->enabledAppList().contains(app))
        uncheckedAppNoticeLog().info("🖍️ %{public}s is not checked: it is not among the enabled applications",
                                     app.bundleID);
}

}  // namespace Orthova

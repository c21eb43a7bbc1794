#include "Orthova_for_Desktop/Settings/BlockedApps.h"

#include "Orthova_for_Desktop/Settings/AppGroupDefaults.h"
#include "Orthova_for_Desktop/Settings/AppListObservation.h"
#include "Orthova_for_Desktop/Settings/PreferenceKey.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"

BlockedApps::BlockedApps(AppGroupDefaults &defaults, QObject *parent)
    : QObject(parent), m_defaults(defaults) {
    allBlocked.set(m_defaults.blockedAppList());
    observeAppListPreference(
        this, m_defaults, PreferenceKey::blockedApps, [&defaults] { return defaults.blockedApps(); },
        [this](const QList<AppInfo> &apps) {
            allBlocked.set(apps);
            appLogger(u"BlockedApps").debug("update blocked apps");
        });
}

BlockedApps::BlockedApps() : BlockedApps(AppGroupDefaults::shared()) {}

void BlockedApps::update(const QString &bundleID, bool isBlocked) {
    m_defaults.setBlockedAppList(changedAppList(m_defaults.blockedAppList(), bundleID, isBlocked));
    allBlocked.set(changedAppList(allBlocked.value(), bundleID, isBlocked));
}

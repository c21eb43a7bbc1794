#include "Orthova_for_Desktop/Settings/EnabledApps.h"

#include "Orthova_for_Desktop/Settings/AppGroupDefaults.h"
#include "Orthova_for_Desktop/Settings/AppListObservation.h"
#include "Orthova_for_Desktop/Settings/Description.h"
#include "Orthova_for_Desktop/Settings/PreferenceKey.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"

EnabledApps::EnabledApps(AppGroupDefaults &defaults, QObject *parent)
    : QObject(parent), m_defaults(defaults) {
    allEnabled.set(m_defaults.enabledAppList());
    observeAppListPreference(
        this, m_defaults, PreferenceKey::enabledApps, [&defaults] { return defaults.enabledApps(); },
        [this](const QList<AppInfo> &apps) {
            allEnabled.set(apps);
            QStringList descriptions;
            for (const AppInfo &app : apps)
                descriptions.append(app.description());
            appLogger(u"EnabledApps").debug("update enabled apps > \n%s", arrayDescription(descriptions));
        });
}

EnabledApps::EnabledApps() : EnabledApps(AppGroupDefaults::shared()) {}

void EnabledApps::update(const QString &bundleID, bool isEnabled) {
    m_defaults.setEnabledAppList(changedAppList(m_defaults.enabledAppList(), bundleID, isEnabled));
    allEnabled.set(changedAppList(allEnabled.value(), bundleID, isEnabled));
}

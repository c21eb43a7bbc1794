#include "Orthova_for_Desktop/AppGroup/LiveAppList.h"

#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/AppGroup/PreferenceKey.h"
#include "Orthova_for_Desktop/AppGroup/impl/AppListObservation.h"
#include "Orthova_for_Desktop/AppGroup/impl/Description.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"

namespace Orthova {

using namespace Platform;

struct LiveAppList::Kind {
    const QString &key;
    QList<AppInfo> (*load)(AppGroupDefaults &);
    void (*store)(AppGroupDefaults &, const QList<AppInfo> &);
    std::optional<QStringList> (*read)(const AppGroupDefaults &);
    // The debug line for a list that arrived from the preference.
    void (*logUpdate)(const QList<AppInfo> &);
};

const LiveAppList::Kind LiveAppList::enabled{
    PreferenceKey::enabledApps,
    [](AppGroupDefaults &defaults) { return defaults.enabledAppList(); },
    [](AppGroupDefaults &defaults, const QList<AppInfo> &apps) { defaults.setEnabledAppList(apps); },
    [](const AppGroupDefaults &defaults) { return defaults.enabledApps(); },
    [](const QList<AppInfo> &apps) {
        QStringList descriptions;
        for (const AppInfo &app : apps)
            descriptions.append(app.description());
        appLogger(u"EnabledApps").debug("update enabled apps > \n%s", arrayDescription(descriptions));
    },
};

const LiveAppList::Kind LiveAppList::blocked{
    PreferenceKey::blockedApps,
    [](AppGroupDefaults &defaults) { return defaults.blockedAppList(); },
    [](AppGroupDefaults &defaults, const QList<AppInfo> &apps) { defaults.setBlockedAppList(apps); },
    [](const AppGroupDefaults &defaults) { return defaults.blockedApps(); },
    [](const QList<AppInfo> &) { appLogger(u"BlockedApps").debug("update blocked apps"); },
};

LiveAppList::LiveAppList(const Kind &kind, AppGroupDefaults &defaults, QObject *parent)
    : QObject(parent), m_kind(kind), m_defaults(defaults) {
    apps.set(m_kind.load(m_defaults));
    observeAppListPreference(
        this, m_defaults, m_kind.key, [this] { return m_kind.read(m_defaults); },
        [this](const QList<AppInfo> &received) {
            apps.set(received);
            m_kind.logUpdate(received);
        });
}

void LiveAppList::update(const QString &bundleID, bool include) {
    m_kind.store(m_defaults, changedAppList(m_kind.load(m_defaults), bundleID, include));
    apps.set(changedAppList(apps.value(), bundleID, include));
}

EnabledApps::EnabledApps(AppGroupDefaults &defaults, QObject *parent) : LiveAppList(enabled, defaults, parent) {}

EnabledApps::EnabledApps() : EnabledApps(*AppGroupDefaults::shared()) {}

BlockedApps::BlockedApps(AppGroupDefaults &defaults, QObject *parent) : LiveAppList(blocked, defaults, parent) {}

BlockedApps::BlockedApps() : BlockedApps(*AppGroupDefaults::shared()) {}

}  // namespace Orthova

#include "moc_LiveAppList.cpp"

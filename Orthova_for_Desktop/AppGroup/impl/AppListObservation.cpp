#include "Orthova_for_Desktop/AppGroup/impl/AppListObservation.h"

#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Platform/Tasks/ThreadContext.h"
#include "Platform/UserDefaults/UserDefaults.h"

#include <memory>

namespace Orthova {

using namespace Platform;

void observeAppListPreference(QObject *owner, AppGroupDefaults &defaults, const QString &key,
                              std::function<std::optional<QStringList>()> read,
                              std::function<void(const QList<AppInfo> &)> receive) {
    struct Follower {
        std::function<std::optional<QStringList>()> read;
        std::function<void(const QList<AppInfo> &)> receive;
        // Outer nothing: no value delivered yet.
        std::optional<std::optional<QStringList>> last;

        void deliverCurrent() {
            std::optional<QStringList> value = read();
            if (last && *last == value)
                return;
            last = value;
            QList<AppInfo> apps;
            for (const QString &bundleID : value.value_or(QStringList()))
                apps.append(AppInfo{bundleID});
            receive(apps);
        }
    };
    const auto follower = std::make_shared<Follower>(Follower{std::move(read), std::move(receive), std::nullopt});
    QObject::connect(&defaults.defaults(), &UserDefaults::valueChanged, owner,
                     [owner, follower, key](const QString &changed) {
                         if (changed == key)
                             Platform::queueOn(owner, [follower] { follower->deliverCurrent(); });
                     });
    Platform::queueOn(owner, [follower] { follower->deliverCurrent(); });
}

QList<AppInfo> changedAppList(QList<AppInfo> apps, const QString &bundleID, bool include) {
    const AppInfo app{bundleID};
    if (!include)
        apps.removeAll(app);
    else if (!apps.contains(app))
        apps.append(app);
    return apps;
}

}  // namespace Orthova

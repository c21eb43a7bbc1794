#pragma once

// For the application's tests only: it needs the application library's AppInfo.

#include "Orthova_for_Desktop/AppGroup/AppInfo.h"

#include <QList>
#include <QStringList>

#include <ostream>

// Failure messages name an application by its identifier (beside the type, for lookup).
namespace Orthova {
inline void PrintTo(const AppInfo &app, std::ostream *out) { *out << app.bundleID.toStdString(); }
}  // namespace Orthova

// One AppInfo per identifier, in order.
inline QList<Orthova::AppInfo> apps(const QStringList &bundleIDs) {
    QList<Orthova::AppInfo> list;
    for (const QString &bundleID : bundleIDs)
        list.append(Orthova::AppInfo{bundleID});
    return list;
}

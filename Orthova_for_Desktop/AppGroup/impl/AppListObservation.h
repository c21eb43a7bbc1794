#pragma once

#include "Orthova_for_Desktop/AppGroup/AppInfo.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace Orthova {

class AppGroupDefaults;

// Follows one application-list preference for an owner on the main thread: the current
// value first, then every later value that differs from the one before (an absent list and
// an empty one differ). Values always arrive through the owner's event loop, so the first
// one comes after the creating code has returned. Other processes' writes arrive too.
void observeAppListPreference(QObject *owner, AppGroupDefaults &defaults, const QString &key,
                              std::function<std::optional<QStringList>()> read,
                              std::function<void(const QList<AppInfo> &)> receive);

// The list with the identifier added at the end (unless it is already there), or with
// every entry of it removed.
QList<AppInfo> changedAppList(QList<AppInfo> apps, const QString &bundleID, bool include);

}  // namespace Orthova

#pragma once

#include "Orthova_for_Desktop/AppGroup/AppInfo.h"

#include <QList>
#include <QStringList>

namespace Orthova {

// The applications we check fully; every other listed application is shown as beta. Compare
// a bundle identifier exactly (case-sensitive).
const QStringList &fullySupportedAppIDs();

// The order of every application list: higher priority first, then by localized name in plain
// (case-sensitive, not locale-aware) comparison; ties keep their order.
void sortAppEntries(QList<AppInfo> &apps);

}  // namespace Orthova

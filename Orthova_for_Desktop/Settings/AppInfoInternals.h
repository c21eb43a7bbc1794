#pragma once

#include "Orthova_for_Desktop/Settings/AppInfo.h"

struct KnownAppRow;

// Shared by the files that implement AppInfo.

// The environment in use (AppInfo::setEnvironment).
AppInfo::Environment appInfoEnvironment();
// The table row of a known identifier, or null.
const KnownAppRow *knownAppRow(const QString &bundleID);
// The known applications that an installed scan looks up, in table order.
const QList<AppInfo> &scannedKnownApps();

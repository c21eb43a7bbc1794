#pragma once

#include "Orthova_for_Desktop/Settings/AppInfo.h"

#include <memory>

namespace Platform {
class ApplicationLocator;
}  // namespace Platform

namespace Orthova {

struct KnownAppRow;

// Shared by the files that implement AppInfo.

// The locator in use (ApplicationLocator::shared(), once the aliases it reads are registered).
std::shared_ptr<const Platform::ApplicationLocator> appInfoApplications();
// The table row of a known identifier, or null.
const KnownAppRow *knownAppRow(const QString &bundleID);
// The known applications that an installed scan looks up, in table order.
const QList<AppInfo> &scannedKnownApps();

}  // namespace Orthova

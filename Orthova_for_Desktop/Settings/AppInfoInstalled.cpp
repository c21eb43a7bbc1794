#include "Orthova_for_Desktop/Settings/AppInfo.h"

#include "Orthova_for_Desktop/Settings/AppInfoInternals.h"
#include "Orthova_for_Desktop/Settings/ApplicationIdentities.h"
#include "Orthova_for_Desktop/Settings/Description.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Orthova_for_Desktop/Utilities/PerformanceTimer.h"
#include "Platform/Workspace/ApplicationAliases.h"
#include "Platform/Workspace/DesktopEntries.h"

#include <cstdlib>
#include <mutex>

namespace {
constexpr qint64 scanLifetimeMs = 3600 * 1000;

std::mutex environmentMutex;
std::optional<AppInfo::Environment> installedEnvironment;

// Held for a whole scan, so concurrent callers wait for it and then share its result.
std::mutex scanMutex;
QList<AppInfo> installedKnownCache;
std::optional<QDateTime> lastInstalledScan;

AppInfo::Environment desktopEnvironment() {
    // The aliases are read from the identities resource, which this registers.
    ApplicationIdentities::shared();
    return {std::make_shared<DesktopEntries>(ApplicationAliases::shared()), &QDateTime::currentDateTimeUtc};
}

QString scanDateDescription(const std::optional<QDateTime> &date) {
    if (!date)
        return QStringLiteral("0001-01-01 00:00:00 +0000");
    return date->toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QStringLiteral(" +0000");
}

bool isFresh(const QDateTime &now) {
    return lastInstalledScan && std::llabs(lastInstalledScan->msecsTo(now)) < scanLifetimeMs &&
           !installedKnownCache.isEmpty();
}
}  // namespace

AppInfo::Environment appInfoEnvironment() {
    std::lock_guard lock(environmentMutex);
    if (!installedEnvironment)
        installedEnvironment = desktopEnvironment();
    return *installedEnvironment;
}

void AppInfo::setEnvironment(Environment environment) {
    std::lock_guard scanning(scanMutex);
    std::lock_guard lock(environmentMutex);
    installedEnvironment = std::move(environment);
    installedKnownCache.clear();
    lastInstalledScan.reset();
}

QList<AppInfo> AppInfo::allInstalledKnown() {
    std::lock_guard scanning(scanMutex);
    const Environment environment = appInfoEnvironment();
    if (isFresh(environment.now()))
        return installedKnownCache;

    PerformanceTimer timer;
    const QList<AppInfo> &candidates = scannedKnownApps();
    QStringList identifiers;
    identifiers.reserve(candidates.size());
    for (const AppInfo &app : candidates)
        identifiers.append(app.bundleID);
    const QSet<QString> installed = environment.applications->installedAmong(identifiers);
    QList<AppInfo> found;
    QStringList names;
    for (const AppInfo &app : candidates) {
        if (!installed.contains(app.bundleID))
            continue;
        found.append(app);
        names.append(quotedDescription(app.normalizedName()));
    }
    installedKnownCache = found;
    appLogger(u"AppInfo").debug("%s > got installed apps after %s in %llums: %s", "allInstalledKnown",
                                scanDateDescription(lastInstalledScan), timer.stop(), arrayDescription(names));
    lastInstalledScan = environment.now();
    return installedKnownCache;
}

bool AppInfo::isInstalled(const QString &bundleID) {
    if (knownAppRow(bundleID))
        return allInstalledKnown().contains(AppInfo{bundleID});
    return appInfoEnvironment().applications->applicationPath(bundleID).has_value();
}

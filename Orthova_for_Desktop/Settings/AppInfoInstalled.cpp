#include "Orthova_for_Desktop/Settings/AppInfo.h"

#include "Orthova_for_Desktop/Settings/AppInfo_p.h"
#include "Orthova_for_Desktop/Settings/ApplicationIdentities.h"
#include "Orthova_for_Desktop/Settings/impl/Description.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Orthova_for_Desktop/Utilities/PerformanceTimer.h"
#include "Platform/Tasks/TaskClock.h"
#include "Platform/Workspace/ApplicationAliases.h"
#include "Platform/Workspace/ApplicationLocator.h"

#include <QDateTime>
#include <QFileInfo>

#include <chrono>
#include <cstdlib>
#include <mutex>

namespace Orthova {

using namespace Platform;

namespace {
constexpr qint64 scanLifetimeMs = 3600 * 1000;

// Held for a whole scan, so concurrent callers wait for it and then share its result.
std::mutex scanMutex;
QList<AppInfo> installedKnownCache;
std::optional<QDateTime> lastInstalledScan;
// The locator that made the last scan: a scan is reused only while that one is in use.
std::weak_ptr<const ApplicationLocator> scanningLocator;

QDateTime now() {
    const auto sinceEpoch =
        std::chrono::duration_cast<std::chrono::milliseconds>(TaskClock::shared()->wallNow().time_since_epoch());
    return QDateTime::fromMSecsSinceEpoch(sinceEpoch.count(), Qt::UTC);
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

std::shared_ptr<const ApplicationLocator> appInfoApplications() {
    // The desktop's entries read their aliases from the identities resource, which this registers.
    ApplicationIdentities::bundled();
    return ApplicationLocator::shared();
}

QList<AppInfo> AppInfo::allInstalledKnown() {
    std::lock_guard scanning(scanMutex);
    const std::shared_ptr<const ApplicationLocator> applications = appInfoApplications();
    if (scanningLocator.lock() != applications) {
        // Another locator's scan says nothing about this one.
        installedKnownCache.clear();
        lastInstalledScan.reset();
        scanningLocator = applications;
    }
    if (isFresh(now()))
        return installedKnownCache;

    PerformanceTimer timer;
    const QList<AppInfo> &candidates = scannedKnownApps();
    QStringList identifiers;
    identifiers.reserve(candidates.size());
    for (const AppInfo &app : candidates)
        identifiers.append(app.bundleID);
    const QSet<QString> installed = applications->installedAmong(identifiers);
    QList<AppInfo> found;
    QStringList names;
    for (const AppInfo &app : candidates) {
        if (!installed.contains(app.bundleID))
            continue;
        found.append(app);
        names.append(quotedDescription(app.normalizedName()));
    }
    installedKnownCache = found;
    appLogger(u"AppInfo")
        .debug("%s > got installed apps after %s in %llums: %s", "allInstalledKnown",
               scanDateDescription(lastInstalledScan), timer.stop(), arrayDescription(names));
    lastInstalledScan = now();
    return installedKnownCache;
}

QList<AppInfo::InstalledProgram> AppInfo::installedPrograms() const {
    const std::shared_ptr<const ApplicationLocator> applications = appInfoApplications();
    QStringList paths;
    for (const QString &desktopFileId : ApplicationAliases::shared()->desktopFileIds(bundleID))
        if (const std::optional<QString> path = applications->applicationPath(desktopFileId))
            if (!paths.contains(*path))
                paths.append(*path);
    // An identifier without programs of its own names its desktop entry itself.
    if (paths.isEmpty())
        if (const std::optional<QString> path = applications->applicationPath(bundleID))
            paths.append(*path);
    QList<InstalledProgram> programs;
    for (const QString &path : std::as_const(paths))
        programs.append({applications->bundleName(path).value_or(localizedName()),
                         QFileInfo::exists(path) ? applications->icon(path) : QIcon(), path});
    return programs;
}

bool AppInfo::isInstalled(const QString &bundleID) {
    if (knownAppRow(bundleID))
        return allInstalledKnown().contains(AppInfo{bundleID});
    return appInfoApplications()->applicationPath(bundleID).has_value();
}

}  // namespace Orthova

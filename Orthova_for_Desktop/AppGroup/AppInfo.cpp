#include "Orthova_for_Desktop/AppGroup/AppInfo.h"

#include "Orthova_for_Desktop/AppGroup/ApplicationIdentities.h"
#include "Orthova_for_Desktop/AppGroup/impl/Description.h"
#include "Orthova_for_Desktop/AppGroup/impl/KnownAppTable.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Orthova_for_Desktop/Utilities/PerformanceTimer.h"
#include "Platform/Application/BundleIdentifier.h"
#include "Platform/Tasks/TaskClock.h"
#include "Platform/Workspace/ApplicationAliases.h"
#include "Platform/Workspace/ApplicationLocator.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QHashFunctions>

#include <chrono>
#include <cstdlib>
#include <mutex>

namespace Orthova {

using namespace Platform;

namespace {
const QString cursorIdentifier = QStringLiteral("com.todesktop.230313mzl4w4u92");
const QString terminalIdentifier = QStringLiteral("com.apple.Terminal");

QString identifierOf(const KnownAppRow &row) {
    if (row.bundleID.literal)
        return QString::fromUtf8(row.bundleID.literal);
    const ApplicationIdentities &identities = ApplicationIdentities::bundled();
    switch (row.bundleID.product) {
    case ProductApplication::editor:
        return identities.editor;
    case ProductApplication::editorLauncher:
        return identities.editorLauncher;
    case ProductApplication::editorMenuBar:
        return identities.editorMenuBar;
    case ProductApplication::main:
        return appBundleIdentifier();
    case ProductApplication::desktopLauncher:
        return identities.desktopLauncher;
    case ProductApplication::uninstallHelper:
        return identities.uninstallHelper;
    case ProductApplication::siblingDesktop:
        return identities.siblingDesktop;
    case ProductApplication::siblingLauncher:
        return identities.siblingLauncher;
    }
    return {};
}

// This program and its editor sibling, with their helpers: never looked for by a scan.
bool isProductOwn(const KnownAppRow &row) {
    if (row.bundleID.literal)
        return false;
    return row.bundleID.product != ProductApplication::siblingDesktop &&
           row.bundleID.product != ProductApplication::siblingLauncher;
}

// The table with its identifiers resolved, built once.
struct Catalog {
    QList<AppInfo> allKnown;
    QHash<QString, const KnownAppRow *> rows;
    QSet<AppInfo> neverEnabled;
    QList<AppInfo> defaultEnabled;
    QList<AppInfo> scanned;

    Catalog() {
        const QSet<QString> notScanned{QStringLiteral("com.apple.finder"),
                                       QStringLiteral("com.apple.systempreferences")};
        for (const KnownAppRow &row : knownAppTable()) {
            const AppInfo app{identifierOf(row)};
            allKnown.append(app);
            rows.insert(app.bundleID, &row);
            if (row.neverEnabled)
                neverEnabled.insert(app);
            if (!isProductOwn(row) && !notScanned.contains(app.bundleID))
                scanned.append(app);
        }
        neverEnabled.insert(AppInfo{cursorIdentifier});
        neverEnabled.insert(AppInfo{terminalIdentifier});
        for (const QString &linuxProgram : ApplicationIdentities::bundled().neverEnabled)
            neverEnabled.insert(AppInfo{linuxProgram});
        for (const AppInfo &app : std::as_const(allKnown))
            if (!neverEnabled.contains(app))
                defaultEnabled.append(app);
    }
};

const Catalog &catalog() {
    static const Catalog instance;
    return instance;
}

// Offered when installed, in this order, until the list holds six. Linux installs none of them
// with the desktop: the desktops' text editors and the office suite's writer stand in for the
// built-in ones (docs/APPLICATIONS.md).
const QString wordIdentifier = QStringLiteral("com.microsoft.Word");
const QString pagesIdentifier = QStringLiteral("com.apple.Pages");
const QString iWorkPagesIdentifier = QStringLiteral("com.apple.iWork.Pages");
const QString writerIdentifier = QStringLiteral("org.libreoffice.script");
const QString mailIdentifier = QStringLiteral("com.apple.mail");
const QString slackIdentifier = QStringLiteral("com.tinyspeck.slackmacgap");
const QString notesIdentifier = QStringLiteral("com.apple.Notes");
const QString textEditIdentifier = QStringLiteral("com.apple.TextEdit");
const QString teamsIdentifier = QStringLiteral("com.microsoft.teams");
const QString messagesIdentifier = QStringLiteral("com.apple.MobileSMS");
const QStringList fillers{QStringLiteral("net.whatsapp.WhatsApp"), QStringLiteral("com.culturedcode.ThingsMac"),
                          QStringLiteral("com.agiletortoise.Drafts-OSX"), QStringLiteral("com.coteditor.CotEditor")};
constexpr qsizetype suggestionLimit = 6;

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
    return QDateTime::fromMSecsSinceEpoch(sinceEpoch.count()).toUTC();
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

std::shared_ptr<const ApplicationLocator> appInfoApplications() {
    // The desktop's entries read their aliases from the identities resource, which this registers.
    ApplicationIdentities::bundled();
    return ApplicationLocator::shared();
}

// The table row of a known identifier, or null.
const KnownAppRow *knownAppRow(const QString &bundleID) { return catalog().rows.value(bundleID); }

// The known applications that an installed scan looks up, in table order.
const QList<AppInfo> &scannedKnownApps() { return catalog().scanned; }
}  // namespace

QString AppInfo::localizedName() const {
    if (const KnownAppRow *row = knownAppRow(bundleID)) {
        const std::shared_ptr<const ApplicationLocator> applications = appInfoApplications();
        if (const std::optional<QString> path = applications->applicationPath(bundleID))
            if (std::optional<QString> name = applications->bundleName(*path))
                return *name;
        if (row->localizedName.text)
            return QString::fromUtf8(row->localizedName.text);
        if (row->localizedName.localizedText)
            return row->localizedName.localizedText();
    }
    return normalizedName();
}

QString AppInfo::normalizedName() const {
    const KnownAppRow *row = knownAppRow(bundleID);
    if (row && row->normalizedName)
        return QString::fromUtf8(row->normalizedName);
    if (bundleID == cursorIdentifier)
        return QStringLiteral("Cursor");
    const std::shared_ptr<const ApplicationLocator> applications = appInfoApplications();
    if (const std::optional<QString> path = applications->applicationPath(bundleID))
        if (std::optional<QString> name = applications->bundleName(*path))
            return *name;
    appLogger(u"AppInfo").error("%{public}s > could not get bundle name for %s", "normalizedName", bundleID);
    return bundleID;
}

int AppInfo::priority() const {
    const KnownAppRow *row = knownAppRow(bundleID);
    return row ? row->priority : 0;
}

std::optional<QIcon> AppInfo::icon() const {
    const std::shared_ptr<const ApplicationLocator> applications = appInfoApplications();
    const std::optional<QString> path = applications->applicationPath(bundleID);
    if (!path || !QFileInfo::exists(*path))
        return std::nullopt;
    return applications->icon(*path);
}

QString AppInfo::description() const {
    return QStringLiteral("AppInfo(bundleID: %1)").arg(quotedDescription(bundleID));
}

const QList<AppInfo> &AppInfo::allKnown() { return catalog().allKnown; }

const QSet<AppInfo> &AppInfo::neverEnabled() { return catalog().neverEnabled; }

const QList<AppInfo> &AppInfo::defaultEnabled() { return catalog().defaultEnabled; }

QList<AppInfo> AppInfo::suggestedApps() {
    QList<AppInfo> suggested;
    const auto offer = [&suggested](const QString &identifier) {
        if (suggested.size() < suggestionLimit && isInstalled(identifier))
            suggested.append(AppInfo{identifier});
    };
    offer(wordIdentifier);
    if (isInstalled(pagesIdentifier))
        offer(pagesIdentifier);
    else
        offer(iWorkPagesIdentifier);
    offer(writerIdentifier);
    for (const QString &identifier :
         {mailIdentifier, slackIdentifier, notesIdentifier, textEditIdentifier, teamsIdentifier, messagesIdentifier})
        offer(identifier);
    for (const QString &filler : fillers)
        offer(filler);
    return suggested;
}

std::size_t qHash(const AppInfo &app, std::size_t seed) noexcept { return qHash(app.bundleID, seed); }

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
    // Only places to write are offered: a launcher leads to the row's other programs and takes
    // no text itself, and a formula editor or a drawing program is no place for prose.
    const ApplicationIdentities &identities = ApplicationIdentities::bundled();
    for (const QString &desktopFileId : ApplicationAliases::shared()->desktopFileIds(bundleID)) {
        if (identities.launchers.contains(desktopFileId) || identities.notForWriting.contains(desktopFileId))
            continue;
        if (const std::optional<QString> path = applications->applicationPath(desktopFileId))
            if (!paths.contains(*path))
                paths.append(*path);
    }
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

std::size_t std::hash<Orthova::AppInfo>::operator()(const Orthova::AppInfo &app) const noexcept { return qHash(app); }

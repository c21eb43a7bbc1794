#include "Orthova_for_Desktop/Settings/AppInfo.h"

#include "Orthova_for_Desktop/Settings/AppInfo_p.h"
#include "Orthova_for_Desktop/Settings/ApplicationIdentities.h"
#include "Orthova_for_Desktop/Settings/impl/Description.h"
#include "Orthova_for_Desktop/Settings/impl/KnownAppTable.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Platform/Application/BundleIdentifier.h"
#include "Platform/Workspace/ApplicationLocator.h"

#include <QFileInfo>
#include <QHash>
#include <QHashFunctions>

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
}  // namespace

const KnownAppRow *knownAppRow(const QString &bundleID) { return catalog().rows.value(bundleID); }

const QList<AppInfo> &scannedKnownApps() { return catalog().scanned; }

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

}  // namespace Orthova

std::size_t std::hash<Orthova::AppInfo>::operator()(const Orthova::AppInfo &app) const noexcept { return qHash(app); }

#include "Orthova_for_Desktop/InstallationShared/ExtensionDetectors.h"

#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Platform/Json/Json.h"
#include "Platform/Json/JsonReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <optional>

namespace Orthova {

using namespace Platform;

namespace {
const Logger &chromeLog() { return appLogger(u"ChromeExtensionDetector"); }
const Logger &firefoxLog() { return appLogger(u"FirefoxExtensionDetector"); }

// Every entry, hidden ones too, in the file system's order; an unreadable folder is empty.
QStringList unsortedEntries(const QString &folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Unsorted);
}

nlohmann::json parsedDocument(const QByteArray &bytes) {
    Result<nlohmann::json> parsed = parseJson(bytes);
    if (!parsed)
        throw DecodingError(DecodingError::Kind::DataCorrupted, {}, parsed.error().description());
    return std::move(*parsed);
}

std::optional<QString> optionalString(const JsonReader &object, const QString &key) {
    if (const std::optional<JsonReader> member = object.optional(key))
        return member->string();
    return std::nullopt;
}
}  // namespace

BrowserProfileRoots BrowserProfileRoots::standard() {
    return {QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation), QDir::homePath()};
}

QString chromiumBrowserName(ChromiumBrowser browser) {
    switch (browser) {
    case ChromiumBrowser::googleChrome:
        return QStringLiteral("googleChrome");
    case ChromiumBrowser::microsoftEdge:
        return QStringLiteral("microsoftEdge");
    case ChromiumBrowser::arc:
        return QStringLiteral("arc");
    }
    return {};
}

QStringList extensionsContainerFolders(ChromiumBrowser browser, const BrowserProfileRoots &roots) {
    QString browserFolder;
    switch (browser) {
    case ChromiumBrowser::googleChrome:
        browserFolder = QStringLiteral("google-chrome");
        break;
    case ChromiumBrowser::microsoftEdge:
        browserFolder = QStringLiteral("microsoft-edge");
        break;
    case ChromiumBrowser::arc:
        // No Linux build.
        return {};
    }
    if (roots.configHome.isEmpty()) {
        chromeLog().error("🔍🧭❌ %s > could not get app support folder", "extensionsContainerFolders(for:)");
        return {};
    }
    const QDir folder(QDir(roots.configHome).filePath(browserFolder));
    QStringList profiles{QStringLiteral("Default")};
    for (int number = 1; number <= 10; ++number)
        profiles.append(QStringLiteral("Profile %1").arg(number));
    QStringList found;
    for (const QString &profile : profiles) {
        const QString candidate = folder.filePath(profile + QStringLiteral("/Extensions"));
        if (QFileInfo::exists(candidate))
            found.append(candidate);
    }
    return found;
}

bool chromiumManifestMatches(const QByteArray &manifest, const QString &name) {
    const nlohmann::json document = parsedDocument(manifest);
    const JsonReader object = JsonReader(document).object();
    // Read only so that another kind makes the manifest unreadable.
    (void)optionalString(object, QStringLiteral("homepage_url"));
    const std::optional<QString> shortName = optionalString(object, QStringLiteral("short_name"));
    std::optional<QString> title;
    if (const std::optional<JsonReader> action = object.optional(QStringLiteral("action")))
        title = optionalString(action->object(), QStringLiteral("default_title"));
    return shortName == name || title == name;
}

bool isChromiumExtensionInstalled(const QString &name, ChromiumBrowser browser, const BrowserProfileRoots &roots) {
    for (const QString &folder : extensionsContainerFolders(browser, roots)) {
        for (const QString &extension : unsortedEntries(folder)) {
            const QString extensionPath = QDir(folder).filePath(extension);
            const QStringList versions = unsortedEntries(extensionPath);
            if (versions.isEmpty())
                continue;
            QFile manifest(QDir(QDir(extensionPath).filePath(versions.first())).filePath("manifest.json"));
            try {
                if (!manifest.open(QIODevice::ReadOnly))
                    throw DecodingError(DecodingError::Kind::ValueNotFound, {},
                                        QStringLiteral("cannot read %1").arg(manifest.fileName()));
                if (!chromiumManifestMatches(manifest.readAll(), name))
                    continue;
            } catch (const DecodingError &error) {
                chromeLog().error("🔍🧭 %s > %{public}@", "isExtensionInstalled(name:for:)", error);
                continue;
            }
            chromeLog().info("🔍🧭 %s > found browser extension “%s”for %s in %s",
                             "isExtensionInstalled(name:for:)", name, chromiumBrowserName(browser), extensionPath);
            return true;
        }
    }
    return false;
}

std::optional<bool> firefoxAddonState(const QByteArray &extensionsJson, const QString &addonIdentifier) {
    const nlohmann::json document = parsedDocument(extensionsJson);
    const JsonReader object = JsonReader(document).object();
    struct Addon {
        QString id;
        bool active;
    };
    std::vector<Addon> addons;
    for (const JsonReader &addon : object.required(QStringLiteral("addons")).array()) {
        const JsonReader entry = addon.object();
        addons.push_back(
            {entry.required(QStringLiteral("id")).string(), entry.required(QStringLiteral("active")).boolean()});
    }
    for (const Addon &addon : addons)
        if (addon.id == addonIdentifier)
            return addon.active;
    return std::nullopt;
}

bool isFirefoxExtensionActive(const BrowserProfileRoots &roots) {
    const QString profilesFolder = QDir(roots.home).filePath(QStringLiteral(".mozilla/firefox"));
    if (!QFileInfo::exists(profilesFolder)) {
        firefoxLog().error("🔍🧭❌ %s > profiles folder does not exist at %s", "profilesFolder", profilesFolder);
        return false;
    }
    for (const QString &entry : unsortedEntries(profilesFolder)) {
        const QString profile = QDir(profilesFolder).filePath(entry);
        if (!QFileInfo(profile).isDir())
            continue;
        QFile file(QDir(profile).filePath(QStringLiteral("extensions.json")));
        if (!file.exists()) {
            firefoxLog().debug("🔍🧭 %s > no file at %s", "isOVExtensionActive()", file.fileName());
            continue;
        }
        std::optional<bool> active;
        try {
            if (!file.open(QIODevice::ReadOnly))
                throw DecodingError(DecodingError::Kind::ValueNotFound, {},
                                    QStringLiteral("cannot read %1").arg(file.fileName()));
            active = firefoxAddonState(file.readAll(), QString::fromLatin1(firefoxAddonIdentifier));
        } catch (const DecodingError &error) {
            firefoxLog().error("🔍🧭 %s > %{public}@", "isOVExtensionActive()", error);
            continue;
        }
        if (!active)
            continue;
        firefoxLog().info(
            "🔍🧭 %s > found Firefox OV browser extension: %s in %s ", "isOVExtensionActive()",
            QStringLiteral("(%1 %2)").arg(QString::fromLatin1(firefoxAddonIdentifier),
                                          *active ? QStringLiteral("enabled") : QStringLiteral("disabled")),
            entry);
        return *active;
    }
    return false;
}

}  // namespace Orthova

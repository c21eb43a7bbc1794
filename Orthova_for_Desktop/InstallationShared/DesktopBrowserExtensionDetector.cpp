#include "Orthova_for_Desktop/InstallationShared/DesktopBrowserExtensionDetector.h"

#include "Orthova_for_Desktop/AppGroup/AppInfo.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Platform/Tasks/Background.h"
#include "Platform/Workspace/ApplicationIdentity.h"
#include "Platform/Workspace/ApplicationLocator.h"

#include <QProcess>

namespace Orthova {

using namespace Platform;

namespace {
const Logger &detectorLog() { return appLogger(u"BrowserExtensionDetector"); }

// The host application of the product's former Safari extension.
const QString safariLegacyHostIdentifier = QStringLiteral("com.orthova.desktop.safari-host");
}  // namespace

DesktopBrowserExtensionDetector::DesktopBrowserExtensionDetector(BrowserProfileRoots roots,
                                                                 DefaultHandlerQuery defaultHandler)
    : m_roots(std::move(roots)), m_defaultHandler(std::move(defaultHandler)) {}

std::optional<QString> DesktopBrowserExtensionDetector::queryDefaultHttpsHandler() {
    QProcess process;
    process.start(QStringLiteral("xdg-mime"),
                  {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("x-scheme-handler/https")});
    if (!process.waitForFinished(2000)) {
        process.kill();
        process.waitForFinished(500);
        return std::nullopt;
    }
    const QString answer = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    if (process.exitCode() != 0 || answer.isEmpty())
        return std::nullopt;
    return answer;
}

std::optional<QString> DesktopBrowserExtensionDetector::defaultBrowserIdentifier() const {
    std::optional<QString> identifier;
    if (std::optional<QString> desktopFile = m_defaultHandler()) {
        if (desktopFile->endsWith(QLatin1String(".desktop")))
            desktopFile->chop(8);
        identifier = applicationIdentity(ApplicationIdentityFacts{.desktopFileId = *desktopFile});
    }
    if (!identifier) {
        detectorLog().error("🔍🧭 %s > no default browser detected", "defaultBrowserIdentifier()");
        return std::nullopt;
    }
    detectorLog().info("🔍🧭 %s > %s", "defaultBrowserIdentifier()", *identifier);
    return identifier;
}

bool DesktopBrowserExtensionDetector::detect(const QString &bundleID) const {
    if (bundleID == QLatin1String("com.apple.Safari")) {
        const bool installed = ApplicationLocator::shared()->applicationPath(safariLegacyHostIdentifier).has_value();
        appLogger(u"SafariExtensionDetector")
            .debug("🔍🧭 %s > Safari legacy browser extension host app %{public}s\nis %s installed",
                   "isLegacyExtensionHostAppInstalled()", safariLegacyHostIdentifier,
                   installed ? QString() : QStringLiteral("not"));
        return installed;
    }
    if (bundleID == QLatin1String("org.mozilla.firefox"))
        return isFirefoxExtensionActive(m_roots);
    const QString name = QString::fromLatin1(chromiumExtensionName);
    if (bundleID == QLatin1String("com.google.Chrome"))
        return isChromiumExtensionInstalled(name, ChromiumBrowser::googleChrome, m_roots);
    if (bundleID == QLatin1String("com.microsoft.edgemac"))
        return isChromiumExtensionInstalled(name, ChromiumBrowser::microsoftEdge, m_roots);
    if (bundleID == QLatin1String("company.thebrowser.Browser"))
        return isChromiumExtensionInstalled(name, ChromiumBrowser::arc, m_roots);
    detectorLog().error("🔍🧭 %s > extension detection not supported for %s",
                        "isExtensionInstalled(for:trackedIn:)", AppInfo{bundleID}.normalizedName());
    return false;
}

QCoro::Task<bool> DesktopBrowserExtensionDetector::isExtensionInstalled(QString bundleID) {
    // Copies: the work outlives nothing of this object's but its roots.
    auto work = [roots = m_roots, handler = m_defaultHandler, bundleID] {
        return DesktopBrowserExtensionDetector(roots, handler).detect(bundleID);
    };
    co_return co_await runInBackground(std::move(work));
}

}  // namespace Orthova

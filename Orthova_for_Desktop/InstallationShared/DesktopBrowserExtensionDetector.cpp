#include "Orthova_for_Desktop/InstallationShared/DesktopBrowserExtensionDetector.h"

#include "Orthova_for_Desktop/AppGroup/AppInfo.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Platform/Processes/ProcessStart.h"
#include "Platform/Tasks/Background.h"
#include "Platform/Tasks/SignalWait.h"
#include "Platform/Tasks/TaskClock.h"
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

QCoro::Task<std::optional<QString>> DesktopBrowserExtensionDetector::queryDefaultHttpsHandler() {
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(QStringLiteral("xdg-mime"),
                  {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("x-scheme-handler/https")});
    // The two seconds count from the start, its wait included.
    bool timedOut = false;
    const TimerId timer = TaskClock::shared()->schedule(std::chrono::seconds(2), &process, [&] {
        timedOut = true;
        process.kill();
    });
    if (!co_await processStarted(&process)) {
        TaskClock::shared()->cancel(timer);
        co_return std::nullopt;
    }
    // The wait for its start went through the event loop, where it may have ended already.
    if (process.state() != QProcess::NotRunning)
        co_await nextSignal(&process, &QProcess::finished);
    TaskClock::shared()->cancel(timer);
    if (timedOut)
        co_return std::nullopt;
    const QString answer = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0 || answer.isEmpty())
        co_return std::nullopt;
    co_return answer;
}

QCoro::Task<std::optional<QString>> DesktopBrowserExtensionDetector::defaultBrowserIdentifier() {
    std::optional<QString> identifier;
    if (std::optional<QString> desktopFile = co_await m_defaultHandler()) {
        if (desktopFile->endsWith(QLatin1String(".desktop")))
            desktopFile->chop(8);
        identifier = applicationIdentity(ApplicationIdentityFacts{.desktopFileId = *desktopFile});
    }
    if (!identifier) {
        detectorLog().error("🔍🧭 %s > no default browser detected", "defaultBrowserIdentifier()");
        co_return std::nullopt;
    }
    detectorLog().info("🔍🧭 %s > %s", "defaultBrowserIdentifier()", *identifier);
    co_return identifier;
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

#include "Orthova_for_Desktop/InstallationShared/SafariServicesFailure.h"

#include "Orthova_for_Desktop/Seams/Tracker.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Orthova_for_Desktop/Utilities/Bundle.h"
#include "Platform/Errors/PlatformErrorBridge.h"
#include "Platform/Json/Json.h"

#include <QDir>
#include <QSet>

namespace Orthova {

using namespace Platform;

namespace {
const QString safariExtensionIdentifier = QStringLiteral("com.orthova.desktop.safari-extension");

QString safariCallSiteName(SafariServicesFailure::CallSite callSite) {
    return callSite == SafariServicesFailure::CallSite::getState ? QStringLiteral("getState")
                                                                 : QStringLiteral("showPreferences");
}

QString safariDecodedName(const PlatformError &error) {
    if (error.domain() == QLatin1String("SFErrorDomain")) {
        switch (error.code()) {
        case 1:
            return QStringLiteral("noExtensionFound");
        case 2:
            return QStringLiteral("noAttachmentFound");
        case 3:
            return QStringLiteral("loadingInterrupted");
        default:
            return QStringLiteral("unknown");
        }
    }
    if (error.domain() == QLatin1String("TNSafariServicesExceptionDomain")) {
        const auto name = error.userInfo().find(QStringLiteral("name"));
        if (name != error.userInfo().end()) {
            if (const auto *json = std::get_if<nlohmann::json>(&name->second);
                json && json->is_string() && !json->get<std::string>().empty())
                return QString::fromStdString(json->get<std::string>());
        }
        return QStringLiteral("safariServicesException");
    }
    return QStringLiteral("unknown");
}

QString safariFlag(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }
}  // namespace

const QString &SafariServicesFailure::extensionIdentifier() { return safariExtensionIdentifier; }

bool SafariServicesFailure::isBundledAppexPresent() {
    const QDir plugIns(QDir(Bundle::main().bundlePath()).filePath(QStringLiteral("PlugIns")));
    if (!plugIns.exists())
        return false;
    for (const QString &entry :
         plugIns.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Unsorted))
        if (Bundle::at(plugIns.filePath(entry)).bundleIdentifier() == safariExtensionIdentifier)
            return true;
    return false;
}

void SafariServicesFailure::reportIfNeeded(const std::exception &error, CallSite callSite) {
    // Lives as long as the process; only ever grows.
    static QSet<QString> reported;
    const PlatformError platformError = bridgedPlatformError(error);
    const QString site = safariCallSiteName(callSite);
    const QString key = QStringLiteral("%1|%2|%3").arg(platformError.domain()).arg(platformError.code()).arg(site);
    if (reported.contains(key))
        return;
    reported.insert(key);
    const QString decodedName = safariDecodedName(platformError);
    const QString bundlePath = Bundle::main().bundlePath();
    const CrashReportContext context{
        {QStringLiteral("decoded_name"), decodedName},
        {QStringLiteral("domain"), platformError.domain()},
        {QStringLiteral("code"), QString::number(platformError.code())},
        {QStringLiteral("call_site"), site},
        {QStringLiteral("extension_id"), safariExtensionIdentifier},
        {QStringLiteral("appex_in_plugins"), safariFlag(isBundledAppexPresent())},
        {QStringLiteral("located_in_applications"), safariFlag(Bundle::main().isInApplicationsFolder())},
        {QStringLiteral("app_translocation"), safariFlag(bundlePath.contains(QLatin1String("/AppTranslocation/")))},
    };
    Tracker::shared()->reportAndLogError(
        error, QStringLiteral("SafariServices ") + site + QStringLiteral(" failed: ") + decodedName, std::nullopt,
        Tracker::ReportContext{QStringLiteral("SafariServicesFailure"), context},
        Tracker::CallerLocation(QStringLiteral("reportIfNeeded(_:callSite:)")));
}

}  // namespace Orthova

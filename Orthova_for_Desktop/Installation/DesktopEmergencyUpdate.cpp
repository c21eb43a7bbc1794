#include "Orthova_for_Desktop/Installation/DesktopEmergencyUpdate.h"

#include "Orthova_for_Desktop/API/API.h"
#include "Orthova_for_Desktop/Seams/Tracker.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/Texts/Placeholders.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Orthova_for_Desktop/Utilities/Bundle.h"
#include "Orthova_for_Desktop/WebLinks/ModalAlertFlag.h"
#include "Platform/Alerts/AlertRunner.h"
#include "Platform/Application/Application.h"
#include "Platform/Json/DecodingError.h"
#include "Platform/Json/Json.h"
#include "Platform/Json/JsonReader.h"
#include "Platform/Network/URLError.h"
#include "Platform/Network/URLRequest.h"
#include "Platform/Network/URLSession.h"
#include "Platform/Workspace/Workspace.h"

using namespace Platform;

namespace Orthova {

namespace {
const char *const emergencyUpdateCheckName = "checkForEmergencyUpdate()";

const Logger &emergencyUpdateLog() { return appLogger(u"EmergencyUpdate"); }

// The web host with a path of its own appended, keeping the host's own path.
QUrl emergencyUpdateAddress(const QUrl &webHost, const QString &relative) {
    QString root = webHost.toString(QUrl::FullyEncoded);
    if (!root.endsWith(u'/'))
        root += u'/';
    return QUrl(root + relative);
}
}  // namespace

QString DesktopEmergencyUpdate::SupportedMinimum::description() const {
    return QStringLiteral("\t- Minimum app version:    ") + minimumSupportedAppVersion.description() +
           QStringLiteral(" \n\t- Oldest supported macOS: ") + macOSVersion.description() +
           QStringLiteral("\n\t- Force update:           ") +
           (force ? QStringLiteral("true") : QStringLiteral("false"));
}

DesktopEmergencyUpdate::DesktopEmergencyUpdate(QUrl webHost, QString runningVersion,
                                               std::optional<SemanticVersion> systemVersion)
    : m_webHost(std::move(webHost)), m_runningVersion(std::move(runningVersion)), m_systemVersion(systemVersion) {}

std::shared_ptr<DesktopEmergencyUpdate> DesktopEmergencyUpdate::makeConfigured() {
    // Not macOS: the release this document describes runs here, so the system gate is met.
    return std::make_shared<DesktopEmergencyUpdate>(webHostURL(), Bundle::main().versionString(), std::nullopt);
}

DesktopEmergencyUpdate::SupportedMinimum DesktopEmergencyUpdate::decodeResponse(const QByteArray &body) {
    const Result<nlohmann::json> json = parseJson(body);
    if (!json)
        throw DecodingError(DecodingError::Kind::DataCorrupted, {}, json.error().description());
    const JsonReader minimum = JsonReader(*json)
                                   .object()
                                   .required(QStringLiteral("data"))
                                   .object()
                                   .required(QStringLiteral("Version"))
                                   .object()
                                   .required(QStringLiteral("content"))
                                   .object()
                                   .required(QStringLiteral("remoteConfig"))
                                   .object();
    const auto version = [&minimum](const QString &key) {
        return minimum.required(key).within([](const nlohmann::json &value) { return value.get<SemanticVersion>(); });
    };
    return SupportedMinimum{version(QStringLiteral("minimumSupportedAppVersion")),
                            version(QStringLiteral("macOSVersion")),
                            minimum.required(QStringLiteral("force")).boolean()};
}

QCoro::Task<void> DesktopEmergencyUpdate::check() {
    URLRequest request(emergencyUpdateAddress(
        m_webHost, QStringLiteral("api/kestrum/apps/MacOSApp/client-contents?kestrumContents=Version")));
    QByteArray body;
    try {
        body = (co_await URLSession::shared()->data(std::move(request))).data;
    } catch (const URLError &error) {
        emergencyUpdateLog().error("🚑 %s > Failed to fetch remote config:\n%{public}@", emergencyUpdateCheckName,
                                   error.description());
        co_return;
    }

    const Tracker::CallerLocation location{QString::fromLatin1(emergencyUpdateCheckName)};
    SupportedMinimum minimum;
    try {
        minimum = decodeResponse(body);
    } catch (const DecodingError &error) {
        Tracker::shared()->reportAndLogError(error, QStringLiteral("🚑 Decoding remote config failed"), std::nullopt,
                                             std::nullopt, location);
        co_return;
    }

    SemanticVersion running;
    try {
        running = SemanticVersion(m_runningVersion);
    } catch (const DecodingError &error) {
        Tracker::shared()->reportAndLogError(error, QStringLiteral("🚑 Getting semantic version failed "), std::nullopt,
                                             std::nullopt, location);
        co_return;
    }

    if (m_systemVersion && *m_systemVersion < minimum.macOSVersion) {
        emergencyUpdateLog().info("🚑 %s > skipping because macOS %s is not supported", emergencyUpdateCheckName,
                                  m_systemVersion->description());
        co_return;
    }
    emergencyUpdateLog().info("🚑 %s > supported minimum is: \n%s", emergencyUpdateCheckName, minimum.description());
    if (running < minimum.minimumSupportedAppVersion) {
        emergencyUpdateLog().info("🚑 %s > Showing update prompt", emergencyUpdateCheckName);
        showUpdatePrompt(minimum.force);
    }
}

void DesktopEmergencyUpdate::showUpdatePrompt(bool force) const {
    if (isShowingModalAlert)
        return;
    isShowingModalAlert = true;
    const std::shared_ptr<Tracker> tracker = Tracker::shared();
    tracker->trackAmplitudeEvent(TrackerEvent::shown_emergency_update_alert, TrackerContext::alert);

    AlertRequest request;
    request.style = AlertRequest::Style::warning;
    request.messageText = LocalizedText::EmergencyUpdateTitle();
    request.informativeText = replacingPlaceholders(LocalizedText::EmergencyUpdateDescription(),
                                                    {{QStringLiteral("brand"), QStringLiteral("Orthova")}});
    request.buttons = {LocalizedText::EmergencyUpdateInstallButton()};
    if (!force)
        request.buttons << LocalizedText::EmergencyUpdateSkipButton();
    request.escapeButton = force ? 0 : 1;
    const int answer = AlertRunner::shared()->runModal(request);
    isShowingModalAlert = false;

    if (answer == AlertRunner::firstButtonAnswer) {
        tracker->trackAmplitudeEvent(TrackerEvent::shown_emergency_update_alert_install, TrackerContext::alert);
        Workspace::shared()->openUrl(emergencyUpdateAddress(m_webHost, QStringLiteral("mac-desktop")));
        Application::shared()->terminate();
    } else if (answer == AlertRunner::firstButtonAnswer + 1 && !force) {
        tracker->trackAmplitudeEvent(TrackerEvent::shown_emergency_update_alert_skip, TrackerContext::alert);
    }
}

}  // namespace Orthova

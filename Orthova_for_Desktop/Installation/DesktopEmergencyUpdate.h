#pragma once

#include "Orthova_for_Desktop/Seams/EmergencyUpdate.h"
#include "Orthova_for_Desktop/Utilities/SemanticVersion.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <optional>

namespace Orthova {

// The minimum-version check: asks the client-contents service for the oldest supported version
// and, when this copy is older, sends the user to the download page and quits.
class DesktopEmergencyUpdate final : public EmergencyUpdate {
public:
    // What the service says under data → Version → content → remoteConfig.
    struct SupportedMinimum {
        SemanticVersion minimumSupportedAppVersion;
        SemanticVersion macOSVersion;
        bool force = false;

        QString description() const;
    };

    // webHost: where the client-contents service and the download page live. runningVersion:
    // this copy's short version text. systemVersion: the running macOS version; nothing on
    // every other system, where the system gate is met.
    DesktopEmergencyUpdate(QUrl webHost, QString runningVersion, std::optional<SemanticVersion> systemVersion);

    // The web host from configuration and the running copy's version, on this system.
    static std::shared_ptr<DesktopEmergencyUpdate> makeConfigured();

    // Strict decoding of the service's answer; throws DecodingError.
    static SupportedMinimum decodeResponse(const QByteArray &body);

    // Main thread: the update-required alert and its answer.
    void showUpdatePrompt(bool force) const;

protected:
    // Stays on the main thread: the request is asynchronous and the answer small.
    QCoro::Task<void> check() override;

private:
    QUrl m_webHost;
    QString m_runningVersion;
    std::optional<SemanticVersion> m_systemVersion;
};

}  // namespace Orthova

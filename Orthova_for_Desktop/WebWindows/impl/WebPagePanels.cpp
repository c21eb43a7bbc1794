#include "Orthova_for_Desktop/WebWindows/impl/WebPagePanels.h"

#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Platform/Alerts/AlertRunner.h"
#include "Platform/WebView/WebPage.h"

using namespace Platform;

namespace Orthova {

namespace {
// Chromium's network-change error, which Qt files as internal.
constexpr int webNetErrorNetworkChanged = -21;

QString webErrorDomainName(QWebEngineLoadingInfo::ErrorDomain domain) {
    switch (domain) {
    case QWebEngineLoadingInfo::ConnectionErrorDomain:
        return QStringLiteral("WebEngineConnectionError");
    case QWebEngineLoadingInfo::CertificateErrorDomain:
        return QStringLiteral("WebEngineCertificateError");
    case QWebEngineLoadingInfo::DnsErrorDomain:
        return QStringLiteral("WebEngineDnsError");
    case QWebEngineLoadingInfo::FtpErrorDomain:
        return QStringLiteral("WebEngineFtpError");
    default:
        return QStringLiteral("WebEngineInternalError");
    }
}
}  // namespace

void installWebPagePanels(WebPage *page, std::function<bool()> isCurrent) {
    page->setAlertHandler([isCurrent](const QUrl &, const QString &message) {
        if (!isCurrent())
            return;
        AlertRequest alert{AlertRequest::Style::warning, message, {}, {LocalizedText::SystemPanelOkay()}, 0};
        AlertRunner::shared()->runModal(alert);
    });
    page->setConfirmHandler([isCurrent](const QUrl &, const QString &message) {
        if (!isCurrent())
            return false;
        AlertRequest confirm{AlertRequest::Style::warning,
                             message,
                             {},
                             {LocalizedText::SystemPanelOkay(), LocalizedText::SystemPanelCancel()},
                             1};
        return AlertRunner::shared()->runModal(confirm) == AlertRunner::firstButtonAnswer;
    });
}

PlatformError webLoadError(const QString &domain, qint64 code, const QString &description) {
    return PlatformError(domain, code,
                         {{QString::fromLatin1(PlatformError::localizedDescriptionKey), description.toStdString()}});
}

PlatformError webLoadError(const QWebEngineLoadingInfo &info) {
    return webLoadError(webErrorDomainName(info.errorDomain()), info.errorCode(), info.errorString());
}

bool isProvisionalLoadFailure(const QWebEngineLoadingInfo &info) {
    switch (info.errorDomain()) {
    case QWebEngineLoadingInfo::ConnectionErrorDomain:
    case QWebEngineLoadingInfo::CertificateErrorDomain:
    case QWebEngineLoadingInfo::DnsErrorDomain:
        return true;
    default:
        return info.errorCode() == webNetErrorTimedOut || info.errorCode() == webNetErrorNetworkChanged;
    }
}

}  // namespace Orthova

#include "Orthova_for_Desktop/WebLinks/DesktopAlerts.h"

#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/Texts/Placeholders.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Orthova_for_Desktop/WebLinks/ModalAlertFlag.h"
#include "Orthova_for_Desktop/WebLinks/WebPageOpener.h"
#include "Orthova_for_Desktop/WebLinks/WebURLs.h"
#include "Platform/Alerts/AlertRunner.h"
#include "Platform/Workspace/Workspace.h"

using namespace Platform;

namespace Orthova {

namespace {

// Sets the flag for one alert, or logs and refuses when another one is showing.
class DesktopAlertsGuard {
public:
    explicit DesktopAlertsGuard(const char *signature) : m_entered(!isShowingModalAlert) {
        if (!m_entered) {
            appLogger(u"Alerts").error("%{public}s > already showing modal alert", signature);
            return;
        }
        isShowingModalAlert = true;
    }
    ~DesktopAlertsGuard() {
        if (m_entered)
            isShowingModalAlert = false;
    }
    DesktopAlertsGuard(const DesktopAlertsGuard &) = delete;
    DesktopAlertsGuard &operator=(const DesktopAlertsGuard &) = delete;

    explicit operator bool() const { return m_entered; }

private:
    bool m_entered;
};

const QString &desktopAlertsLoginDescription(LoginRequiredReason reason) {
    switch (reason) {
    case LoginRequiredReason::dictionary:
        return LocalizedText::AlertDictionaryLoginDescription();
    case LoginRequiredReason::editor:
        return LocalizedText::AlertEditorLoginDescription();
    case LoginRequiredReason::sidebar:
        break;
    }
    return LocalizedText::AlertSidebarLoginDescription();
}

}  // namespace

void DesktopAlerts::showLoginRequired(LoginRequiredReason reason) {
    const DesktopAlertsGuard guard("showLoginRequired(for:)");
    if (!guard)
        return;
    AlertRequest request;
    request.style = AlertRequest::Style::informational;
    request.messageText = LocalizedText::AlertLoginTitle();
    request.informativeText = desktopAlertsLoginDescription(reason);
    request.buttons = {LocalizedText::GeneralLogin(), LocalizedText::GeneralSignUp(), LocalizedText::GeneralCancel()};
    request.escapeButton = 2;
    const int answer = AlertRunner::shared()->runModal(request);
    if (answer == AlertRunner::firstButtonAnswer)
        openLoginPage(TrackerContext::suggestion_card);
    else if (answer == AlertRunner::firstButtonAnswer + 1)
        openRegisterPage(TrackerContext::suggestion_card);
}

void DesktopAlerts::showLoginError() {
    const DesktopAlertsGuard guard("showLoginError()");
    if (!guard)
        return;
    AlertRequest request;
    request.style = AlertRequest::Style::warning;
    request.messageText = LocalizedText::AlertLoginErrorTitle();
    request.informativeText = LocalizedText::AlertLoginErrorDescription();
    request.buttons = {LocalizedText::GeneralOK(), LocalizedText::AlertLoginErrorSupportButton()};
    request.escapeButton = 0;
    if (AlertRunner::shared()->runModal(request) == AlertRunner::firstButtonAnswer + 1)
        Workspace::shared()->openUrl(URL::supportDesk());
}

void DesktopAlerts::showCannotStartApplication(const QString &name) {
    const DesktopAlertsGuard guard("showCannotStartApplication(_:)");
    if (!guard)
        return;
    AlertRequest request;
    request.style = AlertRequest::Style::warning;
    request.messageText = replacingPlaceholder(LocalizedText::AlertApplicationCannotStartTitle(), name);
    request.informativeText = LocalizedText::AlertApplicationCannotStartDescription();
    request.buttons = {LocalizedText::GeneralOK()};
    request.escapeButton = 0;
    AlertRunner::shared()->runModal(request);
}

void DesktopAlerts::showDictionaryWordNotSaved(const QString &word) {
    const DesktopAlertsGuard guard("showDictionaryWordNotSaved(_:)");
    if (!guard)
        return;
    AlertRequest request;
    request.style = AlertRequest::Style::warning;
    request.messageText = replacingPlaceholder(LocalizedText::AlertDictionaryNotSavedTitle(), word);
    request.informativeText = LocalizedText::AlertDictionaryNotSavedDescription();
    request.buttons = {LocalizedText::GeneralOK()};
    request.escapeButton = 0;
    AlertRunner::shared()->runModal(request);
}

}  // namespace Orthova

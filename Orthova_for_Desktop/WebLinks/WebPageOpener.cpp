#include "Orthova_for_Desktop/WebLinks/WebPageOpener.h"

#include "Orthova_for_Desktop/Seams/Tracker.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Orthova_for_Desktop/WebLinks/LoginRequests.h"
#include "Orthova_for_Desktop/WebLinks/WebURLs.h"
#include "Platform/Workspace/Workspace.h"

namespace Orthova {

namespace {
void trackWebPage(const QUrl &page, TrackerEvent event, TrackerContext source) {
    const QVariantMap properties{{QStringLiteral("url"), page.toString(QUrl::FullyEncoded)}};
    Tracker::shared()->trackAmplitudeEvent(event, source, false, Tracker::EventType::user, std::nullopt, QVariant(),
                                           properties);
}
}  // namespace

void openWebPage(const QUrl &page, TrackerEvent event, TrackerContext source) {
    trackWebPage(page, event, source);
    // Opening reports no failure to the user: the browser, if any, shows its own.
    Platform::Workspace::shared()->openUrl(page);
}

void openLoginPage(TrackerContext source) {
    // The state is the program's alone: the event names the page without it.
    trackWebPage(URL::appLoginPage(), TrackerEvent::clicked_login_button, source);
    const QUrl page = LoginRequests::shared()->pageAsking(URL::appLoginPage());
    // The state is a secret of this sign-in: the log names the page without it.
    appLogger(u"WebPageOpener").debug("%s > %s", "openLoginPage()", URL::appLoginPage().toString(QUrl::FullyEncoded));
    Platform::Workspace::shared()->openUrl(page);
}

void openRegisterPage(TrackerContext source) {
    openWebPage(URL::registerPage(), TrackerEvent::clicked_sign_up_button, source);
}

}  // namespace Orthova

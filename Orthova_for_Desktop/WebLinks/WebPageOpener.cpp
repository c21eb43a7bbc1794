#include "Orthova_for_Desktop/WebLinks/WebPageOpener.h"

#include "Orthova_for_Desktop/Seams/Tracker.h"
#include "Orthova_for_Desktop/WebLinks/WebURLs.h"
#include "Platform/Workspace/Workspace.h"

namespace Orthova {

void openWebPage(const QUrl &page, TrackerEvent event, TrackerContext source) {
    const QVariantMap properties{{QStringLiteral("url"), page.toString(QUrl::FullyEncoded)}};
    Tracker::shared()->trackAmplitudeEvent(event, source, false, Tracker::EventType::user, std::nullopt, QVariant(),
                                           properties);
    // Opening reports no failure to the user: the browser, if any, shows its own.
    Platform::Workspace::shared()->openUrl(page);
}

void openLoginPage(TrackerContext source) {
    openWebPage(URL::appLoginPage(), TrackerEvent::clicked_login_button, source);
}

void openRegisterPage(TrackerContext source) {
    openWebPage(URL::registerPage(), TrackerEvent::clicked_sign_up_button, source);
}

}  // namespace Orthova

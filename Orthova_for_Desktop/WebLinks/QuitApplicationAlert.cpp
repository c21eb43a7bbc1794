#include "Orthova_for_Desktop/WebLinks/QuitApplicationAlert.h"

#include "Orthova_for_Desktop/Seams/Tracker.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/Texts/Placeholders.h"
#include "Orthova_for_Desktop/Texts/ProductName.h"
#include "Orthova_for_Desktop/WebLinks/WebURLs.h"
#include "Platform/Alerts/AlertRunner.h"
#include "Platform/Application/ActivationPolicy.h"
#include "Platform/Application/Application.h"
#include "Platform/Tasks/MainActor.h"
#include "Platform/Workspace/Workspace.h"

#include <chrono>

using namespace Platform;

namespace Orthova {

void showQuitApplicationAlert(TrackerContext source) {
    using namespace std::chrono_literals;
    const std::shared_ptr<Tracker> tracker = Tracker::shared();
    tracker->trackAmplitudeEvent(TrackerEvent::shown_quit_application_alert, source, false, Tracker::EventType::system);
    // Queued before the modal run, so that it runs inside the alert's loop.
    startOnMainActor([tracker]() -> QCoro::Task<void> { co_await tracker->sync(3s); });

    AlertRequest request;
    request.style = AlertRequest::Style::informational;
    request.messageText = LocalizedText::AlertQuitAppTitle();
    request.informativeText =
        replacingPlaceholders(LocalizedText::AlertQuitAppDescription(), {{QStringLiteral("brand"), productName}});
    request.buttons = {replacingPlaceholder(LocalizedText::AlertQuitAppConfirmation(), productName),
                       LocalizedText::AlertQuitAppFeedback(),
                       replacingPlaceholder(LocalizedText::AlertQuitAppCancel(), productName)};
    // Escape and the close control keep the program running, as the first button does.
    request.escapeButton = 0;
    const int answer = AlertRunner::shared()->runModal(request);

    if (answer == AlertRunner::firstButtonAnswer) {
        tracker->trackAmplitudeEvent(TrackerEvent::clicked_quit_confirmation_keep_running, source);
    } else if (answer == AlertRunner::firstButtonAnswer + 1) {
        if (const std::optional<QUrl> survey = URL::desktopSurvey(QStringLiteral("Quit Application Alert")))
            Workspace::shared()->openUrl(*survey);
    } else if (answer == AlertRunner::firstButtonAnswer + 2) {
        tracker->trackAmplitudeEvent(TrackerEvent::clicked_quit_confirmation_quit, TrackerContext::lifecycle);
        ActivationPolicy::shared()->setActivationPolicy(ActivationPolicy::Policy::accessory);
        startOnMainActor([tracker]() -> QCoro::Task<void> {
            co_await tracker->sync(2s);
            Application::shared()->terminate();
        });
    }
}

}  // namespace Orthova

#include "Orthova_for_Desktop/Services/TrackerEvent.h"

namespace Orthova {

QString rawValue(TrackerEvent event) {
    switch (event) {
    case TrackerEvent::launched_app:
        return QStringLiteral("launched_app");
    case TrackerEvent::terminated_app:
        return QStringLiteral("terminated_app");
    case TrackerEvent::update_success:
        return QStringLiteral("update_success");
    case TrackerEvent::closed_classic_editor:
        return QStringLiteral("closed_classic_editor");
    case TrackerEvent::opened_editor:
        return QStringLiteral("opened_editor");
    case TrackerEvent::shown_quit_application_alert:
        return QStringLiteral("shown_quit_application_alert");
    case TrackerEvent::clicked_quit_confirmation_keep_running:
        return QStringLiteral("clicked_quit_confirmation_keep_running");
    case TrackerEvent::clicked_quit_confirmation_quit:
        return QStringLiteral("clicked_quit_confirmation_quit");
    case TrackerEvent::clicked_login_button:
        return QStringLiteral("clicked_login_button");
    case TrackerEvent::clicked_sign_up_button:
        return QStringLiteral("clicked_sign_up_button");
    case TrackerEvent::rated_app:
        return QStringLiteral("rated_app");
    case TrackerEvent::opened_feedback_form:
        return QStringLiteral("opened_feedback_form");
    case TrackerEvent::granted_permission:
        return QStringLiteral("granted_permission");
    case TrackerEvent::revoked_permission:
        return QStringLiteral("revoked_permission");
    }
    return {};
}

QString rawValue(TrackerContext context) {
    switch (context) {
    case TrackerContext::lifecycle:
        return QStringLiteral("lifecycle");
    case TrackerContext::editor_migration:
        return QStringLiteral("editor_migration");
    case TrackerContext::share_extension:
        return QStringLiteral("share_extension");
    case TrackerContext::service:
        return QStringLiteral("service");
    case TrackerContext::launch_window:
        return QStringLiteral("launch_window");
    case TrackerContext::menu_bar_popover:
        return QStringLiteral("menu_bar_popover");
    case TrackerContext::menu_bar_hint:
        return QStringLiteral("menu_bar_hint");
    case TrackerContext::suggestion_card:
        return QStringLiteral("suggestion_card");
    }
    return {};
}

}  // namespace Orthova

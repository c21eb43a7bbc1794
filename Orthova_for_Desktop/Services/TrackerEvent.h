#pragma once

#include <QString>

namespace Orthova {

// Names of recorded analytics events; each is sent as its raw value.
enum class TrackerEvent {
    launched_app,
    terminated_app,
    update_success,
    closed_classic_editor,
    opened_editor,
    shown_quit_application_alert,
    clicked_quit_confirmation_keep_running,
    clicked_quit_confirmation_quit,
    clicked_login_button,
    clicked_sign_up_button,
    rated_app,
    opened_feedback_form,
    granted_permission,
    revoked_permission,
};

QString rawValue(TrackerEvent event);

// Where in the product an event happened; sent as its raw value.
enum class TrackerContext {
    lifecycle,
    editor_migration,
    share_extension,
    service,
    launch_window,
    menu_bar_popover,
    menu_bar_hint,
    suggestion_card,
};

QString rawValue(TrackerContext context);

}  // namespace Orthova

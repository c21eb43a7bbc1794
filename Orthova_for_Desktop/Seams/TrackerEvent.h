#pragma once

#include "Platform/ValueCoding/RawValueEnumeration.h"

#include <QString>
#include <QStringView>

#include <cstddef>

namespace Orthova {

// Names of recorded analytics events; each is sent as its raw value, irregular spellings
// included. Declared in the vocabulary's order.
class TrackerEvent : public Platform::RawValueEnumeration<TrackerEvent> {
public:
    enum Case {
        shown_account_banner,
        opened_active_apps_settings,
        disabled_app,
        enabled_app,
        installed_app,
        triggered_app_install,
        aborted_app_launch,
        launched_app,
        app_moved_to_trash,
        rated_app,
        opened_app_survey,
        terminated_app,
        toggled_app,
        shown_alert_grant_ax_permissions_alert,
        canceled_alert_grant_ax_permissions,
        clicked_alert_grant_ax_permissions,
        granted_permission,
        requested_permission,
        revoked_permission,
        coretools_character_limit_reached,
        chrome_extension_activated,
        closed_classic_editor,
        imported_classic_editor_shortcut,
        opened_desktop_apps_survey,
        added_dictionary,
        opened_editor,
        changed_editor_shortcut,
        shown_enable_app_hint,
        declined_feedback,
        opened_feedback_form,
        opened_file,
        selected_floating_sidebar_match,
        opened_floating_sidebar,
        clicked_grant_permission,
        toggled_hide_launch_window_on_start,
        clicked_hint,
        closed_hint,
        clicked_indicator,
        inline_teaser_interaction,
        clicked_install_chrome_extension,
        clicked_install_safari_extension,
        closed_launch_window,
        opened_launch_window,
        login_success,
        login_failed,
        logout_success,
        opened_menubar_popover,
        opened_account,
        opened_account_cancel,
        started_onboarding,
        finished_onboarding,
        shown_onboarding_complete_hint,
        shown_onboarding_incomplete_hint,
        opened_onboarding_step_app_select,
        opened_onboarding_step_ax,
        opened_onboarding_step_webextension,
        opened_onboarding_step_editor,
        opened_onboarding_step_get_started,
        opened_onboarding_step_welcome,
        closed_onboarding_window,
        inserted_paraphrased_text,
        applied_paraphrasing,
        changed_paraphraser_mode,
        shown_paraphrasing_teaser_hint,
        clicked_paraphrase_button,
        selected_sentence_from_beams,
        copied_sentence_from_beams,
        selected_pause_checking,
        opened_personal_dictionary,
        shown_premium_teaser,
        show_too_many_reqeust,
        opened_privacy_policy,
        shown_quit_application_alert,
        clicked_quit_confirmation_keep_running,
        clicked_quit_confirmation_quit,
        safari_extension_state_changed,
        invalidated_session,
        opened_settings,
        toggled_show_floating_widget,
        toggled_show_menubar_extras_icon,
        toggled_show_recommendations,
        executed_shortcut,
        shortcut_changed,
        smart_reply_interaction,
        opened_styleguide,
        clicked_correct_error,
        changed_correction_card_mode,
        inserted_suggestion_text,
        opened_supported_app,
        opened_system_settings,
        clicked_check_updates,
        update_success,
        selected_text,
        shown_three_beam_widget,
        hidden_three_beam_widget,
        clicked_go_premium_button,
        clicked_login_button,
        clicked_sign_up_button,
        shown_tos_banner,
        reopen_tos_banner,
        accepted_tos_banner,
        skipped_tos_banner,
        clicked_legal_tos_banner,
        shown_emergency_update_alert,
        shown_emergency_update_alert_install,
        shown_emergency_update_alert_skip,
        ai_cursor_interaction,
        card_interaction,
        menu_bar_interaction,
        pphr_interaction,
        tltr_interaction,
        toolbox_interaction,
        widget_interaction,
        ai_tool_interaction,
        uninstall_interaction,
        sidebar_interaction,
    };
    static constexpr std::size_t caseCount = sidebar_interaction + 1;

    constexpr TrackerEvent(Case value) : m_case(value) {}

    constexpr Case value() const { return m_case; }
    static QStringView rawValueOf(Case value);

    friend constexpr bool operator==(TrackerEvent, TrackerEvent) = default;

private:
    Case m_case;
};

// Where in the product an event happened; sent as its raw value.
class TrackerContext : public Platform::RawValueEnumeration<TrackerContext> {
public:
    enum Case {
        accountTeaser,
        aiChat,
        aiCursor,
        editor,
        editor_migration,
        floating_sidebar,
        floating_widget,
        inline_teaser,
        launch_window,
        lifecycle,
        menu_bar_hint,
        menu_bar,
        menu_bar_popover,
        onboarding,
        onboarding_step_app_select,
        onboarding_step_ax,
        onboarding_step_web_extension,
        onboarding_step_editor,
        onboarding_step_get_started,
        onboarding_step_welcome,
        service,
        settings,
        share_extension,
        smart_reply_card,
        suggestion_card,
        uninstall_agent,
        usage_monitoring,
        user,
        widget,
        custom_server_teaser,
        three_beam,
        three_beam_footer,
        alert,
        toolbox,
    };
    static constexpr std::size_t caseCount = toolbox + 1;

    constexpr TrackerContext(Case value) : m_case(value) {}

    constexpr Case value() const { return m_case; }
    static QStringView rawValueOf(Case value);

    friend constexpr bool operator==(TrackerContext, TrackerContext) = default;

private:
    Case m_case;
};

}  // namespace Orthova

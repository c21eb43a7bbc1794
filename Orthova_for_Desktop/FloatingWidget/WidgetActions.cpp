#include "Orthova_for_Desktop/FloatingWidget/WidgetActions.h"

#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/FloatingWidget/State/WidgetState.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Orthova_for_Desktop/Seams/EditorAssistantController.h"
#include "Orthova_for_Desktop/Seams/MailSmartReplyController.h"
#include "Orthova_for_Desktop/Seams/MenuBarExtraController.h"
#include "Orthova_for_Desktop/Seams/ParaphrasingController.h"
#include "Orthova_for_Desktop/Seams/SettingsController.h"
#include "Orthova_for_Desktop/Seams/Tracker.h"
#include "Orthova_for_Desktop/TextAccess/UserSelectionHelper.h"
#include "Platform/Tasks/MainActor.h"

namespace Orthova {

namespace {
std::optional<QString> widgetActionsAppID() {
    if (const std::optional<AXMonitor::Focus> focus = AXMonitor::shared()->focus.value())
        return focus->app.appInfo.bundleID;
    return std::nullopt;
}

void trackWidgetEvent(TrackerEvent event, QVariantMap properties = {}) {
    Tracker::shared()->trackAmplitudeEvent(event, TrackerContext::floating_widget, false, Tracker::EventType::user,
                                           widgetActionsAppID(), QVariant(), std::move(properties));
}
}  // namespace

bool WidgetActions::isDragging() const { return m_state->isDraggingWidgetWindow.value(); }

void WidgetActions::openSettings() const {
    if (isDragging())
        return;
    trackWidgetEvent(TrackerEvent::opened_settings);
    Platform::startOnMainActor(
        []() -> QCoro::Task<void> { co_await SettingsController::shared()->showSettings(SettingsTab::general); });
}

void WidgetActions::openParaphrasing() const {
    if (isDragging())
        return;
    trackWidgetEvent(TrackerEvent::widget_interaction,
                     {{QStringLiteral("action"), QStringLiteral("open-toolbox")},
                      {QStringLiteral("actionSource"), QStringLiteral("clicked-toolbox-icon")}});
    if (const auto selection = UserSelectionHelper::calculateCurrentParsedSelection())
        ParaphrasingController::shared()->showParaphrasingCard(selection->range);
}

void WidgetActions::openSmartReply() const {
    if (isDragging())
        return;
    trackWidgetEvent(TrackerEvent::widget_interaction,
                     {{QStringLiteral("action"), QStringLiteral("opened-smart-reply")},
                      {QStringLiteral("actionSource"), QStringLiteral("clicked-smart-reply")},
                      {QStringLiteral("submissionId"),
                       MailSmartReplyController::shared()->submissionID.value().toString(QUuid::WithoutBraces)}});
    UserSelectionHelper::triggerMailSmartReply();
}

void WidgetActions::toggleAssistant() const {
    if (isDragging())
        return;
    Platform::startOnMainActor([]() -> QCoro::Task<void> {
        if (Checker::shared()->status.value().value == Checker::Status::Case::error) {
            MenuBarExtraController::shared()->showPopover();
            co_return;
        }
        const QString serverType = AppGroupDefaults::shared()->serverType();
        if (serverType == QLatin1String("local") || serverType == QLatin1String("other"))
            co_return;
        const std::shared_ptr<EditorAssistantController> assistant = EditorAssistantController::shared();
        QString action;
        if (assistant->isFloatingWindowVisible()) {
            assistant->closeFloatingWindow();
            action = QStringLiteral("closed");
        } else {
            co_await assistant->showAssistant(EditorAssistantOpenSource::widget);
            action = QStringLiteral("opened");
        }
        trackWidgetEvent(
            TrackerEvent::card_interaction,
            {{QStringLiteral("action"), action}, {QStringLiteral("actionSource"), QStringLiteral("clicked-widget")}});
    });
}

}  // namespace Orthova

// The open-in-editor shortcut: the selection of the application in front, copied or read
// through accessibility.
#include "AccessibilityExtensions/AXUIElementTextMarkers.h"
#include "AccessibilityExtensions/AXUIElementTextRanges.h"
#include "AccessibilityExtensions/AXUIElementTree.h"
#include "Orthova_for_Desktop/Services/OnboardingController.h"
#include "Orthova_for_Desktop/Services/Tracker.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/Texts/Placeholders.h"
#include "Orthova_for_Desktop/Texts/ProductName.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Orthova_for_Desktop/WebWindows/DesktopEditorController.h"
#include "Platform/Accessibility/AXBackend.h"
#include "Platform/Alerts/AlertRunner.h"
#include "Platform/Application/BundleIdentifier.h"
#include "Platform/KeyEvents/KeyEventPoster.h"
#include "Platform/Pasteboard/Pasteboard.h"
#include "Platform/Tasks/MainActor.h"
#include "Platform/Tasks/Sleep.h"
#include "Platform/Workspace/Workspace.h"

using namespace Platform;
using namespace std::chrono_literals;

namespace Orthova {

namespace {
const Logger &editorShortcutLog() { return appLogger(u"EditorController"); }

const QString shortcutTrackingEvent = QStringLiteral("mac:shortcut");

// One of the product's own programs: its identifier starts with the first two labels of ours.
bool isOwnProductIdentifier(const QString &bundleIdentifier) {
    const QStringList labels = appBundleIdentifier().toLower().split(u'.');
    const QString prefix = labels.mid(0, 2).join(u'.') + u'.';
    return bundleIdentifier.toLower().startsWith(prefix);
}
}  // namespace

void DesktopEditorController::executeEditorShortcut(TrackerContext context) {
    constexpr const char *function = "executeEditorShortcut(context:)";
    const std::optional<RunningApplication> frontmost = Workspace::shared()->frontmostApplication();
    const std::optional<QString> bundleIdentifier = frontmost ? frontmost->bundleIdentifier() : std::nullopt;
    if (!bundleIdentifier) {
        editorShortcutLog().error("📝 %s > No frontmost app", function);
        return;
    }
    const bool isOwnProduct = isOwnProductIdentifier(*bundleIdentifier);
    if (!AXBackend::shared()->isProcessTrusted()) {
        showAccessibilityPermissionAlert();
    } else if (m_copyBundleIdentifiers.contains(*bundleIdentifier)) {
        startOnMainActor(
            [self = shared_from_this()]() -> QCoro::Task<void> { co_await self->copySelectionAndOpenEditor(); });
    } else if (isOwnProduct) {
        openEditor(QString(), false, std::nullopt);
    } else {
        openSelectedTextFromAccessibility();
    }
    Tracker::shared()->trackAmplitudeEvent(TrackerEvent::opened_editor, context, false, Tracker::EventType::user,
                                           *bundleIdentifier);
}

QCoro::Task<void> DesktopEditorController::copySelectionAndOpenEditor() {
    Pasteboard &pasteboard = Pasteboard::general();
    const qint64 changeCount = pasteboard.changeCount();
    const QList<PasteboardItem> keptItems = pasteboard.copiedItems();
    const std::shared_ptr<KeyEventPoster> poster = KeyEventPoster::shared();
    std::optional<KeyEvent> keyDown = poster->createKeyboardEvent(KeyCode::c, KeyEventType::keyDown, true);
    const std::optional<KeyEvent> keyUp = poster->createKeyboardEvent(KeyCode::c, KeyEventType::keyUp, true);
    if (keyDown && keyUp) {
        keyDown->flags = KeyEventFlag::command;
        poster->post(*keyDown);
        poster->post(*keyUp);
    }
    co_await pauseFor(100ms);
    if (pasteboard.changeCount() == changeCount) {
        editorShortcutLog().info("📝 %s > nothing copied to clipboard > open empty editor",
                                 "executeEditorShortcut(context:)");
        openEditor(QString(), false, shortcutTrackingEvent);
    } else {
        co_await openWithClipboardContent();
    }
    pasteboard.writeItems(keptItems);
}

void DesktopEditorController::openSelectedTextFromAccessibility() {
    const std::optional<AXUIElement> focused = AccessibilityExtensions::focusedElement();
    if (!focused) {
        openEditor(QString(), false, shortcutTrackingEvent);
        return;
    }
    std::optional<QString> selected = AccessibilityExtensions::selectedText(*focused);
    if (!selected)
        selected = AccessibilityExtensions::selectedTextFromTextMarkers(*focused);
    openEditor(selected.value_or(QString()), false, shortcutTrackingEvent);
}

void DesktopEditorController::showAccessibilityPermissionAlert() {
    const std::shared_ptr<Tracker> tracker = Tracker::shared();
    tracker->trackAmplitudeEvent(TrackerEvent::shown_alert_grant_ax_permissions_alert, TrackerContext::editor, false,
                                 Tracker::EventType::system, std::nullopt, {},
                                 {{QStringLiteral("reason"), QStringLiteral("missing_ax_permissions")}});
    AlertRequest alert;
    alert.style = AlertRequest::Style::informational;
    alert.messageText = LocalizedText::EditorNoAXAlertTitle();
    alert.informativeText = replacingPlaceholder(LocalizedText::EditorNoAXAlertDescription(), productName);
    alert.buttons = {LocalizedText::EditorNoAXAlertGrantButton(), LocalizedText::EditorNoAXAlertCancelButton()};
    alert.escapeButton = 1;
    if (AlertRunner::shared()->runModal(alert) == AlertRunner::firstButtonAnswer) {
        OnboardingController::shared()->showOnboarding(SetupStep::accessibility_3);
        tracker->trackAmplitudeEvent(TrackerEvent::clicked_alert_grant_ax_permissions, TrackerContext::editor);
    } else {
        tracker->trackAmplitudeEvent(TrackerEvent::canceled_alert_grant_ax_permissions, TrackerContext::editor);
    }
}

}  // namespace Orthova

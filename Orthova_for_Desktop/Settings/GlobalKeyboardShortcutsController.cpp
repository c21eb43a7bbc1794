#include "Orthova_for_Desktop/Settings/GlobalKeyboardShortcutsController.h"

#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/EditorController.h"
#include "Orthova_for_Desktop/Seams/KeyboardShortcuts.h"
#include "Orthova_for_Desktop/Seams/ParaphrasingController.h"
#include "Orthova_for_Desktop/Seams/ProposalCardController.h"
#include "Orthova_for_Desktop/Seams/Tracker.h"
#include "Orthova_for_Desktop/TextAccess/UserSelectionHelper.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Platform/Accessibility/UserChosenRequests.h"
#include "Platform/Tasks/MainActor.h"
#include "Platform/Workspace/Workspace.h"

namespace Orthova {

using namespace Platform;

namespace {
const Logger &globalKeyboardShortcutsLog() { return appLogger(u"GlobalKeyboardShortcutsController"); }
}  // namespace

GlobalKeyboardShortcutsController::GlobalKeyboardShortcutsController(Neighbours neighbours,
                                                                     SelectionReader currentSelection)
    : m_neighbours(std::move(neighbours)), m_currentSelection(std::move(currentSelection)) {}

std::optional<TextRange> GlobalKeyboardShortcutsController::currentParsedSelection() {
    const std::optional<UserSelectionHelper::ParsedSelection> selection =
        UserSelectionHelper::calculateCurrentParsedSelection();
    return selection ? std::optional(selection->range) : std::nullopt;
}

void GlobalKeyboardShortcutsController::recordExecuted(const QString &shortcutName) {
    const std::optional<RunningApplication> frontmost = Workspace::shared()->frontmostApplication();
    Tracker::shared()->trackAmplitudeEvent(TrackerEvent::executed_shortcut, TrackerContext::lifecycle, false,
                                           Tracker::EventType::user,
                                           frontmost ? frontmost->bundleIdentifier() : std::nullopt, {},
                                           {{QStringLiteral("shortcut_name"), shortcutName}});
}

void GlobalKeyboardShortcutsController::openInEditor() {
    globalKeyboardShortcutsLog().info("KeyboardShortcut for openInEditor received");
    startOnMainActor([editor = m_neighbours.editor]() -> QCoro::Task<void> {
        editor->executeEditorShortcut(TrackerContext::lifecycle);
        recordExecuted(ShortcutName::openInEditorShortcut().name);
        co_return;
    });
}

std::optional<TextRange> GlobalKeyboardShortcutsController::enabledSelection(const AXMonitor &monitor,
                                                                             const SelectionReader &currentSelection) {
    const std::optional<AXMonitor::Focus> focus = monitor.focus.value();
    if (!focus)
        return std::nullopt;
    const AppInfo app = focus->app.appInfo;
    if (!AppGroupDefaults::shared()->enabledAppList().contains(app) || AppInfo::neverEnabled().contains(app))
        return std::nullopt;
    return currentSelection();
}

void GlobalKeyboardShortcutsController::paraphrasingOpen() {
    startOnMainActor([neighbours = m_neighbours, reader = m_currentSelection]() -> QCoro::Task<void> {
        // The user asked for the card: a host left alone for being slow is still read for it.
        UserChosenRequests::run([&] {
            if (const std::optional<TextRange> selection = enabledSelection(*neighbours.monitor, reader)) {
                neighbours.paraphrasing->toggleParaphrasingCard(*selection);
                recordExecuted(ShortcutName::paraphrasingOpen().name);
            }
        });
        co_return;
    });
}

void GlobalKeyboardShortcutsController::correctionOpen() {
    startOnMainActor([neighbours = m_neighbours, reader = m_currentSelection]() -> QCoro::Task<void> {
        UserChosenRequests::run([&] {
            if (const std::optional<TextRange> selection = enabledSelection(*neighbours.monitor, reader)) {
                neighbours.card->toggleCorrectionCard(*selection);
                recordExecuted(ShortcutName::correctionOpen().name);
            }
        });
        co_return;
    });
}

}  // namespace Orthova

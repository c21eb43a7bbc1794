#pragma once

#include "Orthova_for_Desktop/Seams/AXMonitor.h"

#include <optional>

namespace Orthova {

class Checker;

// What a new focus asks of the checker; the first rule that holds wins.
enum class FocusAction {
    clear,        // no focus or no element: reset, empty tree, blocked
    block,        // not checkable, our add-in open, never enabled or paused: reset, blocked
    disableApp,   // the application is not enabled: reset, appDisabled
    noTextField,  // no text-field identifier: reset, done
    reposition,   // the same document, already parsed: move the proposals
    check,        // reset and check again
};

// Decides for the focus `to` after `from`. Ends an expired timed pause first. Main actor.
FocusAction focusAction(const std::optional<AXMonitor::Focus> &from, const std::optional<AXMonitor::Focus> &to,
                        Checker &checker);

// Carries out clear, block, disableApp and noTextField; false for the other actions, which it
// leaves alone.
bool applyStoppingAction(FocusAction action, const std::optional<AXMonitor::Focus> &focus, Checker &checker);

// Whether the focus left the snapshot's document: for the paged word processors by window
// title and page layout, for other applications by element.
bool documentFocusChanged(const std::optional<AXMonitor::Focus> &snapshot, const Platform::AXUIElement &element,
                          const QString &bundleID);

}  // namespace Orthova

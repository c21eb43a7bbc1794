#pragma once

#include "Orthova_for_Desktop/Seams/GlobalShortcutHandlers.h"
#include "Platform/Accessibility/TextRange.h"

#include <functional>
#include <memory>
#include <optional>

namespace Orthova {

class AXMonitor;
class EditorController;
class ParaphrasingController;
class ProposalCardController;

// What the three global shortcuts do on release: open the frontmost application's selection in
// the editor, or toggle the paraphrasing or correction card for the selection of an enabled
// application. Each release starts its own task on the main actor; a task that finds no focus,
// an application that is not enabled or no selection stops without a trace. Main actor.
class GlobalKeyboardShortcutsController final : public GlobalShortcutHandlers {
public:
    // The parsed range of the focused element's selection, when there is one.
    using SelectionReader = std::function<std::optional<Platform::TextRange>()>;

    struct Neighbours {
        std::shared_ptr<AXMonitor> monitor;
        std::shared_ptr<EditorController> editor;
        std::shared_ptr<ParaphrasingController> paraphrasing;
        std::shared_ptr<ProposalCardController> card;
    };

    explicit GlobalKeyboardShortcutsController(Neighbours neighbours,
                                               SelectionReader currentSelection = currentParsedSelection);

    void openInEditor() override;
    void paraphrasingOpen() override;
    void correctionOpen() override;

    static std::optional<Platform::TextRange> currentParsedSelection();

private:
    // The selection to act on for the shortcut; nothing ends the task.
    static std::optional<Platform::TextRange> enabledSelection(const AXMonitor &monitor,
                                                               const SelectionReader &currentSelection);
    static void recordExecuted(const QString &shortcutName);

    Neighbours m_neighbours;
    SelectionReader m_currentSelection;
};

}  // namespace Orthova

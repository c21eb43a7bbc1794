#pragma once

#include "Platform/ServiceSlots/ServiceSlot.h"

#include <memory>

namespace Orthova {

// What the three global keyboard shortcuts do when released. Main actor.
class GlobalShortcutHandlers : public Platform::SharedService<GlobalShortcutHandlers> {
public:
    virtual ~GlobalShortcutHandlers() = default;

    static std::shared_ptr<GlobalShortcutHandlers> makeStandIn();

    // Opens the selected text in the web editor.
    virtual void openInEditor() = 0;
    // Toggles the paraphrasing card for the selection.
    virtual void paraphrasingOpen() = 0;
    // Toggles the correction card at the selection.
    virtual void correctionOpen() = 0;
};

}  // namespace Orthova

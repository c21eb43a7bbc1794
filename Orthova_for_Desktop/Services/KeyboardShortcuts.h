#pragma once

#include "Platform/Services/ServiceSlot.h"

#include <QKeyCombination>
#include <QString>

#include <functional>
#include <optional>

namespace Orthova {

// A global keyboard shortcut: the name its combination is stored under, and the combination
// it has until the user records another.
struct ShortcutName {
    QString name;
    std::optional<QKeyCombination> defaultShortcut;

    // "OpenInEditorShortcut": open the selected text in the web editor.
    static const ShortcutName &openInEditorShortcut();
    // "Paraphrasing_Open": toggle the paraphrasing card for the selection.
    static const ShortcutName &paraphrasingOpen();
    // "Correction_Open": toggle the correction card at the selection.
    static const ShortcutName &correctionOpen();
};

// The global keyboard-shortcut component. Main actor.
class KeyboardShortcuts : public Platform::SharedService<KeyboardShortcuts> {
public:
    virtual ~KeyboardShortcuts() = default;

    static std::shared_ptr<KeyboardShortcuts> makeStandIn();

    // Calls handler on the main thread each time the name's combination is released.
    virtual void onKeyUp(const ShortcutName &name, std::function<void()> handler) = 0;
    // The name's combination as the user reads it ("Ctrl+Alt+Shift+L"); nothing when none is set.
    virtual std::optional<QString> shortcutDescription(const ShortcutName &name) const = 0;
};

}  // namespace Orthova

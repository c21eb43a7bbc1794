#pragma once

#include "Platform/ServiceSlots/ServiceSlot.h"

#include <QKeyCombination>
#include <QObject>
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
class KeyboardShortcuts : public QObject, public Platform::SharedService<KeyboardShortcuts> {
    Q_OBJECT
public:
    ~KeyboardShortcuts() override = default;

    static std::shared_ptr<KeyboardShortcuts> makeStandIn();

    // Calls handler on the main thread each time the name's combination is released.
    virtual void onKeyUp(const ShortcutName &name, std::function<void()> handler) = 0;
    // The name's combination as the user reads it ("Ctrl+Alt+Shift+L"); nothing when none is set.
    virtual std::optional<QString> shortcutDescription(const ShortcutName &name) const = 0;

    // The name's combination; nothing when the user cleared it (or it has no default).
    virtual std::optional<QKeyCombination> shortcut(const ShortcutName &name) const { return name.defaultShortcut; }
    // Stores the combination, or clears the shortcut with nothing; emits shortcutChanged.
    virtual void setShortcut(const ShortcutName &name, std::optional<QKeyCombination> combination) {
        Q_UNUSED(name);
        Q_UNUSED(combination);
    }
    // Back to the name's default combination; emits shortcutChanged.
    virtual void resetShortcut(const ShortcutName &name) { setShortcut(name, name.defaultShortcut); }
    // Whether the combination is one of ours, taken from every application while it is held.
    virtual bool holds(QKeyCombination combination) const {
        Q_UNUSED(combination);
        return false;
    }

Q_SIGNALS:
    // The combination stored for the name changed.
    void shortcutChanged(const QString &name);
};

}  // namespace Orthova

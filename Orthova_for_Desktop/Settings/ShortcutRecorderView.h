#pragma once

#include "Orthova_for_Desktop/Seams/KeyboardShortcuts.h"

#include <QKeyCombination>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;
class QKeySequenceEdit;

namespace Orthova {

// Whether the recorder refuses the combination for the name: one without Ctrl, Alt or Super
// (F1–F12 aside) would take a typing key from every application, and Ctrl+S for the editor
// would take every application's save key.
bool isRefusedShortcut(const ShortcutName &name, QKeyCombination combination);

// Records a new combination for a name (the first chord only) or clears it. It stores the
// combination first; then it records "shortcut_changed", calls onChange and refreshes the
// analytics user properties. A refused combination changes nothing and shows the previous one.
class ShortcutRecorderView : public QWidget {
public:
    using OnChange = std::function<void(std::optional<QKeyCombination>)>;

    ShortcutRecorderView(ShortcutName shortcutName, std::optional<QString> subtitle, OnChange onChange = {},
                         QWidget *parent = nullptr);

    // What a recording or the clear button does; nothing clears.
    void record(std::optional<QKeyCombination> combination);

    QKeySequenceEdit *recorder() const { return m_recorder; }
    QAbstractButton *clearButton() const { return m_clearButton; }

private:
    void showStored();

    ShortcutName m_shortcutName;
    OnChange m_onChange;
    QKeySequenceEdit *m_recorder;
    QAbstractButton *m_clearButton;
};

}  // namespace Orthova

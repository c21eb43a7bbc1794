#pragma once

#include "Orthova_for_Desktop/Seams/ParaphrasingController.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <memory>

class QHBoxLayout;
class QMenu;
class QToolButton;

namespace Orthova {

class ModeSelectorButton;

// The paraphrasing card's mode filter: a button for each of the first four available modes,
// and with five or more an overflow menu of the last four. Follows the controller's modes and
// filter. Main actor.
class ParaphrasingFilterView : public QWidget {
    Q_OBJECT

public:
    static constexpr int spacing = 2;
    static constexpr int visibleModeCount = 4;
    static constexpr int overflowButtonWidth = 40;

    ParaphrasingFilterView(std::shared_ptr<ParaphrasingController> controller,
                           std::function<void(const ParaphrasingMode &)> onSelect, QWidget *parent = nullptr);

    // Sets the filter, stores the mode as the last selected one (also when it is the current
    // one), then calls onSelect.
    void select(const ParaphrasingMode &mode);
    // As select, then keeps the mode among the visible ones.
    void selectFromMenu(const ParaphrasingMode &mode);

    QList<ModeSelectorButton *> modeButtons() const { return m_buttons; }
    // Null with fewer than five modes.
    QToolButton *overflowButton() const { return m_overflowButton; }
    QMenu *overflowMenu() const;
    // The buttons of the overflow menu, in its order.
    QList<ModeSelectorButton *> menuButtons() const { return m_menuButtons; }

private:
    void rebuild();

    std::shared_ptr<ParaphrasingController> m_controller;
    std::function<void(const ParaphrasingMode &)> m_onSelect;
    QHBoxLayout *m_line;
    QList<ModeSelectorButton *> m_buttons;
    QToolButton *m_overflowButton = nullptr;
    QMenu *m_overflowMenu = nullptr;
    QList<ModeSelectorButton *> m_menuButtons;
};

}  // namespace Orthova

#pragma once

#include "Orthova_for_Desktop/MenuBar/PauseCheckingViewModel.h"

#include <QList>
#include <QMenu>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace Orthova {

// The settings card's row that pauses checking: a clock, the label and a spacer, the whole of
// it one clickable area that opens the menu of pause durations. Main thread.
class MBPauseCheckingRowView : public QWidget {
public:
    struct MenuEntry {
        QString text;
        PauseCheckingViewModel::PauseOption option;
    };
    // The menu's seven entries in order: the rest of the day, until restart, then the minutes
    // and the hour with their numbers in place.
    static QList<MenuEntry> menuEntries();
    // How many entries stand before the menu's one separator.
    static constexpr int entriesBeforeSeparator = 2;

    // viewModel outlives the row; height: the row's height and the side of the clock.
    MBPauseCheckingRowView(PauseCheckingViewModel &viewModel, int height, QWidget *parent = nullptr);

    // A new menu of the entries, each pausing through the model.
    QMenu *makeMenu(QWidget *parent) const;
    // Opens the menu under the row, as a click anywhere on it does.
    void openMenu();
    // The open menu; null while none is open.
    QMenu *openedMenu() const { return m_openedMenu; }

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    PauseCheckingViewModel &m_viewModel;
    QPointer<QMenu> m_openedMenu;
};

}  // namespace Orthova

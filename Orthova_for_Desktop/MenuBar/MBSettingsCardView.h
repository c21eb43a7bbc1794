#pragma once

#include "Orthova_for_Desktop/AppGroup/AppSetting.h"
#include "Orthova_for_Desktop/MenuBar/PopoverCards.h"

#include <QWidget>

namespace Orthova {

class MBSwitchRowView;
class PauseCheckingViewModel;

// The popover's general settings: picky mode, the AI cursor (with the cloud server) and the
// pause row. Each switch writes the store at once. Main thread.
class MBSettingsCardView : public QWidget {
public:
    MBSettingsCardView(PauseCheckingViewModel &pauseCheckingViewModel, PopoverCardNeighbours neighbours,
                       QWidget *parent = nullptr);

    // Stores picky mode, then sets every live engine field to picky or hidden-picky and checks
    // the focus again when checking is on.
    void setGlobalPickyMode(bool enabled);
    void setAICursorEnabled(bool enabled);

    MBSwitchRowView *pickyRow() const { return m_pickyRow; }
    // Null unless the server is the cloud.
    MBSwitchRowView *aiCursorRow() const { return m_aiCursorRow; }

private:
    PopoverCardNeighbours m_neighbours;
    AppSetting<bool> m_isAICursorEnabled;
    MBSwitchRowView *m_pickyRow = nullptr;
    MBSwitchRowView *m_aiCursorRow = nullptr;
};

}  // namespace Orthova

#pragma once

#include "Orthova_for_Desktop/AITools/impl/ToolCardSlot.h"

#include <functional>

namespace Orthova {

class ActionFooter;
class CoreToolCardState;

// A tool card's footer: Back always, Copy and Apply of the card state while it holds a
// proposal (shown disabled otherwise).
class ToolCardFooterSlot : public ToolCardSlot {
public:
    ToolCardFooterSlot(CoreToolCardState &cardState, std::function<void()> actionBack, QWidget *parent = nullptr);

    ActionFooter &footer() const { return *m_footer; }

private:
    void showActions(bool shown);

    CoreToolCardState &m_cardState;
    std::function<void()> m_actionBack;
    ActionFooter *m_footer = nullptr;
    bool m_showsActions = false;
};

}  // namespace Orthova

#pragma once

#include "Orthova_for_Desktop/AITools/HorizontalSelectorMenu.h"

#include <QWidget>

#include <functional>

namespace Orthova {

class ActionFooter;
class CoreToolsParaphrasingCardState;
class ToolCardContentView;
class ToolCardFooterSlot;

// The toolbox paraphrasing card: the mode selector (hidden for an unsupported language), the
// rewrite or status, and Back / Copy / Apply.
class CoreToolsParaphrasingCardView : public QWidget {
    Q_OBJECT

public:
    static constexpr int headerHeight = 32;

    CoreToolsParaphrasingCardView(CoreToolsParaphrasingCardState &cardState, std::function<void()> actionBack,
                                  QWidget *parent = nullptr);

    CoreToolsParaphrasingCardState &cardState() const { return m_cardState; }
    HorizontalSelectorMenu<ParaphrasingMode> &header() const { return *m_header; }
    ToolCardContentView &content() const { return *m_content; }
    ActionFooter &footer() const;

private:
    CoreToolsParaphrasingCardState &m_cardState;
    HorizontalSelectorMenu<ParaphrasingMode> *m_header;
    ToolCardContentView *m_content;
    ToolCardFooterSlot *m_footerSlot;
};

}  // namespace Orthova

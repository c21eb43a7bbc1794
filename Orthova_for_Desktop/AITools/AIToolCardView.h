#pragma once

#include <QWidget>

#include <functional>

namespace Orthova {

class AIToolCardState;
class ActionFooter;
class HorizontalSelectorBar;
class ToolCardContentView;
class ToolCardFooterSlot;
class ToolCardSlot;

// The card of one AI tool: the tool's title bar, its result (with the changes highlighted for
// a diffable tool) or status, and Back / Copy / Apply. Hiding the card cancels the load.
class AIToolCardView : public QWidget {
    Q_OBJECT

public:
    static constexpr int headerHeight = 32;

    AIToolCardView(AIToolCardState &cardState, std::function<void()> actionBack, QWidget *parent = nullptr);

    AIToolCardState &cardState() const { return m_cardState; }
    // Null without a tool.
    HorizontalSelectorBar *header() const { return m_header; }
    ToolCardContentView &content() const { return *m_content; }
    ActionFooter &footer() const;

    // The analytics of the content's two appearance actions.
    void trackShownResult();
    static void trackAbsoluteCharacterLimit();

protected:
    void hideEvent(QHideEvent *event) override;

private:
    void showTool();
    void showStatus();

    AIToolCardState &m_cardState;
    std::function<void()> m_actionBack;
    ToolCardSlot *m_headerSlot;
    ToolCardSlot *m_contentSlot;
    ToolCardFooterSlot *m_footerSlot;
    HorizontalSelectorBar *m_header = nullptr;
    ToolCardContentView *m_content = nullptr;
};

}  // namespace Orthova

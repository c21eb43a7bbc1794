#pragma once

#include "Orthova_for_Desktop/Seams/ToolDefinition.h"

#include <QWidget>

#include <memory>

namespace Orthova {

class AIToolCardState;
class AIToolCardView;

// The AI tool card for one tool, with a card state of its own: runs the tool each time it
// comes on screen; Back hides the proposal card.
class CoreToolContainer : public QWidget {
    Q_OBJECT

public:
    explicit CoreToolContainer(ToolDefinition tool, QWidget *parent = nullptr);
    ~CoreToolContainer() override;

    const ToolDefinition &tool() const { return m_tool; }
    AIToolCardState &cardState() const { return *m_cardState; }
    AIToolCardView &cardView() const { return *m_cardView; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    ToolDefinition m_tool;
    std::unique_ptr<AIToolCardState> m_cardState;
    AIToolCardView *m_cardView;
};

}  // namespace Orthova

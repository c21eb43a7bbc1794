#pragma once

#include "Orthova_for_Desktop/Seams/ToolDefinition.h"

#include <QWidget>

#include <memory>
#include <optional>

class QVBoxLayout;

namespace Orthova {

class AIToolCardState;
class MenuWithDetailViews;

// The AI tools for the proposal card's sentences: the grammar fix (when there is something to
// fix), humanize, paraphrase and translate; a chosen row shows its card in the list's place,
// and below the list a feedback row leads to the survey. The open row is the shared
// presenter's selectedItemID.
class CoreToolsMenu : public QWidget {
    Q_OBJECT

public:
    static constexpr int menuWidth = 220;

    explicit CoreToolsMenu(std::optional<int> detailsMaxHeight, QWidget *parent = nullptr);
    ~CoreToolsMenu() override;

    // The rows it will show now: 3, or 4 with the grammar fix.
    static int rowCount();
    // Opens the survey page when there is an address, and clears the card in any case.
    static void sendFeedback();

    MenuWithDetailViews &menu() const { return *m_menu; }
    QWidget &feedback() const { return *m_feedback; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void rebuild();
    void goBack();

    std::optional<int> m_detailsMaxHeight;
    std::unique_ptr<AIToolCardState> m_aiToolCardState;
    std::optional<ToolDefinition> m_grammarFixTool;
    QVBoxLayout *m_stack;
    MenuWithDetailViews *m_menu = nullptr;
    QWidget *m_feedback;
};

// Whether the signed-in user's address ends with one of the configured staff domains
// ("staff_email_domains", comma-separated, each with its "@"); false when nobody is signed in.
bool isStaffAccount();

}  // namespace Orthova

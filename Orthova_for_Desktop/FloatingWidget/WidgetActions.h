#pragma once

#include <memory>

namespace Orthova {

class WidgetState;

// What the widget's buttons do. Each does nothing at all while the widget is dragged, so a
// drop never counts as a click; each records its event in the floating widget's context.
// Main actor.
class WidgetActions {
public:
    explicit WidgetActions(std::shared_ptr<WidgetState> state) : m_state(std::move(state)) {}

    // Opens the settings at the general tab.
    void openSettings() const;
    // Opens the paraphrasing card at the selection, when it maps onto the checked text.
    void openParaphrasing() const;
    // Starts the mail smart reply.
    void openSmartReply() const;
    // After a checking error opens the popover; otherwise toggles the editor assistant,
    // except with a local or other server.
    void toggleAssistant() const;

private:
    bool isDragging() const;

    std::shared_ptr<WidgetState> m_state;
};

}  // namespace Orthova

#pragma once

#include "Orthova_for_Desktop/WebWindows/AIChatDelegate.h"

#include <QWidget>

#include <memory>

namespace Orthova {

class AIChatViewController;

// Places the AI chat's web view controller in the sidebar's chat tab: one controller, made when
// the container is built and deleted with it, whose view fills the container. Hiding the
// container keeps the controller and its page. Main thread.
class AIChatRepresentable : public QWidget {
    Q_OBJECT
public:
    explicit AIChatRepresentable(std::weak_ptr<AIChatDelegate> aiChatDelegate, QWidget *parent = nullptr);
    ~AIChatRepresentable() override;

    // Hands the controller the delegate again; nothing else changes.
    void update(std::weak_ptr<AIChatDelegate> aiChatDelegate);
    AIChatViewController *controller() const { return m_controller.get(); }

private:
    std::unique_ptr<AIChatViewController> m_controller;
};

}  // namespace Orthova

#pragma once

#include <QWidget>

#include <functional>
#include <memory>

namespace Orthova {

class DesktopMailSmartReplyController;
class KitButton;

// The panel's footer: a back button when given, then the main button, which follows the
// controller: a busy button that does nothing while the thread is analysed or a reply drafted,
// else the submit button, primary once every question has an answer.
class SmartReplyActionFooter : public QWidget {
    Q_OBJECT

public:
    using Action = std::function<void()>;

    static constexpr int padding = 8;
    static constexpr int backSpacing = 4;
    static constexpr int busyMinimumHeight = 19;

    SmartReplyActionFooter(std::shared_ptr<DesktopMailSmartReplyController> controller, Action actionBack,
                           Action actionApply, QWidget *parent = nullptr);

    KitButton *backButton() const { return m_back; }
    // The shown main button.
    KitButton *mainButton() const;
    bool isBusy() const;

private:
    void refresh();

    std::shared_ptr<DesktopMailSmartReplyController> m_controller;
    Action m_actionBack;
    Action m_actionApply;
    KitButton *m_back = nullptr;
    KitButton *m_busy = nullptr;
    KitButton *m_submit = nullptr;
};

}  // namespace Orthova

#pragma once

#include <QWidget>

#include <functional>

namespace Orthova {

class KitButton;

// The Back / Copy / Apply row of the tool cards. Back shows only with its action; Copy and
// Apply always show, looking disabled without theirs (and then doing nothing when pressed).
class ActionFooter : public QWidget {
    Q_OBJECT

public:
    using Action = std::function<void()>;

    static constexpr QMargins padding{8, 8, 8, 8};
    static constexpr int backIconSide = 12;
    static constexpr int backSpacing = 4;

    ActionFooter(Action actionBack, Action actionCopy, Action actionApply, QWidget *parent = nullptr);

    // Null without a back action.
    KitButton *backButton() const { return m_back; }
    KitButton &copyButton() const { return *m_copy; }
    KitButton &applyButton() const { return *m_apply; }

private:
    Action m_actionBack;
    Action m_actionCopy;
    Action m_actionApply;
    KitButton *m_back = nullptr;
    KitButton *m_copy;
    KitButton *m_apply;
};

}  // namespace Orthova

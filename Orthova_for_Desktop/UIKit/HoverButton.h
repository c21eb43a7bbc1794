#pragma once

#include <QAbstractButton>

namespace Orthova {

// A button that knows whether the pointer is over it: the state every kit button draws from.
class HoverButton : public QAbstractButton {
    Q_OBJECT
public:
    using QAbstractButton::QAbstractButton;

    bool isHovered() const { return m_hovered; }
    // Hover changes as the pointer enters and leaves; tests call it directly. A change
    // repaints, after hoverChanged().
    void setHovered(bool hovered);

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    // Whether the pointer coming in counts as hover; a button that looks disabled says no.
    virtual bool takesHover() const { return true; }
    // What a button does beyond repainting when its hover changes.
    virtual void hoverChanged(bool) {}

private:
    bool m_hovered = false;
};

}  // namespace Orthova

#pragma once

#include "Orthova_for_Desktop/UIKit/HoverButton.h"

#include "Orthova_for_Desktop/AppGroup/ParaphrasingMode.h"

#include <functional>

namespace Orthova {

class CardIcon;
class CardText;

// One mode of the paraphrasing filter: its icon and title on a rounded background that lights
// up while active or under the pointer. No premium marking: every mode is selectable.
class ModeSelectorButton : public HoverButton {
    Q_OBJECT

public:
    static constexpr int padding = 4;
    static constexpr int spacing = 6;
    static constexpr int iconSide = 16;
    static constexpr qreal cornerRadius = 4;

    ModeSelectorButton(ParaphrasingMode mode, bool isActive, std::function<void()> action, QWidget *parent = nullptr);

    const ParaphrasingMode &mode() const { return m_mode; }
    bool isActive() const { return m_isActive; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ParaphrasingMode m_mode;
    bool m_isActive;
};

}  // namespace Orthova

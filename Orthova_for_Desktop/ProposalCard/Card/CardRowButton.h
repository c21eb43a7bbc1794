#pragma once

#include "Orthova_for_Desktop/UIKit/HoverButton.h"

namespace Orthova {

// A clickable row of the cards: no button chrome, its whole rectangle takes the click, on a
// rounded background that lights up while the pointer is over it.
class CardRowButton : public HoverButton {
    Q_OBJECT

public:
    static constexpr qreal cornerRadius = 4;

    explicit CardRowButton(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

}  // namespace Orthova

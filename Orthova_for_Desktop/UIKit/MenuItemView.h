#pragma once

#include "Orthova_for_Desktop/UIKit/HoverButton.h"

#include "Orthova_for_Desktop/Assets/ImageResource.h"

#include <functional>

namespace Orthova {

// One row of a menu with detail views: icon, title, beta badge, the accessory at the right end,
// on a rounded background while hovered.
class MenuItemView : public HoverButton {
    Q_OBJECT
public:
    MenuItemView(const ImageResource &icon, const QString &labelKey, bool isBeta, QWidget *accessory,
                 QWidget *parent = nullptr);

    static constexpr int rowHeight = 24;
    static constexpr QMargins padding{8, 4, 8, 4};
    static constexpr int spacing = 8;
    static constexpr int iconSide = 16;
    static constexpr qreal cornerRadius = 8;

    // How far the hover background has faded in, from 0 to 1.
    qreal hoverFraction() const { return m_hoverFraction; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void hoverChanged(bool hovered) override;

private:
    qreal m_hoverFraction = 0;
};

}  // namespace Orthova

#include "Orthova_for_Desktop/UIKit/ThemeColor.h"

#include "Orthova_for_Desktop/Assets/Assets.h"

namespace Orthova {

QColor ThemeColor::resolved() const {
    QColor color = Assets::color(name);
    color.setAlphaF(float(color.alphaF() * opacity));
    return color;
}

}  // namespace Orthova

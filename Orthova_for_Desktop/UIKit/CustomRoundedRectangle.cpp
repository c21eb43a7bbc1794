#include "Orthova_for_Desktop/UIKit/CustomRoundedRectangle.h"

#include <algorithm>

namespace Orthova {

QPainterPath CustomRoundedRectangle::path(const QRectF &rect) const {
    const qreal cap = std::min(rect.width(), rect.height()) / 2;
    const auto radius = [cap](std::optional<qreal> value) { return std::clamp(value.value_or(0), qreal(0), cap); };
    const qreal tl = radius(topLeft), tr = radius(topRight), bl = radius(bottomLeft), br = radius(bottomRight);
    QPainterPath path;
    path.moveTo(rect.left() + tl, rect.top());
    path.lineTo(rect.right() - tr, rect.top());
    if (tr > 0)
        path.arcTo(QRectF(rect.right() - 2 * tr, rect.top(), 2 * tr, 2 * tr), 90, -90);
    path.lineTo(rect.right(), rect.bottom() - br);
    if (br > 0)
        path.arcTo(QRectF(rect.right() - 2 * br, rect.bottom() - 2 * br, 2 * br, 2 * br), 0, -90);
    path.lineTo(rect.left() + bl, rect.bottom());
    if (bl > 0)
        path.arcTo(QRectF(rect.left(), rect.bottom() - 2 * bl, 2 * bl, 2 * bl), 270, -90);
    path.lineTo(rect.left(), rect.top() + tl);
    if (tl > 0)
        path.arcTo(QRectF(rect.left(), rect.top(), 2 * tl, 2 * tl), 180, -90);
    path.closeSubpath();
    return path;
}

}  // namespace Orthova

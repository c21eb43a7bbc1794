#include "Orthova_for_Desktop/Underlines/UnderlineGeometry.h"

#include <cmath>

namespace Orthova {

namespace {
bool isDrawable(const QRectF &rect) {
    return std::isfinite(rect.x()) && std::isfinite(rect.y()) && std::isfinite(rect.width()) &&
           std::isfinite(rect.height()) && rect.width() > 0 && rect.height() > 0;
}
}  // namespace

QRectF Underline::strip() const {
    return QRectF(rect.left(), rect.bottom() - underlineThickness, rect.width(), underlineThickness);
}

QList<Underline> underlinesFor(const QList<CorrectionProposal> &proposals, const std::optional<QRectF> &visibleFrame) {
    QList<Underline> underlines;
    for (const CorrectionProposal &proposal : proposals) {
        for (const QRectF &bounds : proposal.bounds) {
            if (!isDrawable(bounds))
                continue;
            const QRectF rect = visibleFrame ? bounds.intersected(*visibleFrame) : bounds;
            if (isDrawable(rect))
                underlines.append({proposal.id(), proposal.type, rect});
        }
    }
    return underlines;
}

std::optional<Underline> underlineAt(const QList<Underline> &underlines, QPointF point) {
    for (const Underline &underline : underlines) {
        if (underline.rect.contains(point))
            return underline;
    }
    return std::nullopt;
}

}  // namespace Orthova

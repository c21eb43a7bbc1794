#include "Platform/Accessibility/AtSpi/AtSpiToolkit.h"

namespace Platform {

AtSpiToolkit atSpiToolkit(const QString &name, const QString &version, bool onXWayland) {
    AtSpiToolkit toolkit;
    toolkit.family = toolkitFamily(name, version);
    if (toolkit.family == ToolkitFamily::qt) {
        toolkit.countsUtf16 = true;
        toolkit.rangeEndsOnePastEnd = true;
        toolkit.placedByServerWindow = onXWayland;
        toolkit.answersScrolling = false;
    } else if (toolkit.family == ToolkitFamily::gtk4) {
        toolkit.windowCoordinatesOnly = true;
        toolkit.answersRangeExtents = false;
        toolkit.answersScrolling = false;
        toolkit.readsToTheEndAtMinusOne = false;
        toolkit.answersSelecting = false;
    }
    return toolkit;
}

bool namesFrameMargins(const std::optional<std::vector<uint32_t>> &property) {
    return property && property->size() == 4;
}

std::optional<QMarginsF> frameMargins(const std::optional<std::vector<uint32_t>> &property, QSizeF xWindow,
                                      std::optional<QRectF> toolkitWindow) {
    if (namesFrameMargins(property)) {
        const std::vector<uint32_t> &values = *property;
        return QMarginsF(double(values[0]), double(values[2]), double(values[1]), double(values[3]));
    }
    if (!toolkitWindow || toolkitWindow->isEmpty() || toolkitWindow->width() > xWindow.width() ||
        toolkitWindow->height() > xWindow.height())
        return std::nullopt;
    const QPointF start = toolkitWindow->topLeft();
    if (toolkitWindow->size() == xWindow && start.x() <= 0 && start.y() <= 0 && !start.isNull())
        return QMarginsF(-start.x(), -start.y(), -start.x(), -start.y());
    const double horizontal = (xWindow.width() - toolkitWindow->width()) / 2;
    const double vertical = (xWindow.height() - toolkitWindow->height()) / 2;
    return QMarginsF(horizontal, vertical, horizontal, vertical);
}

}  // namespace Platform

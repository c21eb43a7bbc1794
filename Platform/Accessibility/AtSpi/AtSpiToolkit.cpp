#include "Platform/Accessibility/AtSpi/AtSpiToolkit.h"

namespace Platform {

AtSpiToolkit atSpiToolkit(const QString &name, const QString &version, bool onXWayland) {
    AtSpiToolkit toolkit;
    toolkit.family = toolkitFamily(name, version);
    if (toolkit.family == ToolkitFamily::qt) {
        toolkit.countsUtf16 = true;
        toolkit.rangeEndsOnePastEnd = true;
        toolkit.placedByServerWindow = onXWayland;
    } else if (toolkit.family == ToolkitFamily::gtk4) {
        toolkit.windowCoordinatesOnly = true;
        toolkit.answersRangeExtents = false;
        toolkit.answersScrolling = false;
        toolkit.readsToTheEndAtMinusOne = false;
        toolkit.answersSelecting = false;
    }
    return toolkit;
}

QMarginsF frameMargins(const std::optional<std::vector<uint32_t>> &property, QSizeF xWindow,
                       std::optional<QSizeF> toolkitWindow) {
    if (property && property->size() == 4) {
        const std::vector<uint32_t> &values = *property;
        return {double(values[0]), double(values[2]), double(values[1]), double(values[3])};
    }
    if (!toolkitWindow || toolkitWindow->isEmpty() || toolkitWindow->width() > xWindow.width() ||
        toolkitWindow->height() > xWindow.height())
        return {};
    const double horizontal = (xWindow.width() - toolkitWindow->width()) / 2;
    const double vertical = (xWindow.height() - toolkitWindow->height()) / 2;
    return {horizontal, vertical, horizontal, vertical};
}

}  // namespace Platform

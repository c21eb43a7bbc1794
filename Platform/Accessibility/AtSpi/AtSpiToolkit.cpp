#include "Platform/Accessibility/AtSpi/AtSpiToolkit.h"

#include <QVersionNumber>

namespace Platform {

AtSpiToolkit atSpiToolkit(const QString &name, const QString &version) {
    AtSpiToolkit toolkit;
    const int major = QVersionNumber::fromString(version).majorVersion();
    if (name.startsWith(u"Qt", Qt::CaseInsensitive)) {
        toolkit.countsUtf16 = true;
        toolkit.rangeEndsOnePastEnd = true;
    } else if (name.compare(u"GTK", Qt::CaseInsensitive) == 0 && major >= 4) {
        toolkit.windowCoordinatesOnly = true;
        toolkit.answersRangeExtents = false;
        toolkit.answersScrolling = false;
        toolkit.readsToTheEndAtMinusOne = false;
        toolkit.answersSelecting = false;
    }
    return toolkit;
}

AtSpiFrameMargins frameMargins(const std::optional<std::vector<uint32_t>> &property, QSizeF xWindow,
                               std::optional<QSizeF> toolkitWindow) {
    if (property && property->size() == 4) {
        const std::vector<uint32_t> &values = *property;
        return {double(values[0]), double(values[1]), double(values[2]), double(values[3])};
    }
    if (!toolkitWindow || toolkitWindow->isEmpty() || toolkitWindow->width() > xWindow.width() ||
        toolkitWindow->height() > xWindow.height())
        return {};
    const double horizontal = (xWindow.width() - toolkitWindow->width()) / 2;
    const double vertical = (xWindow.height() - toolkitWindow->height()) / 2;
    return {horizontal, horizontal, vertical, vertical};
}

QRectF screenRectFromWindow(const QRectF &inWindow, const QPointF &xWindowOrigin, const AtSpiFrameMargins &margins) {
    return inWindow.translated(xWindowOrigin + QPointF(margins.left, margins.top));
}

}  // namespace Platform

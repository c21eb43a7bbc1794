#include "Platform/WindowList/WindowHelper.h"

#include "Platform/WindowList/ScreenRectangles.h"
#include "Platform/WindowList/WindowListSource.h"

#include <algorithm>

namespace Platform {

QList<Window> WindowHelper::getWindows(const QStringList &excludingOwners, const QList<WindowLayer> &layers) {
    QList<Window> result;
    for (const QVariantMap &windowInfo : WindowListSource::shared()->copyWindowInfo()) {
        const Window window(windowInfo);
        if (excludingOwners.contains(window.ownerName.value_or(QString())))
            continue;
        const bool inLayer = window.layer && std::any_of(layers.cbegin(), layers.cend(), [&window](WindowLayer layer) {
                                 return layerNumber(layer) == *window.layer;
                             });
        if (inLayer)
            result.append(window);
    }
    return result;
}

QList<Window> WindowHelper::windows(const std::optional<QList<Window>> &windows,
                                    const std::optional<RunningApplication> &ownedBy) {
    if (!windows || !ownedBy)
        return {};
    QList<Window> owned;
    for (const Window &window : *windows) {
        if (window.ownerPid == qint64(ownedBy->processIdentifier()))
            owned.append(window);
    }
    return owned;
}

std::optional<QRectF> WindowHelper::firstWindowFrame(const QStringList &ownerNames,
                                                     const std::function<bool(const QRectF &)> &where) {
    for (const Window &window : getWindows({}, {WindowLayer::apps})) {
        if (!window.frame || !ownerNames.contains(window.ownerName.value_or(QString())))
            continue;
        const QRectF frame = flippedForPrimaryScreen(*window.frame);
        if (where(frame))
            return frame;
    }
    return std::nullopt;
}

bool WindowHelper::isSystemSettingsWindowFrame(const QRectF &frame) { return frame.width() > 400; }

bool WindowHelper::isSafariSettingsWindowFrame(const QRectF &frame) {
    return frame.width() > 830 && frame.width() < 840 && frame.height() < 700;
}

}  // namespace Platform

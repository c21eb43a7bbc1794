#pragma once

#include "Platform/WindowList/Window.h"
#include "Platform/Workspace/RunningApplication.h"

#include <QList>
#include <QRectF>
#include <QStringList>

#include <functional>
#include <optional>

namespace Platform {

// Queries over the installed window list (WindowListSource::shared()), read anew on every
// call. Main thread.
struct WindowHelper {
    // The windows on screen, front to back, whose owner (a missing name counts as "") is not
    // among excludingOwners and whose layer is one of layers; none for no layers.
    static QList<Window> getWindows(const QStringList &excludingOwners, const QList<WindowLayer> &layers);
    // The windows of the application's process, in their order; none when either is absent.
    static QList<Window> windows(const std::optional<QList<Window>> &windows,
                                 const std::optional<RunningApplication> &ownedBy);
    // The frontmost application window of one of the owners whose frame, turned into
    // bottom-left-origin coordinates (flippedForPrimaryScreen), satisfies where.
    static std::optional<QRectF> firstWindowFrame(const QStringList &ownerNames,
                                                  const std::function<bool(const QRectF &)> &where);

    // Wider than 400.
    static bool isSystemSettingsWindowFrame(const QRectF &frame);
    // Wider than 830 and narrower than 840, lower than 700.
    static bool isSafariSettingsWindowFrame(const QRectF &frame);
};

}  // namespace Platform

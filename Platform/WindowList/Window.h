#pragma once

#include <QRectF>
#include <QString>
#include <QVariantMap>
#include <QtGlobal>

#include <optional>

namespace Platform {

// The window levels a query can ask for, by their layer numbers.
enum class WindowLayer {
    dock,
    apps,
    menuBarExtra,
    windowServer
};

// dock 20, apps 0, menuBarExtra 25, windowServer 24.
int layerNumber(WindowLayer layer);

// One window of the window list. Every field is absent when the description lacks it or holds
// a value of another kind.
struct Window {
    // Logical pixels, origin at the top-left corner of the primary screen.
    std::optional<QRectF> frame;
    std::optional<qint64> number;
    std::optional<QString> ownerName;
    std::optional<qint64> ownerPid;
    std::optional<qint64> layer;
    std::optional<bool> isOnscreen;
    std::optional<double> alpha;
    std::optional<qint64> storeType;
    std::optional<qint64> sharingState;
    std::optional<qint64> memoryUsage;

    Window() = default;
    // A description without bounds gives a window with every field absent. A bounds component
    // that is missing or not a number reads as 0; a fractional one is kept as it is.
    explicit Window(const QVariantMap &windowInfo);

    friend bool operator==(const Window &, const Window &) = default;
};

}  // namespace Platform

#pragma once

#include "CoordinateSystem/CoordinateSystem.h"
#include "Platform/Screens/ScreenSource.h"

#include <QRectF>
#include <QtGlobal>

namespace ScreenOverlay {

// A screen as the overlay measures it, in global space.
struct ScreenInfo {
    // The X11 RandR output; 0 when it is not known.
    quint32 id = 0;
    CSM::CSMRect frame;
    bool isPrimary = false;
    // Origin at the screen's bottom-left, y up.
    CSM::CoordinateSystem coordinateSystem;
    // Origin at the screen's top-left, y down; the primary's is accessibility space.
    CSM::CoordinateSystem coordinateSystemTopDown;

    static ScreenInfo of(const Platform::ScreenDescription &screen);
    // A screen whose frame is given in global space.
    static ScreenInfo withFrame(const QRectF &globalFrame, bool isPrimary, quint32 id = 0);

    friend bool operator==(const ScreenInfo &, const ScreenInfo &) = default;
};

// The coordinate system of accessibility results: the screen source's primary's top-down one.
CSM::CoordinateSystem accessibilitySpace();
// A rectangle of global space in Qt's global coordinates, through accessibility space: where
// a window drawn at a global frame goes.
QRectF qtRectFromGlobal(const QRectF &global);

}  // namespace ScreenOverlay

#pragma once

#include "Platform/Screens/ScreenSource.h"

#include <QList>
#include <QRect>

#include <optional>

class QWidget;

namespace Platform {

// Where a window's frame goes so that it lies inside the available geometry (panels and docks
// left out) of the screen holding the frame's centre, else of the nearest screen: moved back
// across every edge it reaches past; a frame wider or taller than that area keeps its left or top
// edge inside. The frame itself when there are no screens.
QRect frameInsideScreens(const QRect &frame, const QList<ScreenDescription> &screens);

// Keeps the top-level window inside its screen's available geometry, frame included
// (frameInsideScreens over ScreenSource::shared()'s screens): whenever it is shown, moves or is
// resized, a window past an edge is moved back. Main thread.
void keepOnScreen(QWidget &window);

}  // namespace Platform

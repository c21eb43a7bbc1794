#pragma once

#include "CoordinateSystem/CoordinateSystem.h"
#include "Platform/Published/Published.h"
#include "ScreenOverlay/ScreenInfo.h"

#include <optional>

class QWidget;

namespace Orthova {

// What the screen overlay asks of the program, each call reading the shared objects anew. Main actor.

// The screen frame of the focused input of an enabled application that is checked: the
// element's own frame, or its visible container's when its own has no area; nothing otherwise.
std::optional<CSM::CSMRect> focusedInputFrame();
// The AI cursor's current anchor; nothing without an active provider.
std::optional<CSM::CSMRect> aiCursorAnchor();
// The AI cursor's pill content view for one screen's overlay window.
QWidget *aiCursorContent(const Platform::Published<ScreenOverlay::ScreenInfo> &screen,
                         const Platform::Published<bool> &isOverlayScreenActive);

}  // namespace Orthova

#pragma once

#include "Platform/Accessibility/Wayland/CompositorWindows.h"
#include "Platform/Errors/Result.h"

#include <QByteArray>

#include <vector>

namespace Platform {

// The windows of sway's GET_TREE answer (sway-ipc(7)): each view with its pid, its name, where
// its client's window lies (`rect` moved by `window_rect`), whether it is focused, floating,
// showing and XWayland's. A failure says why the answer is no tree.
Result<std::vector<CompositorWindow>> decodeSwayTree(const QByteArray &answer);

}  // namespace Platform

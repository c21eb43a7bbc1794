#pragma once

#include <QRectF>
#include <QString>

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace Platform {

// A toplevel window as the compositor lists it, in global logical pixels.
struct CompositorWindow {
    std::int64_t id = 0;
    pid_t pid = 0;
    QString title = {};
    // The window as its client declares it (its xdg geometry: its own decorations in, shadows
    // and the compositor's decorations out), or an XWayland window's client window.
    QRectF geometry = {};
    bool focused = false;
    bool floating = false;
    // On a workspace that shows.
    bool visible = true;
    bool xwayland = false;
    // Whether the client draws its own decorations, where the compositor says.
    std::optional<bool> clientSideDecorated = {};

    bool operator==(const CompositorWindow &) const = default;
};

// The window of the process: among its windows the one titled `title`, else its focused one,
// else one that shows. A process the compositor lists under no window of that pid (another pid
// namespace) gets the focused window titled so, else the one window of that title. Nothing
// else: a window guessed wrong would put underlines beside the text.
std::optional<CompositorWindow> matchCompositorWindow(const std::vector<CompositorWindow> &windows, pid_t pid,
                                                      const QString &title);

// The focused window, if any.
std::optional<CompositorWindow> focusedCompositorWindow(const std::vector<CompositorWindow> &windows);

}  // namespace Platform

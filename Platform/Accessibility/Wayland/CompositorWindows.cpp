#include "Platform/Accessibility/Wayland/CompositorWindows.h"

#include <algorithm>

namespace Platform {

namespace {
// The better of two candidates: focused, then showing.
bool ranksAbove(const CompositorWindow &window, const CompositorWindow &other) {
    if (window.focused != other.focused)
        return window.focused;
    return window.visible && !other.visible;
}

std::optional<CompositorWindow> best(const std::vector<const CompositorWindow *> &candidates) {
    if (candidates.empty())
        return std::nullopt;
    const CompositorWindow *chosen = candidates.front();
    for (const CompositorWindow *candidate : candidates) {
        if (ranksAbove(*candidate, *chosen))
            chosen = candidate;
    }
    return *chosen;
}
}  // namespace

std::optional<CompositorWindow> matchCompositorWindow(const std::vector<CompositorWindow> &windows, pid_t pid,
                                                      const QString &title) {
    std::vector<const CompositorWindow *> own;
    std::vector<const CompositorWindow *> ownTitled;
    std::vector<const CompositorWindow *> titled;
    for (const CompositorWindow &window : windows) {
        const bool hasTitle = !title.isEmpty() && window.title == title;
        if (pid > 0 && window.pid == pid) {
            own.push_back(&window);
            if (hasTitle)
                ownTitled.push_back(&window);
        } else if (hasTitle) {
            titled.push_back(&window);
        }
    }
    if (!own.empty())
        return best(ownTitled.empty() ? own : ownTitled);
    const auto focused =
        std::find_if(titled.begin(), titled.end(), [](const CompositorWindow *window) { return window->focused; });
    if (focused != titled.end())
        return **focused;
    return titled.size() == 1 ? std::optional(*titled.front()) : std::nullopt;
}

std::optional<CompositorWindow> focusedCompositorWindow(const std::vector<CompositorWindow> &windows) {
    const auto found =
        std::find_if(windows.begin(), windows.end(), [](const CompositorWindow &window) { return window.focused; });
    return found == windows.end() ? std::nullopt : std::optional(*found);
}

}  // namespace Platform

#pragma once

#include "Platform/Accessibility/WindowOriginSource.h"

#include <memory>

namespace Platform {

// XWayland's windows as the X server has them, then the compositor's native windows: the
// first source that knows a process's window answers. Main thread.
class LayeredWindowOrigins final : public WindowOriginSource {
public:
    LayeredWindowOrigins(std::shared_ptr<WindowOriginSource> first, std::shared_ptr<WindowOriginSource> then)
        : m_first(std::move(first)), m_then(std::move(then)) {}

    std::optional<ToplevelGeometry> toplevelGeometry(pid_t pid, const QString &title) override {
        if (std::optional<ToplevelGeometry> known = m_first->toplevelGeometry(pid, title))
            return known;
        return m_then->toplevelGeometry(pid, title);
    }

private:
    std::shared_ptr<WindowOriginSource> m_first;
    std::shared_ptr<WindowOriginSource> m_then;
};

}  // namespace Platform
